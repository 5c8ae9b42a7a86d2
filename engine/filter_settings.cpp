#include "engine/filter_settings.h"

#include <algorithm>
#include <array>

#include "bytes/bytes.h"

namespace ostrel::engine {
namespace {

using R = FilterSettingsRecord;

constexpr FilterField kFields[] = {
    {"APPROVEDBY", &R::APPROVEDBY, "keep Approved-By: lines"},
    {"RECEIVED", &R::RECEIVED, "keep Received: lines"},
    {"BCC", &R::BCC, "keep Bcc: lines"},
    {"CC", &R::CC, "keep Cc: lines"},
    {"CONTENTTYPE", &R::CONTENTTYPE, "keep Content-Type: lines whose charset is ISO-2022-JP"},
    {"CONTENTTYPE_not2022", &R::CONTENTTYPE_not2022,
     "keep Content-Type: lines with another charset or none"},
    {"DATE", &R::DATE, "keep Date: lines"},
    {"ENCODING", &R::ENCODING, "keep Encoding: lines"},
    {"ERRORSTO", &R::ERRORSTO, "keep Errors-To: lines"},
    {"FROM", &R::FROM, "keep From: lines"},
    {"INREPLYTO", &R::INREPLYTO, "keep In-Reply-To: lines"},
    {"LINES", &R::LINES, "keep Lines: lines"},
    {"MESSAGEID", &R::MESSAGEID, "keep Message-ID: lines"},
    {"CONTENTTRANS", &R::CONTENTTRANS, "keep Content-Transfer-Encoding: lines"},
    {"ContentDescription", &R::ContentDescription, "keep Content-Description: lines"},
    {"MIMEVERSION", &R::MIMEVERSION, "keep MIME-Version: lines"},
    {"ORGANIZATION", &R::ORGANIZATION, "keep Organization: lines"},
    {"POSTED", &R::POSTED, "keep Posted: lines"},
    {"PRECEDENCE", &R::PRECEDENCE, "keep Precedence: lines"},
    {"REFERENCES", &R::REFERENCES, "keep References: lines"},
    {"REPLYTO", &R::REPLYTO, "keep Reply-To: lines"},
    {"RETURNPATH", &R::RETURNPATH, "keep Return-Path: lines"},
    {"SUBJECT", &R::SUBJECT, "keep Subject: lines"},
    {"HSENDER", &R::HSENDER, "keep Sender: lines"},
    {"HTO", &R::HTO, "keep To: lines"},
    {"RESENTDATE", &R::RESENTDATE, "keep Resent-Date: lines"},
    {"RESENTFROM", &R::RESENTFROM, "keep Resent-From: lines"},
    {"RESENTTO", &R::RESENTTO, "keep Resent-To: lines"},
    {"RESENTMESSAGEID", &R::RESENTMESSAGEID, "keep Resent-Message-ID: lines"},
    {"XAUTHEN", &R::XAUTHEN, "keep X-Authentication-Warning: lines"},
    {"XMYLOGIN", &R::XMYLOGIN, "keep X-My-Real-Login-Name: lines"},
    {"XMAILCOUNT", &R::XMAILCOUNT, "keep X-Mail-Count: lines"},
    {"XMLCOUNT", &R::XMLCOUNT, "keep X-ML-Count: lines"},
    {"XMAILER", &R::XMAILER, "keep X-Mailer: lines"},
    {"XMLINFO", &R::XMLINFO, "keep X-ML-Info: lines"},
    {"XMLNAME", &R::XMLNAME, "keep X-ML-Name: lines"},
    {"XMLSERVER", &R::XMLSERVER, "keep X-MLServer: lines"},
    {"XMSMAIL", &R::XMSMAIL, "keep X-MSMail-Priority: lines"},
    {"XPriority", &R::XPriority, "keep X-Priority: lines"},
    {"XSENDER", &R::XSENDER, "keep X-Sender: lines"},
    {"XSEQUENCE", &R::XSEQUENCE, "keep X-Sequence: lines"},
    {"XSTATUS", &R::XSTATUS, "keep X-Status: lines"},
    {"XUIDL", &R::XUIDL, "keep X-UIDL: lines"},
    {"PATH", &R::PATH, "keep Path: lines"},
    {"NEWSGROUPS", &R::NEWSGROUPS, "keep Newsgroups: lines"},
    {"NNTP", &R::NNTP, "keep NNTP-Posting-Host: lines"},
    {"FOLLOWUPTO", &R::FOLLOWUPTO, "keep Followup-To: lines"},
    {"DISTRIBUTION", &R::DISTRIBUTION, "keep Distribution: lines"},
    {"XREF", &R::XREF, "keep Xref: lines"},
    {"XNEWSREADER", &R::XNEWSREADER, "keep X-Newsreader: lines"},
    {"additionalheaders", &R::additionalheaders, "keep Lotus Notes $AdditionalHeaders lines"},
    {"smtporiginator", &R::smtporiginator, "keep Lotus Notes SMTPOriginator lines"},
    {"posteddate", &R::posteddate, "keep Lotus Notes PostedDate lines"},
    {"Nsendto", &R::Nsendto, "keep Lotus Notes SendTo lines"},
    {"Nreplyto", &R::Nreplyto, "keep Lotus Notes ReplyTo lines"},
    {"messagestorage", &R::messagestorage, "keep Lotus Notes $MessageStorage lines"},
    {"routeservers", &R::routeservers, "keep Lotus Notes RouteServers lines"},
    {"routetimes", &R::routetimes, "keep Lotus Notes RouteTimes lines"},
    {"orig", &R::orig, "keep Lotus Notes $Orig lines"},
    {"updatedby", &R::updatedby, "keep Lotus Notes $UpdatedBy lines"},
    {"delivereddate", &R::delivereddate, "keep Lotus Notes DeliveredDate lines"},
    {"categories", &R::categories, "keep Lotus Notes Categories lines"},
    {"revisions", &R::revisions, "keep Lotus Notes $Revisions lines"},
    {"blindcopyto", &R::blindcopyto, "keep Lotus Notes BlindCopyTo lines"},
    {"HonbunFLAG", &R::HonbunFLAG, "tell mail bodies from headers by the separator line HonbunSep"},
    {"OpenCheck", &R::OpenCheck, "open the result when a run has completed"},
    // the save writes SetupTop and SetupLeft here
    {"sonota1", &R::sonota1, "a further header name to keep, without its colon"},
    {"sonota2", &R::sonota2, "a further header name to keep, without its colon"},
    {"sonota3", &R::sonota3, "a further header name to keep, without its colon"},
    {"sonota4", &R::sonota4, "a further header name to keep, without its colon"},
    {"sonota5", &R::sonota5, "a further header name to keep, without its colon"},
    {"Kakuchoshi", &R::Kakuchoshi,
     "extension of a folder run's input files, without the dot (empty: every file)"},
    {"FileFol", &R::FileFol,
     "processing pattern: 0 file to file, 1 folder to folder, 2 folder to file"},
    {"HANNI", &R::HANNI,
     "files of a folder run: 0 all, 1 from SE1 to SE2, 2 the first SE3, 3 the last SE4"},
    {"SE1", &R::SE1, "first file of the range 'from SE1 to SE2' (counted from 1)"},
    {"SE2", &R::SE2, "last file of the range 'from SE1 to SE2'"},
    {"SE3", &R::SE3, "how many files 'the first SE3' takes"},
    {"SE4", &R::SE4, "how many files 'the last SE4' takes"},
    {"SoundEdit", &R::SoundEdit, "the sound file played when a run has completed"},
    {"SoundCheck", &R::SoundCheck, "play SoundEdit when a run has completed"},
    {"MIME_DECODE", &R::MIME_DECODE,
     "decode ISO-2022-JP Base64 encoded words (=?ISO-2022-JP?B?...?=) to Shift_JIS"},
    {"JisSjis", &R::JisSjis, "convert JIS and EUC-JP lines to Shift_JIS before filtering"},
    {"HonbunSep", &R::HonbunSep, "the separator line that divides one mail from the next"},
    {"LINEEND", &R::LINEEND,
     "line ends: 0 CR or CR LF, 1 LF for a file whose first line end is LF, 2 LF for every file"},
    {"BODYATEMPTY", &R::BODYATEMPTY, "a mail's header ends only at its first empty line"},
    {"MBOXFROM", &R::MBOXFROM,
     "a \"From \" line first in a file or after an empty line separates mails (mbox), kept"},
    {"MIMEALL", &R::MIMEALL,
     "with MIME_DECODE: decode encoded words of any charset, B or Q, into Shift_JIS"},
    {"DROPOTHERS", &R::DROPOTHERS,
     "drop every header line that no switch and no further name keeps (needs BODYATEMPTY=1, "
     "or HonbunFLAG=1 with a separator)"},
    {"UTF8OUT", &R::UTF8OUT,
     "the conversions (JisSjis, MIME_DECODE) write UTF-8; a valid UTF-8 line stays as it is"},
    {"ONEMAIL", &R::ONEMAIL,
     "each file holds one mail: its body runs to the end of the file, no separator looked for"},
    {"Status", &R::Status, "keep Status: lines (not stored)", false},
    {"ContentType_UsAscii", &R::ContentType_UsAscii,
     "keep Content-Type: lines whose charset is US-ASCII (not stored)", false},
};

constexpr bool IsSwitch(const FilterField& field) {
  return std::holds_alternative<bool R::*>(field.member);
}

constexpr std::size_t kLeadingSwitches = static_cast<std::size_t>(
    std::ranges::find_if_not(kFields, IsSwitch) - std::ranges::begin(kFields));

}  // namespace

std::span<const FilterField> FilterFields() { return kFields; }

std::size_t SwitchesBeforeDialogPosition() { return kLeadingSwitches; }

const FilterField* FindFilterField(std::string_view name) {
  const auto found = std::ranges::find_if(kFields, [name](const FilterField& field) {
    return bytes::EqualIgnoringAsciiCase(field.name, name);
  });
  return found == std::end(kFields) ? nullptr : &*found;
}

}  // namespace ostrel::engine
