// engine/filter_settings.h -- every setting that decides how mail files are processed.
//
// The program holds one record, FilterSettings. The Settings dialog edits it in place and the
// engine reads each field at the moment of use, so an edit during a run takes effect at once.
// Each field bears the name of the stored value that keeps it; Status and ContentType_UsAscii
// are never stored. Texts are Shift_JIS bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace ostrel::engine {

// Processing patterns (FileFol).
inline constexpr std::int32_t FileToFile = 0;
inline constexpr std::int32_t FolderToFolder = 1;
inline constexpr std::int32_t FolderToFile = 2;

// Folder ranges (HANNI).
inline constexpr std::int32_t AllFiles = 0;
inline constexpr std::int32_t FromTo = 1;
inline constexpr std::int32_t FirstN = 2;
inline constexpr std::int32_t LastN = 3;

// How input lines end (LINEEND): the values of LineEndRule in engine/line_reader.h.
inline constexpr std::int32_t CrLineEnds = 0;
inline constexpr std::int32_t LineEndsPerFile = 1;
inline constexpr std::int32_t LfLineEnds = 2;

struct FilterSettingsRecord {
  // Header switches, page "ヘッダ".
  bool APPROVEDBY = false;
  bool BCC = false;
  bool CC = false;
  bool DATE = true;
  bool ENCODING = false;
  bool ERRORSTO = false;
  bool FROM = true;
  bool INREPLYTO = false;
  bool LINES = false;
  bool MESSAGEID = false;
  bool MIMEVERSION = false;
  bool ORGANIZATION = false;
  bool POSTED = false;
  bool PRECEDENCE = false;
  bool RECEIVED = false;
  bool REFERENCES = false;
  bool REPLYTO = false;
  bool RETURNPATH = false;
  bool HSENDER = false;
  bool Status = false;  // not stored
  bool SUBJECT = true;
  bool HTO = true;
  bool RESENTDATE = false;
  bool RESENTFROM = false;
  bool RESENTMESSAGEID = false;
  bool RESENTTO = false;
  bool CONTENTTRANS = false;
  bool ContentDescription = false;
  bool CONTENTTYPE = false;
  bool ContentType_UsAscii = false;  // not stored
  bool CONTENTTYPE_not2022 = false;

  // Header switches, page "X系ヘッダ".
  bool XMAILCOUNT = false;
  bool XMAILER = false;
  bool XMLCOUNT = false;
  bool XMLINFO = false;
  bool XMLNAME = false;
  bool XMLSERVER = false;
  bool XAUTHEN = false;
  bool XMYLOGIN = false;
  bool XMSMAIL = false;
  bool XPriority = false;
  bool XSENDER = false;
  bool XSEQUENCE = false;
  bool XSTATUS = false;
  bool XUIDL = false;
  bool PATH = false;
  bool NEWSGROUPS = false;
  bool FOLLOWUPTO = false;
  bool DISTRIBUTION = false;
  bool NNTP = false;
  bool XNEWSREADER = false;
  bool XREF = false;

  // Header switches, page "Lotus Notes".
  bool additionalheaders = false;
  bool smtporiginator = false;
  bool posteddate = false;
  bool Nsendto = false;
  bool Nreplyto = false;
  bool messagestorage = false;
  bool routeservers = false;
  bool routetimes = false;
  bool orig = false;
  bool updatedby = false;
  bool delivereddate = false;
  bool categories = false;
  bool revisions = false;
  bool blindcopyto = false;

  // Further header names to keep, typed without their colon.
  std::string sonota1, sonota2, sonota3, sonota4, sonota5;

  std::string HonbunSep;   // the line that divides one mail from the next
  bool HonbunFLAG = true;  // use HonbunSep to tell bodies from headers
  bool MIME_DECODE = false;
  bool JisSjis = false;

  std::int32_t FileFol = FileToFile;
  std::string Kakuchoshi;  // extension of the folder patterns' input files, without the dot
  std::int32_t HANNI = AllFiles;
  std::int32_t SE1 = 1;
  std::int32_t SE2 = 1;
  std::int32_t SE3 = 1;
  std::int32_t SE4 = 1;

  bool SoundCheck = false;
  std::string SoundEdit;  // path of the completion sound
  bool OpenCheck = true;

  // Mail of today's mailboxes.
  std::int32_t LINEEND = LineEndsPerFile;  // an LF file is read and written with LF
  bool BODYATEMPTY = false;                // a header ends only at an empty line (RFC 5322)
  bool MBOXFROM = false;    // a "From " line at the start or after an empty line ends a mail
  bool MIMEALL = false;     // with MIME_DECODE: encoded words of every charset, B and Q
  bool DROPOTHERS = false;  // a header line no switch or further name keeps is dropped
  bool UTF8OUT = false;     // the conversions write UTF-8, not Shift_JIS
  bool ONEMAIL = false;     // each file holds one mail: its body runs to the end of the file
};

// The one record the program holds.
inline FilterSettingsRecord FilterSettings;

// The values a number field can take, both ends included.
struct ValueRange {
  std::int32_t least;
  std::int32_t most;
  bool Holds(std::int32_t value) const { return least <= value && value <= most; }
};

// A field of FilterSettingsRecord by its stored value name, for the settings store, the
// command line and --show.
struct FilterField {
  std::string_view name;
  std::variant<bool FilterSettingsRecord::*, std::int32_t FilterSettingsRecord::*,
               std::string FilterSettingsRecord::*>
      member;
  std::string_view meaning;  // one line for --help, in Japanese (English in i18n/ostrel_en.ts)
  // A number field whose values are a closed set of choices: a stored value outside reads as
  // the default, --set refuses it.
  std::optional<ValueRange> range = std::nullopt;
  bool stored = true;
};

// FilterFields()
//
// Every field: the stored ones in the order in which a save writes them, then Status and
// ContentType_UsAscii.
std::span<const FilterField> FilterFields();

// SwitchesBeforeDialogPosition()
//
// How many switches stand at the head of FilterFields(): a save writes the dialog's position
// (SetupTop, SetupLeft) after them.
std::size_t SwitchesBeforeDialogPosition();

// FindFilterField()
//
// The field of that name, compared without regard to ASCII case; nullptr when there is none.
const FilterField* FindFilterField(std::string_view name);

}  // namespace ostrel::engine
