// settings/CutSettei_bindings.h -- which control of the Settings dialog edits which field of
// FilterSettings, and where the header switches stand. Shared by the builders and the handlers
// of THedderSakujoForm only.
#pragma once

#include <cstdint>
#include <string>

#include "engine/filter_settings.h"
#include "settings/CutSettei.h"

namespace ostrel::settings::bindings {

using engine::FilterSettingsRecord;
using Form = THedderSakujoForm;

// The gap between the Resent and the Content headers of the page "ヘッダ".
inline constexpr int kGap = 6;

struct CheckBoxBinding {
  QCheckBox* Form::*control;
  const char* name;
  const char* caption;
  bool FilterSettingsRecord::*field;
  int page;
  int column;
  int row;
  int shift = 0;  // pixels below the row
};

// Every header switch and its check box, page by page and column by column.
inline constexpr CheckBoxBinding kHeaderSwitches[] = {
    // "ヘッダ"
    {&Form::ApprovedBy, "ApprovedBy", "Approved-By", &FilterSettingsRecord::APPROVEDBY, 0, 0, 0},
    {&Form::Bcc, "Bcc", "Bcc", &FilterSettingsRecord::BCC, 0, 0, 1},
    {&Form::Cc, "Cc", "Cc", &FilterSettingsRecord::CC, 0, 0, 2},
    {&Form::Date, "Date", "Date", &FilterSettingsRecord::DATE, 0, 0, 3},
    {&Form::Encoding, "Encoding", "Encoding", &FilterSettingsRecord::ENCODING, 0, 0, 4},
    {&Form::ErrorsTo, "ErrorsTo", "Errors-To", &FilterSettingsRecord::ERRORSTO, 0, 0, 5},
    {&Form::From, "From", "From", &FilterSettingsRecord::FROM, 0, 0, 6},
    {&Form::InReplyTo, "InReplyTo", "In-Reply-To", &FilterSettingsRecord::INREPLYTO, 0, 0, 7},
    {&Form::Lines, "Lines", "Lines", &FilterSettingsRecord::LINES, 0, 0, 8},
    {&Form::MessageId, "MessageId", "Message-Id", &FilterSettingsRecord::MESSAGEID, 0, 0, 9},
    {&Form::MimeVersion, "MimeVersion", "Mime-Version", &FilterSettingsRecord::MIMEVERSION, 0, 0,
     10},
    {&Form::Organization, "Organization", "Organization", &FilterSettingsRecord::ORGANIZATION, 0, 1,
     0},
    {&Form::Posted, "Posted", "Posted", &FilterSettingsRecord::POSTED, 0, 1, 1},
    {&Form::Precedence, "Precedence", "Precedence", &FilterSettingsRecord::PRECEDENCE, 0, 1, 2},
    {&Form::Received, "Received", "Received", &FilterSettingsRecord::RECEIVED, 0, 1, 3},
    {&Form::References, "References", "References", &FilterSettingsRecord::REFERENCES, 0, 1, 4},
    {&Form::ReplyTo, "ReplyTo", "Reply-To", &FilterSettingsRecord::REPLYTO, 0, 1, 5},
    {&Form::ReturnPath, "ReturnPath", "Return-Path", &FilterSettingsRecord::RETURNPATH, 0, 1, 6},
    {&Form::Hsender, "Hsender", "Sender", &FilterSettingsRecord::HSENDER, 0, 1, 7},
    {&Form::Status, "Status", "Status", &FilterSettingsRecord::Status, 0, 1, 8},
    {&Form::Subject, "Subject", "Subject", &FilterSettingsRecord::SUBJECT, 0, 1, 9},
    {&Form::HTo, "HTo", "To", &FilterSettingsRecord::HTO, 0, 1, 10},
    {&Form::ResentDate, "ResentDate", "Resent-Date", &FilterSettingsRecord::RESENTDATE, 0, 2, 0},
    {&Form::ResentFrom, "ResentFrom", "Resent-From", &FilterSettingsRecord::RESENTFROM, 0, 2, 1},
    {&Form::ResentMessageID, "ResentMessageID", "Resent-Message-Id",
     &FilterSettingsRecord::RESENTMESSAGEID, 0, 2, 2},
    {&Form::ResentTo, "ResentTo", "Resent-To", &FilterSettingsRecord::RESENTTO, 0, 2, 3},
    {&Form::ContentTrans, "ContentTrans", "Content-Transfer-Encoding",
     &FilterSettingsRecord::CONTENTTRANS, 0, 2, 4, kGap},
    {&Form::ContentDescription, "ContentDescription", "Content-Description",
     &FilterSettingsRecord::ContentDescription, 0, 2, 5, kGap},
    {&Form::ContentType, "ContentType", "Content-Type(ISO-2022-JP)",
     &FilterSettingsRecord::CONTENTTYPE, 0, 2, 6, kGap},
    {&Form::ContentType_UsAscii, "ContentType_UsAscii", "Content-Type(us-ascii)",
     &FilterSettingsRecord::ContentType_UsAscii, 0, 2, 7, kGap},
    {&Form::CONTENTTYPE_NOT2022, "CONTENTTYPE_NOT2022", "Content-Type(others)",
     &FilterSettingsRecord::CONTENTTYPE_not2022, 0, 2, 8, kGap},

    // "X系ヘッダ"
    {&Form::XMailCount, "XMailCount", "X-Mail-Count", &FilterSettingsRecord::XMAILCOUNT, 1, 0, 0},
    {&Form::XMailer, "XMailer", "X-Mailer", &FilterSettingsRecord::XMAILER, 1, 0, 1},
    {&Form::XMLCount, "XMLCount", "X-ML-Count", &FilterSettingsRecord::XMLCOUNT, 1, 0, 2},
    {&Form::XMLInfo, "XMLInfo", "X-ML-Info", &FilterSettingsRecord::XMLINFO, 1, 0, 3},
    {&Form::XMLName, "XMLName", "X-ML-Name", &FilterSettingsRecord::XMLNAME, 1, 0, 4},
    {&Form::XMLServer, "XMLServer", "X-ML-Server", &FilterSettingsRecord::XMLSERVER, 1, 0, 5},
    {&Form::XAuthen, "XAuthen", "X-Authentication-Warning", &FilterSettingsRecord::XAUTHEN, 1, 0,
     6},
    {&Form::XMYLogin, "XMYLogin", "X-MY-Real-Login-Name", &FilterSettingsRecord::XMYLOGIN, 1, 0, 7},
    {&Form::XMSMail, "XMSMail", "X-MSMail-Priority", &FilterSettingsRecord::XMSMAIL, 1, 1, 0},
    {&Form::XPriority, "XPriority", "X-Priority", &FilterSettingsRecord::XPriority, 1, 1, 1},
    {&Form::XSender, "XSender", "X-Sender", &FilterSettingsRecord::XSENDER, 1, 1, 2},
    {&Form::XSequence, "XSequence", "X-Sequence", &FilterSettingsRecord::XSEQUENCE, 1, 1, 3},
    {&Form::XSTATUS, "XSTATUS", "X-STATUS", &FilterSettingsRecord::XSTATUS, 1, 1, 4},
    {&Form::XUIDL, "XUIDL", "X-UIDL", &FilterSettingsRecord::XUIDL, 1, 1, 5},
    {&Form::Path, "Path", "Path", &FilterSettingsRecord::PATH, 1, 1, 8},
    {&Form::Newsgroups, "Newsgroups", "Newsgroups", &FilterSettingsRecord::NEWSGROUPS, 1, 1, 9},
    {&Form::FollowupTo, "FollowupTo", "Followup-To", &FilterSettingsRecord::FOLLOWUPTO, 1, 1, 10},
    {&Form::Distribution, "Distribution", "Distribution", &FilterSettingsRecord::DISTRIBUTION, 1, 1,
     11},
    {&Form::Xref, "Xref", "Xref", &FilterSettingsRecord::XREF, 1, 2, 8},
    {&Form::XNewsreader, "XNewsreader", "X-Newsreader", &FilterSettingsRecord::XNEWSREADER, 1, 2,
     9},
    {&Form::NNTPPostingHost, "NNTPPostingHost", "NNTP-Posting-Host", &FilterSettingsRecord::NNTP, 1,
     2, 10},

    // "Lotus Notes"
    {&Form::AdditionalHeaders, "AdditionalHeaders", "$AdditionalHeaders",
     &FilterSettingsRecord::additionalheaders, 2, 0, 0},
    {&Form::SMTPOriginator, "SMTPOriginator", "SMTPOriginator",
     &FilterSettingsRecord::smtporiginator, 2, 0, 1},
    {&Form::PostedDate, "PostedDate", "PostedDate", &FilterSettingsRecord::posteddate, 2, 0, 2},
    {&Form::NSendTo, "NSendTo", "SendTo", &FilterSettingsRecord::Nsendto, 2, 0, 3},
    {&Form::NReplyTo, "NReplyTo", "ReplyTo", &FilterSettingsRecord::Nreplyto, 2, 0, 4},
    {&Form::MessageStorage, "MessageStorage", "$MessageStorage",
     &FilterSettingsRecord::messagestorage, 2, 0, 5},
    {&Form::RouteServers, "RouteServers", "RouteServers", &FilterSettingsRecord::routeservers, 2, 0,
     6},
    {&Form::RouteTimes, "RouteTimes", "RouteTimes", &FilterSettingsRecord::routetimes, 2, 1, 0},
    {&Form::Orig, "Orig", "$Orig", &FilterSettingsRecord::orig, 2, 1, 1},
    {&Form::UpdatedBy, "UpdatedBy", "$UpdatedBy", &FilterSettingsRecord::updatedby, 2, 1, 2},
    {&Form::DeliveredDate, "DeliveredDate", "DeliveredDate", &FilterSettingsRecord::delivereddate,
     2, 1, 3},
    {&Form::Categories, "Categories", "Categories", &FilterSettingsRecord::categories, 2, 1, 4},
    {&Form::Revisions, "Revisions", "Revisions", &FilterSettingsRecord::revisions, 2, 1, 5},
    {&Form::BlindCopyTo, "BlindCopyTo", "BlindCopyTo", &FilterSettingsRecord::blindcopyto, 2, 1, 6},
};

// A switch of the page "その他" or "拡張", placed with its page.
struct PageSwitch {
  QCheckBox* Form::*control;
  const char* name;
  const char* caption;
  bool FilterSettingsRecord::*field;
};
inline constexpr PageSwitch kOtherSwitches[] = {
    {&Form::SoundCheck, "SoundCheck", "処理完了時に音を鳴らす", &FilterSettingsRecord::SoundCheck},
    {&Form::HonbunFLAGcheck, "HonbunFLAGcheck",
     "セパレータを利用して本文とヘッダを判別(チェックを推奨)", &FilterSettingsRecord::HonbunFLAG},
    {&Form::OpenCheck, "OpenCheck", "処理後にファイル/フォルダを開く",
     &FilterSettingsRecord::OpenCheck},
    {&Form::MIME_Decode, "MIME_Decode", "MIMEエンコードされた文字列をSJISに変換",
     &FilterSettingsRecord::MIME_DECODE},
    {&Form::JisSjis, "JisSjis", "JIS → SJIS 変換", &FilterSettingsRecord::JisSjis},
};

inline constexpr PageSwitch kExtensionSwitches[] = {
    {&Form::BodyAtEmpty, "BodyAtEmpty", "ヘッダは最初の空行で終わる (RFC 5322)",
     &FilterSettingsRecord::BODYATEMPTY},
    {&Form::MboxFrom, "MboxFrom", "mbox の \"From \" 行でメールを区切る",
     &FilterSettingsRecord::MBOXFROM},
    {&Form::MimeAll, "MimeAll", "すべての文字コードの MIME エンコード (B/Q) を変換",
     &FilterSettingsRecord::MIMEALL},
    {&Form::DropOthers, "DropOthers", "指定したヘッダ以外をすべて削除",
     &FilterSettingsRecord::DROPOTHERS},
    {&Form::Utf8Out, "Utf8Out", "変換結果を UTF-8 で出力", &FilterSettingsRecord::UTF8OUT},
    {&Form::OneMail, "OneMail", "1 ファイルに 1 メール (.eml, Maildir)",
     &FilterSettingsRecord::ONEMAIL},
};

struct TextBinding {
  QLineEdit* Form::*control;
  std::string FilterSettingsRecord::*field;
};
inline constexpr TextBinding kTextFields[] = {
    {&Form::Edit1, &FilterSettingsRecord::sonota1},
    {&Form::Edit2, &FilterSettingsRecord::sonota2},
    {&Form::Edit3, &FilterSettingsRecord::sonota3},
    {&Form::Edit4, &FilterSettingsRecord::sonota4},
    {&Form::Edit5, &FilterSettingsRecord::sonota5},
    {&Form::Edit6, &FilterSettingsRecord::HonbunSep},
    {&Form::Edit7, &FilterSettingsRecord::Kakuchoshi},
    {&Form::SoundEdit, &FilterSettingsRecord::SoundEdit},
};

struct NumberBinding {
  SpinEdit* Form::*control;
  std::int32_t FilterSettingsRecord::*field;
};
// In the order of RangeSpinEdit.
inline constexpr NumberBinding kRangeFields[] = {
    {&Form::SpinEdit1, &FilterSettingsRecord::SE1},
    {&Form::SpinEdit2, &FilterSettingsRecord::SE2},
    {&Form::SpinEdit3, &FilterSettingsRecord::SE3},
    {&Form::SpinEdit4, &FilterSettingsRecord::SE4},
};

}  // namespace ostrel::settings::bindings
