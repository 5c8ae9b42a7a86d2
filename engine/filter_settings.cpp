/*
 * Holds the single table that ties each filter setting's name to its member in
 * FilterSettingsRecord and to a Japanese description, and answers lookups on it. FilterFields()
 * exposes the table for walking in order, FindFilterField() searches it by name, and
 * SwitchesBeforeDialogPosition() gives the place in that order where the dialog's position
 * belongs. The table is built at compile time and nothing changes it, so the pointers and spans
 * handed out stay valid for the whole run and can be read from several threads. The values
 * themselves live in a record, which is reached through an entry's member pointer.
 */
#include "engine/filter_settings.h"

#include <algorithm>
#include <array>

#include "bytes/bytes.h"

namespace ostrel::engine {
namespace {

using R = FilterSettingsRecord;

// The order of the entries carries meaning: the unbroken run of bool members at the top sets the
// result of SwitchesBeforeDialogPosition(). A bool entry added within that run moves the position
// down by one, while an entry of another type placed there would end the run early and pull the
// position up to it. An entry that leaves out its last values takes the defaults of FilterField.
// Only LINEEND gives a range, from CrLineEnds to LfLineEnds, and Status and ContentType_UsAscii
// end in false because they are not saved, as their descriptions tell the user.
constexpr FilterField kFields[] = {
    {"APPROVEDBY", &R::APPROVEDBY, "Approved-By: 行を残す"},
    {"RECEIVED", &R::RECEIVED, "Received: 行を残す"},
    {"BCC", &R::BCC, "Bcc: 行を残す"},
    {"CC", &R::CC, "Cc: 行を残す"},
    {"CONTENTTYPE", &R::CONTENTTYPE, "charset が ISO-2022-JP の Content-Type: 行を残す"},
    {"CONTENTTYPE_not2022", &R::CONTENTTYPE_not2022,
     "charset がほかのもの、またはない Content-Type: 行を残す"},
    {"DATE", &R::DATE, "Date: 行を残す"},
    {"ENCODING", &R::ENCODING, "Encoding: 行を残す"},
    {"ERRORSTO", &R::ERRORSTO, "Errors-To: 行を残す"},
    {"FROM", &R::FROM, "From: 行を残す"},
    {"INREPLYTO", &R::INREPLYTO, "In-Reply-To: 行を残す"},
    {"LINES", &R::LINES, "Lines: 行を残す"},
    {"MESSAGEID", &R::MESSAGEID, "Message-ID: 行を残す"},
    {"CONTENTTRANS", &R::CONTENTTRANS, "Content-Transfer-Encoding: 行を残す"},
    {"ContentDescription", &R::ContentDescription, "Content-Description: 行を残す"},
    {"MIMEVERSION", &R::MIMEVERSION, "MIME-Version: 行を残す"},
    {"ORGANIZATION", &R::ORGANIZATION, "Organization: 行を残す"},
    {"POSTED", &R::POSTED, "Posted: 行を残す"},
    {"PRECEDENCE", &R::PRECEDENCE, "Precedence: 行を残す"},
    {"REFERENCES", &R::REFERENCES, "References: 行を残す"},
    {"REPLYTO", &R::REPLYTO, "Reply-To: 行を残す"},
    {"RETURNPATH", &R::RETURNPATH, "Return-Path: 行を残す"},
    {"SUBJECT", &R::SUBJECT, "Subject: 行を残す"},
    {"HSENDER", &R::HSENDER, "Sender: 行を残す"},
    {"HTO", &R::HTO, "To: 行を残す"},
    {"RESENTDATE", &R::RESENTDATE, "Resent-Date: 行を残す"},
    {"RESENTFROM", &R::RESENTFROM, "Resent-From: 行を残す"},
    {"RESENTTO", &R::RESENTTO, "Resent-To: 行を残す"},
    {"RESENTMESSAGEID", &R::RESENTMESSAGEID, "Resent-Message-ID: 行を残す"},
    {"XAUTHEN", &R::XAUTHEN, "X-Authentication-Warning: 行を残す"},
    {"XMYLOGIN", &R::XMYLOGIN, "X-My-Real-Login-Name: 行を残す"},
    {"XMAILCOUNT", &R::XMAILCOUNT, "X-Mail-Count: 行を残す"},
    {"XMLCOUNT", &R::XMLCOUNT, "X-ML-Count: 行を残す"},
    {"XMAILER", &R::XMAILER, "X-Mailer: 行を残す"},
    {"XMLINFO", &R::XMLINFO, "X-ML-Info: 行を残す"},
    {"XMLNAME", &R::XMLNAME, "X-ML-Name: 行を残す"},
    {"XMLSERVER", &R::XMLSERVER, "X-MLServer: 行を残す"},
    {"XMSMAIL", &R::XMSMAIL, "X-MSMail-Priority: 行を残す"},
    {"XPriority", &R::XPriority, "X-Priority: 行を残す"},
    {"XSENDER", &R::XSENDER, "X-Sender: 行を残す"},
    {"XSEQUENCE", &R::XSEQUENCE, "X-Sequence: 行を残す"},
    {"XSTATUS", &R::XSTATUS, "X-Status: 行を残す"},
    {"XUIDL", &R::XUIDL, "X-UIDL: 行を残す"},
    {"PATH", &R::PATH, "Path: 行を残す"},
    {"NEWSGROUPS", &R::NEWSGROUPS, "Newsgroups: 行を残す"},
    {"NNTP", &R::NNTP, "NNTP-Posting-Host: 行を残す"},
    {"FOLLOWUPTO", &R::FOLLOWUPTO, "Followup-To: 行を残す"},
    {"DISTRIBUTION", &R::DISTRIBUTION, "Distribution: 行を残す"},
    {"XREF", &R::XREF, "Xref: 行を残す"},
    {"XNEWSREADER", &R::XNEWSREADER, "X-Newsreader: 行を残す"},
    {"additionalheaders", &R::additionalheaders, "Lotus Notes の $AdditionalHeaders 行を残す"},
    {"smtporiginator", &R::smtporiginator, "Lotus Notes の SMTPOriginator 行を残す"},
    {"posteddate", &R::posteddate, "Lotus Notes の PostedDate 行を残す"},
    {"Nsendto", &R::Nsendto, "Lotus Notes の SendTo 行を残す"},
    {"Nreplyto", &R::Nreplyto, "Lotus Notes の ReplyTo 行を残す"},
    {"messagestorage", &R::messagestorage, "Lotus Notes の $MessageStorage 行を残す"},
    {"routeservers", &R::routeservers, "Lotus Notes の RouteServers 行を残す"},
    {"routetimes", &R::routetimes, "Lotus Notes の RouteTimes 行を残す"},
    {"orig", &R::orig, "Lotus Notes の $Orig 行を残す"},
    {"updatedby", &R::updatedby, "Lotus Notes の $UpdatedBy 行を残す"},
    {"delivereddate", &R::delivereddate, "Lotus Notes の DeliveredDate 行を残す"},
    {"categories", &R::categories, "Lotus Notes の Categories 行を残す"},
    {"revisions", &R::revisions, "Lotus Notes の $Revisions 行を残す"},
    {"blindcopyto", &R::blindcopyto, "Lotus Notes の BlindCopyTo 行を残す"},
    {"HonbunFLAG", &R::HonbunFLAG, "区切り行 HonbunSep で本文とヘッダを判別する"},
    {"OpenCheck", &R::OpenCheck, "処理が終わったら結果を開く"},
    // the save writes SetupTop and SetupLeft here
    {"sonota1", &R::sonota1, "ほかに残すヘッダの名前 (コロンなし)"},
    {"sonota2", &R::sonota2, "ほかに残すヘッダの名前 (コロンなし)"},
    {"sonota3", &R::sonota3, "ほかに残すヘッダの名前 (コロンなし)"},
    {"sonota4", &R::sonota4, "ほかに残すヘッダの名前 (コロンなし)"},
    {"sonota5", &R::sonota5, "ほかに残すヘッダの名前 (コロンなし)"},
    {"Kakuchoshi", &R::Kakuchoshi,
     "フォルダ処理で読むファイルの拡張子 (ドットなし。空ならすべてのファイル)"},
    {"FileFol", &R::FileFol,
     "処理パターン: 0 ファイル→ファイル、1 フォルダ→フォルダ、2 フォルダ→ファイル"},
    {"HANNI", &R::HANNI,
     "フォルダ処理の範囲: 0 全ファイル、1 SE1 通目から SE2 通目まで、2 最初の SE3 通、3 最後の SE4 "
     "通"},
    {"SE1", &R::SE1, "範囲「SE1 通目から SE2 通目まで」の最初のファイル (1 から数える)"},
    {"SE2", &R::SE2, "範囲「SE1 通目から SE2 通目まで」の最後のファイル"},
    {"SE3", &R::SE3, "「最初の SE3 通」のファイル数"},
    {"SE4", &R::SE4, "「最後の SE4 通」のファイル数"},
    {"SoundEdit", &R::SoundEdit, "処理が終わったときに鳴らす音のファイル"},
    {"SoundCheck", &R::SoundCheck, "処理が終わったら SoundEdit を鳴らす"},
    {"MIME_DECODE", &R::MIME_DECODE,
     "ISO-2022-JP の Base64 エンコード (=?ISO-2022-JP?B?...?=) を Shift_JIS に変換する"},
    {"JisSjis", &R::JisSjis, "JIS と EUC-JP の行を処理の前に Shift_JIS に変換する"},
    {"HonbunSep", &R::HonbunSep, "メールとメールとを区切る行"},
    {"LINEEND", &R::LINEEND,
     "改行: 0 CR または CR LF、1 最初の改行が LF のファイルは LF、2 すべて LF",
     ValueRange{CrLineEnds, LfLineEnds}},
    {"BODYATEMPTY", &R::BODYATEMPTY, "メールのヘッダは最初の空行でだけ終わる"},
    {"MBOXFROM", &R::MBOXFROM,
     "ファイルの最初か空行の後の \"From \" 行でメールを区切り (mbox)、その行は残す"},
    {"MIMEALL", &R::MIMEALL,
     "MIME_DECODE のとき: すべての文字コードの B と Q のエンコードを Shift_JIS に変換する"},
    {"DROPOTHERS", &R::DROPOTHERS,
     "どのスイッチもほかに残す名前も残さないヘッダ行を継続行ごと削除する (BODYATEMPTY=1、"
     "または HonbunFLAG=1 とセパレータが要る)"},
    {"UTF8OUT", &R::UTF8OUT,
     "変換 (JisSjis、MIME_DECODE) は UTF-8 で書く。正しい UTF-8 の行はそのまま残す"},
    {"ONEMAIL", &R::ONEMAIL,
     "1 ファイルに 1 メール: 本文はファイルの終わりまで続き、セパレータは探さない"},
    {"Status", &R::Status, "Status: 行を残す (保存されない)", std::nullopt, false},
    {"ContentType_UsAscii", &R::ContentType_UsAscii,
     "charset が US-ASCII の Content-Type: 行を残す (保存されない)", std::nullopt, false},
};

// The test looks at which pointer type the variant holds, so the type of the record's member
// decides, not the name or the description. A setting that is stored as a number does not count as
// a switch even if it only takes 0 and 1.
constexpr bool IsSwitch(const FilterField& field) {
  return std::holds_alternative<bool R::*>(field.member);
}

// The distance from the start to the first entry that is not a switch is the length of the leading
// run. Switches further down, after the first entry of another type, are not counted. If the
// entries from APPROVEDBY to OpenCheck are all bool members and sonota1 is not, the search stops
// at index 66 and the result is 66.
constexpr std::size_t kLeadingSwitches = static_cast<std::size_t>(
    std::ranges::find_if_not(kFields, IsSwitch) - std::ranges::begin(kFields));

}  // namespace

// The span views the static table without copying it, and its order is the one that
// SwitchesBeforeDialogPosition() counts in.
std::span<const FilterField> FilterFields() { return kFields; }

// The count doubles as an index into FilterFields(): entries below it come before the dialog's
// position, and the entry at it is the first one after.
std::size_t SwitchesBeforeDialogPosition() { return kLeadingSwitches; }

// Walks the table from the top and returns the first entry whose whole name matches without regard
// to ASCII case, so "honbunsep" finds HonbunSep. Two names that differ only in case would leave
// the later one out of reach, so new names must differ in more than that. Callers must check for
// null, the answer for an unknown name.
const FilterField* FindFilterField(std::string_view name) {
  const auto found = std::ranges::find_if(kFields, [name](const FilterField& field) {
    return bytes::EqualIgnoringAsciiCase(field.name, name);
  });
  // The end has to be ruled out first, since there is no entry there to take the address of.
  return found == std::end(kFields) ? nullptr : &*found;
}

}  // namespace ostrel::engine
