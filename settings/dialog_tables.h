// settings/dialog_tables.h -- what the Settings dialog shows and which field each control
// edits, without a toolkit: the captions, the pages, the header switches and where they stand,
// the text and range fields, the radio groups and the rules that enable controls. The Qt dialog
// (settings/CutSettei*) and the Win32 one (win32/dialogs/) are built from these tables.
#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/filter_settings.h"
#include "engine/mail_bounds.h"

namespace ostrel::settings::dialog {

using engine::FilterSettingsRecord;

// The dialog's caption, and the help context that F1 opens while it is active.
inline constexpr const char* kCaption = "設定";
inline constexpr int kHelpContext = 5;

// The pages, in this order; the dialog first opens on "Lotus Notes".
inline constexpr std::array<const char*, 6> kPageCaptions = {
    "ヘッダ", "X系ヘッダ", "Lotus Notes", "処理パターン", "その他", "拡張"};
inline constexpr int kHeaderPage = 0;
inline constexpr int kXHeaderPage = 1;
inline constexpr int kNotesPage = 2;
inline constexpr int kPatternPage = 3;
inline constexpr int kOtherPage = 4;
inline constexpr int kExtensionPage = 5;
inline constexpr int kFirstPage = kNotesPage;

// The label over the switches of the three header pages.
inline constexpr const char* kHeaderPagesLabel = "チェックを入れたヘッダだけ残ります";
// The label over Edit1 to Edit5 of "X系ヘッダ".
inline constexpr const char* kFurtherNamesLabel = "上記以外で保存するX系";

// A check box and the switch of FilterSettings it edits. `name` is the control's design name.
struct Switch {
  const char* name;
  const char* caption;
  bool FilterSettingsRecord::*field;
};

// The gap between the Resent and the Content headers of the page "ヘッダ".
inline constexpr int kGap = 6;

// A header switch, with its place on its page: column and row of the grid, and `shift` pixels
// below the row.
struct HeaderSwitch {
  const char* name;
  const char* caption;
  bool FilterSettingsRecord::*field;
  int page;
  int column;
  int row;
  int shift = 0;
};

// Every header switch, page by page and column by column.
inline constexpr HeaderSwitch kHeaderSwitches[] = {
    // "ヘッダ"
    {"ApprovedBy", "Approved-By", &FilterSettingsRecord::APPROVEDBY, 0, 0, 0},
    {"Bcc", "Bcc", &FilterSettingsRecord::BCC, 0, 0, 1},
    {"Cc", "Cc", &FilterSettingsRecord::CC, 0, 0, 2},
    {"Date", "Date", &FilterSettingsRecord::DATE, 0, 0, 3},
    {"Encoding", "Encoding", &FilterSettingsRecord::ENCODING, 0, 0, 4},
    {"ErrorsTo", "Errors-To", &FilterSettingsRecord::ERRORSTO, 0, 0, 5},
    {"From", "From", &FilterSettingsRecord::FROM, 0, 0, 6},
    {"InReplyTo", "In-Reply-To", &FilterSettingsRecord::INREPLYTO, 0, 0, 7},
    {"Lines", "Lines", &FilterSettingsRecord::LINES, 0, 0, 8},
    {"MessageId", "Message-Id", &FilterSettingsRecord::MESSAGEID, 0, 0, 9},
    {"MimeVersion", "Mime-Version", &FilterSettingsRecord::MIMEVERSION, 0, 0, 10},
    {"Organization", "Organization", &FilterSettingsRecord::ORGANIZATION, 0, 1, 0},
    {"Posted", "Posted", &FilterSettingsRecord::POSTED, 0, 1, 1},
    {"Precedence", "Precedence", &FilterSettingsRecord::PRECEDENCE, 0, 1, 2},
    {"Received", "Received", &FilterSettingsRecord::RECEIVED, 0, 1, 3},
    {"References", "References", &FilterSettingsRecord::REFERENCES, 0, 1, 4},
    {"ReplyTo", "Reply-To", &FilterSettingsRecord::REPLYTO, 0, 1, 5},
    {"ReturnPath", "Return-Path", &FilterSettingsRecord::RETURNPATH, 0, 1, 6},
    {"Hsender", "Sender", &FilterSettingsRecord::HSENDER, 0, 1, 7},
    {"Status", "Status", &FilterSettingsRecord::Status, 0, 1, 8},
    {"Subject", "Subject", &FilterSettingsRecord::SUBJECT, 0, 1, 9},
    {"HTo", "To", &FilterSettingsRecord::HTO, 0, 1, 10},
    {"ResentDate", "Resent-Date", &FilterSettingsRecord::RESENTDATE, 0, 2, 0},
    {"ResentFrom", "Resent-From", &FilterSettingsRecord::RESENTFROM, 0, 2, 1},
    {"ResentMessageID", "Resent-Message-Id", &FilterSettingsRecord::RESENTMESSAGEID, 0, 2, 2},
    {"ResentTo", "Resent-To", &FilterSettingsRecord::RESENTTO, 0, 2, 3},
    {"ContentTrans", "Content-Transfer-Encoding", &FilterSettingsRecord::CONTENTTRANS, 0, 2, 4,
     kGap},
    {"ContentDescription", "Content-Description", &FilterSettingsRecord::ContentDescription, 0, 2,
     5, kGap},
    {"ContentType", "Content-Type(ISO-2022-JP)", &FilterSettingsRecord::CONTENTTYPE, 0, 2, 6, kGap},
    {"ContentType_UsAscii", "Content-Type(us-ascii)", &FilterSettingsRecord::ContentType_UsAscii, 0,
     2, 7, kGap},
    {"CONTENTTYPE_NOT2022", "Content-Type(others)", &FilterSettingsRecord::CONTENTTYPE_not2022, 0,
     2, 8, kGap},

    // "X系ヘッダ"
    {"XMailCount", "X-Mail-Count", &FilterSettingsRecord::XMAILCOUNT, 1, 0, 0},
    {"XMailer", "X-Mailer", &FilterSettingsRecord::XMAILER, 1, 0, 1},
    {"XMLCount", "X-ML-Count", &FilterSettingsRecord::XMLCOUNT, 1, 0, 2},
    {"XMLInfo", "X-ML-Info", &FilterSettingsRecord::XMLINFO, 1, 0, 3},
    {"XMLName", "X-ML-Name", &FilterSettingsRecord::XMLNAME, 1, 0, 4},
    {"XMLServer", "X-ML-Server", &FilterSettingsRecord::XMLSERVER, 1, 0, 5},
    {"XAuthen", "X-Authentication-Warning", &FilterSettingsRecord::XAUTHEN, 1, 0, 6},
    {"XMYLogin", "X-MY-Real-Login-Name", &FilterSettingsRecord::XMYLOGIN, 1, 0, 7},
    {"XMSMail", "X-MSMail-Priority", &FilterSettingsRecord::XMSMAIL, 1, 1, 0},
    {"XPriority", "X-Priority", &FilterSettingsRecord::XPriority, 1, 1, 1},
    {"XSender", "X-Sender", &FilterSettingsRecord::XSENDER, 1, 1, 2},
    {"XSequence", "X-Sequence", &FilterSettingsRecord::XSEQUENCE, 1, 1, 3},
    {"XSTATUS", "X-STATUS", &FilterSettingsRecord::XSTATUS, 1, 1, 4},
    {"XUIDL", "X-UIDL", &FilterSettingsRecord::XUIDL, 1, 1, 5},
    {"Path", "Path", &FilterSettingsRecord::PATH, 1, 1, 8},
    {"Newsgroups", "Newsgroups", &FilterSettingsRecord::NEWSGROUPS, 1, 1, 9},
    {"FollowupTo", "Followup-To", &FilterSettingsRecord::FOLLOWUPTO, 1, 1, 10},
    {"Distribution", "Distribution", &FilterSettingsRecord::DISTRIBUTION, 1, 1, 11},
    {"Xref", "Xref", &FilterSettingsRecord::XREF, 1, 2, 8},
    {"XNewsreader", "X-Newsreader", &FilterSettingsRecord::XNEWSREADER, 1, 2, 9},
    {"NNTPPostingHost", "NNTP-Posting-Host", &FilterSettingsRecord::NNTP, 1, 2, 10},

    // "Lotus Notes"
    {"AdditionalHeaders", "$AdditionalHeaders", &FilterSettingsRecord::additionalheaders, 2, 0, 0},
    {"SMTPOriginator", "SMTPOriginator", &FilterSettingsRecord::smtporiginator, 2, 0, 1},
    {"PostedDate", "PostedDate", &FilterSettingsRecord::posteddate, 2, 0, 2},
    {"NSendTo", "SendTo", &FilterSettingsRecord::Nsendto, 2, 0, 3},
    {"NReplyTo", "ReplyTo", &FilterSettingsRecord::Nreplyto, 2, 0, 4},
    {"MessageStorage", "$MessageStorage", &FilterSettingsRecord::messagestorage, 2, 0, 5},
    {"RouteServers", "RouteServers", &FilterSettingsRecord::routeservers, 2, 0, 6},
    {"RouteTimes", "RouteTimes", &FilterSettingsRecord::routetimes, 2, 1, 0},
    {"Orig", "$Orig", &FilterSettingsRecord::orig, 2, 1, 1},
    {"UpdatedBy", "$UpdatedBy", &FilterSettingsRecord::updatedby, 2, 1, 2},
    {"DeliveredDate", "DeliveredDate", &FilterSettingsRecord::delivereddate, 2, 1, 3},
    {"Categories", "Categories", &FilterSettingsRecord::categories, 2, 1, 4},
    {"Revisions", "Revisions", &FilterSettingsRecord::revisions, 2, 1, 5},
    {"BlindCopyTo", "BlindCopyTo", &FilterSettingsRecord::blindcopyto, 2, 1, 6},
};
// The further names of "X系ヘッダ" stand in its third column, rows 0 to 7, above the news headers.
inline constexpr int kFurtherNamesColumn = 2;
inline constexpr int kFurtherNamesRows = 8;

// The switches of the page "その他", top to bottom; SpeedButton1 stands beside the first.
inline constexpr Switch kOtherSwitches[] = {
    {"SoundCheck", "処理完了時に音を鳴らす", &FilterSettingsRecord::SoundCheck},
    {"HonbunFLAGcheck", "セパレータを利用して本文とヘッダを判別(チェックを推奨)",
     &FilterSettingsRecord::HonbunFLAG},
    {"OpenCheck", "処理後にファイル/フォルダを開く", &FilterSettingsRecord::OpenCheck},
    {"MIME_Decode", "MIMEエンコードされた文字列をSJISに変換", &FilterSettingsRecord::MIME_DECODE},
    {"JisSjis", "JIS → SJIS 変換", &FilterSettingsRecord::JisSjis},
};
inline constexpr const char* kSeparatorLabel = "メールとメールとのセパレータ";
inline constexpr const char* kSeparatorNote = "(１ファイル中に複数メールがあるときに指定)";
inline constexpr const char* kSoundButtonCaption = "参照(&R)";

// The switches of the page "拡張", under the line-end group RG3.
inline constexpr Switch kExtensionSwitches[] = {
    {"BodyAtEmpty", "ヘッダは最初の空行で終わる (RFC 5322)", &FilterSettingsRecord::BODYATEMPTY},
    {"MboxFrom", "mbox の \"From \" 行でメールを区切る", &FilterSettingsRecord::MBOXFROM},
    {"MimeAll", "すべての文字コードの MIME エンコード (B/Q) を変換",
     &FilterSettingsRecord::MIMEALL},
    {"DropOthers", "指定したヘッダ以外をすべて削除", &FilterSettingsRecord::DROPOTHERS},
    {"Utf8Out", "変換結果を UTF-8 で出力", &FilterSettingsRecord::UTF8OUT},
    {"OneMail", "1 ファイルに 1 メール (.eml, Maildir)", &FilterSettingsRecord::ONEMAIL},
};

// A text field: its control's design name and the Shift_JIS text of FilterSettings it edits.
struct TextField {
  const char* name;
  std::string FilterSettingsRecord::*field;
};
inline constexpr TextField kTextFields[] = {
    {"Edit1", &FilterSettingsRecord::sonota1},    {"Edit2", &FilterSettingsRecord::sonota2},
    {"Edit3", &FilterSettingsRecord::sonota3},    {"Edit4", &FilterSettingsRecord::sonota4},
    {"Edit5", &FilterSettingsRecord::sonota5},    {"Edit6", &FilterSettingsRecord::HonbunSep},
    {"Edit7", &FilterSettingsRecord::Kakuchoshi}, {"SoundEdit", &FilterSettingsRecord::SoundEdit},
};

// A range spin edit and its number, in the order of RangeSpinEdit (SE1 to SE4).
struct RangeField {
  const char* name;
  std::int32_t FilterSettingsRecord::*field;
};
inline constexpr RangeField kRangeFields[] = {
    {"SpinEdit1", &FilterSettingsRecord::SE1},
    {"SpinEdit2", &FilterSettingsRecord::SE2},
    {"SpinEdit3", &FilterSettingsRecord::SE3},
    {"SpinEdit4", &FilterSettingsRecord::SE4},
};

// A radio group: its caption and items; the index of the checked item is its number.
struct RadioGroupTexts {
  const char* name;
  const char* caption;
  std::array<const char*, 4> items;  // nullptr after the last
  std::int32_t FilterSettingsRecord::*field;
};
inline constexpr RadioGroupTexts kRG1 = {
    "RG1",
    "ファイル/フォルダ",
    {"１ファイル→１ファイル", "フォルダ → フォルダ : 拡張子指定可",
     "フォルダ → ファイル : 拡張子指定可", nullptr},
    &FilterSettingsRecord::FileFol};
// The blanks of the items make room for the spin edits (RangeSpinPlaces).
inline constexpr RadioGroupTexts kRG2 = {
    "RG2",
    "フォルダ処理範囲",
    {"全ファイル", "              通目から              通目まで", "最初の               通",
     "最後の               通"},
    &FilterSettingsRecord::HANNI};
inline constexpr RadioGroupTexts kRG3 = {
    "RG3",
    "改行",
    {"CR または CR LF (LF は行の一部)", "ファイルごとに判定 (最初の改行が LF なら LF)", "すべて LF",
     nullptr},
    &FilterSettingsRecord::LINEEND};

// Where each range spin edit stands in RG2: the item and which run of blanks in its text.
struct RangeSpinPlace {
  int item;
  int run;
};
inline constexpr RangeSpinPlace kRangeSpinPlaces[] = {{1, 0}, {1, 1}, {2, 0}, {3, 0}};

// The preset panel.
inline constexpr const char* kPresetLabel = "設定";
inline constexpr const char* kPresetNameTip = "英数字で30文字までの名前が付けられます";
inline constexpr const char* kAddPresetCaption = "追加/変更(&A)";
inline constexpr const char* kAddPresetTip = "追加 または OK ボタンを押すと設定を記憶します";
inline constexpr const char* kDeletePresetCaption = "削除(&D)";
inline constexpr int kPresetNameLength = 30;

inline constexpr const char* kOkCaption = "&OK";
inline constexpr const char* kCancelCaption = "&Cancel";

// MimeAllEnabled()
//
// MimeAll decodes every charset only where MIME decoding is on at all.
inline bool MimeAllEnabled(const FilterSettingsRecord& settings) { return settings.MIME_DECODE; }

// DropOthersEnabled()
//
// Only headers lose the lines not asked for: where their end cannot be told, DropOthers is off.
inline bool DropOthersEnabled(const FilterSettingsRecord& settings) {
  return engine::HeaderEndKnown(settings);
}

// SpinEditValue()
//
// The number a spin edit's text stands for: a whole decimal number, with blanks around it and a
// sign allowed. Any other text, or a number beyond 32 bits, counts as 0.
inline std::int32_t SpinEditValue(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  text.remove_prefix(std::min(text.size(), text.find_first_not_of(kBlanks)));
  text.remove_suffix(text.size() - std::min(text.size(), text.find_last_not_of(kBlanks) + 1));
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace ostrel::settings::dialog
