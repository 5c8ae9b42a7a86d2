// settings/CutSettei_bindings.h -- the Qt controls of the Settings dialog beside the rows of
// settings/dialog_tables.h that say what each shows and edits. Shared by the builders and the
// handlers of THedderSakujoForm only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/filter_settings.h"
#include "settings/CutSettei.h"
#include "settings/dialog_tables.h"

namespace ostrel::settings::bindings {

using dialog::kGap;
using engine::FilterSettingsRecord;
using Form = THedderSakujoForm;

// A control of the form with the row of its design name: a name without a row fails the build.
template <typename Row, typename Control>
struct Binding : Row {
  // A pointer to member, not to a widget: the tables exist at compile time, before any form does,
  // and the handlers apply it to their own form as this->*binding.control.
  Control* Form::*control;
};

// The table is taken by reference to an array, so its length N is deduced and the loop covers
// exactly its rows. Row and Control are deduced too, which lets one function serve switches, text
// fields and range fields.
template <typename Row, std::size_t N, typename Control>
consteval Binding<Row, Control> Bind(const Row (&rows)[N], Control* Form::*control,
                                     std::string_view name) {
  // The first row with the name wins. Rows are found by name, so the tables here need not follow
  // the order of those in dialog_tables.h.
  for (const Row& row : rows) {
    // Compared as string_view, by characters; comparing the names as plain pointers would test
    // addresses. The row is copied into the result, so a binding carries its own field pointer.
    if (std::string_view(row.name) == name) return {row, control};
  }
  // Reached only when no row matched. A throw cannot be part of a constant expression, so the
  // consteval call does not compile and nothing is thrown at run time.
  throw "no row of that name in settings/dialog_tables.h";
}

using CheckBoxBinding = Binding<dialog::HeaderSwitch, QCheckBox>;
using PageSwitch = Binding<dialog::Switch, QCheckBox>;
using TextBinding = Binding<dialog::TextField, QLineEdit>;
using NumberBinding = Binding<dialog::RangeField, SpinEdit>;

// Shorthand for the longest table: the number of arguments picks this overload, and the entries
// below need not repeat the table's name.
consteval CheckBoxBinding Bind(QCheckBox* Form::*control, std::string_view name) {
  return Bind(dialog::kHeaderSwitches, control, name);
}

// For example, Bind(&Form::Bcc, "Bcc") copies the row named "Bcc" and adds the member Bcc. The
// pointer and the string must be kept in step by hand, since only the string is looked up.
// BindFields() and RefreshControls() both walk this list, so an entry gets its editing and its
// display together.
inline constexpr CheckBoxBinding kHeaderSwitches[] = {
    Bind(&Form::ApprovedBy, "ApprovedBy"),
    Bind(&Form::Bcc, "Bcc"),
    Bind(&Form::Cc, "Cc"),
    Bind(&Form::Date, "Date"),
    Bind(&Form::Encoding, "Encoding"),
    Bind(&Form::ErrorsTo, "ErrorsTo"),
    Bind(&Form::From, "From"),
    Bind(&Form::InReplyTo, "InReplyTo"),
    Bind(&Form::Lines, "Lines"),
    Bind(&Form::MessageId, "MessageId"),
    Bind(&Form::MimeVersion, "MimeVersion"),
    Bind(&Form::Organization, "Organization"),
    Bind(&Form::Posted, "Posted"),
    Bind(&Form::Precedence, "Precedence"),
    Bind(&Form::Received, "Received"),
    Bind(&Form::References, "References"),
    Bind(&Form::ReplyTo, "ReplyTo"),
    Bind(&Form::ReturnPath, "ReturnPath"),
    Bind(&Form::Hsender, "Hsender"),
    Bind(&Form::Status, "Status"),
    Bind(&Form::Subject, "Subject"),
    Bind(&Form::HTo, "HTo"),
    Bind(&Form::ResentDate, "ResentDate"),
    Bind(&Form::ResentFrom, "ResentFrom"),
    Bind(&Form::ResentMessageID, "ResentMessageID"),
    Bind(&Form::ResentTo, "ResentTo"),
    Bind(&Form::ContentTrans, "ContentTrans"),
    Bind(&Form::ContentDescription, "ContentDescription"),
    Bind(&Form::ContentType, "ContentType"),
    Bind(&Form::ContentType_UsAscii, "ContentType_UsAscii"),
    Bind(&Form::CONTENTTYPE_NOT2022, "CONTENTTYPE_NOT2022"),
    Bind(&Form::XMailCount, "XMailCount"),
    Bind(&Form::XMailer, "XMailer"),
    Bind(&Form::XMLCount, "XMLCount"),
    Bind(&Form::XMLInfo, "XMLInfo"),
    Bind(&Form::XMLName, "XMLName"),
    Bind(&Form::XMLServer, "XMLServer"),
    Bind(&Form::XAuthen, "XAuthen"),
    Bind(&Form::XMYLogin, "XMYLogin"),
    Bind(&Form::XMSMail, "XMSMail"),
    Bind(&Form::XPriority, "XPriority"),
    Bind(&Form::XSender, "XSender"),
    Bind(&Form::XSequence, "XSequence"),
    Bind(&Form::XSTATUS, "XSTATUS"),
    Bind(&Form::XUIDL, "XUIDL"),
    Bind(&Form::Path, "Path"),
    Bind(&Form::Newsgroups, "Newsgroups"),
    Bind(&Form::FollowupTo, "FollowupTo"),
    Bind(&Form::Distribution, "Distribution"),
    Bind(&Form::Xref, "Xref"),
    Bind(&Form::XNewsreader, "XNewsreader"),
    Bind(&Form::NNTPPostingHost, "NNTPPostingHost"),
    Bind(&Form::AdditionalHeaders, "AdditionalHeaders"),
    Bind(&Form::SMTPOriginator, "SMTPOriginator"),
    Bind(&Form::PostedDate, "PostedDate"),
    Bind(&Form::NSendTo, "NSendTo"),
    Bind(&Form::NReplyTo, "NReplyTo"),
    Bind(&Form::MessageStorage, "MessageStorage"),
    Bind(&Form::RouteServers, "RouteServers"),
    Bind(&Form::RouteTimes, "RouteTimes"),
    Bind(&Form::Orig, "Orig"),
    Bind(&Form::UpdatedBy, "UpdatedBy"),
    Bind(&Form::DeliveredDate, "DeliveredDate"),
    Bind(&Form::Categories, "Categories"),
    Bind(&Form::Revisions, "Revisions"),
    Bind(&Form::BlindCopyTo, "BlindCopyTo"),
};

// The dialog:: prefix is needed: unqualified, the name would mean the array being declared here.
// Two entries reach beyond their own field: MIME_Decode decides whether MimeAll is enabled, and
// HonbunFLAGcheck takes part in deciding it for DropOthers.
inline constexpr PageSwitch kOtherSwitches[] = {
    Bind(dialog::kOtherSwitches, &Form::SoundCheck, "SoundCheck"),
    Bind(dialog::kOtherSwitches, &Form::HonbunFLAGcheck, "HonbunFLAGcheck"),
    Bind(dialog::kOtherSwitches, &Form::OpenCheck, "OpenCheck"),
    Bind(dialog::kOtherSwitches, &Form::MIME_Decode, "MIME_Decode"),
    Bind(dialog::kOtherSwitches, &Form::JisSjis, "JisSjis"),
};

// Has the same element type as kOtherSwitches, so RefreshControls() can run one loop over both.
// Toggling BodyAtEmpty, MboxFrom or OneMail also re-evaluates whether DropOthers is enabled.
inline constexpr PageSwitch kExtensionSwitches[] = {
    Bind(dialog::kExtensionSwitches, &Form::BodyAtEmpty, "BodyAtEmpty"),
    Bind(dialog::kExtensionSwitches, &Form::MboxFrom, "MboxFrom"),
    Bind(dialog::kExtensionSwitches, &Form::MimeAll, "MimeAll"),
    Bind(dialog::kExtensionSwitches, &Form::DropOthers, "DropOthers"),
    Bind(dialog::kExtensionSwitches, &Form::Utf8Out, "Utf8Out"),
    Bind(dialog::kExtensionSwitches, &Form::OneMail, "OneMail"),
};

// These fields are stored on textEdited, which Qt emits for the user's edits but not for
// setText(). Refreshing the controls therefore never writes a displayed \xNN escape back over the
// stored bytes, and SpeedButton1Click() has to store the chosen path itself.
inline constexpr TextBinding kTextFields[] = {
    Bind(dialog::kTextFields, &Form::Edit1, "Edit1"),
    Bind(dialog::kTextFields, &Form::Edit2, "Edit2"),
    Bind(dialog::kTextFields, &Form::Edit3, "Edit3"),
    Bind(dialog::kTextFields, &Form::Edit4, "Edit4"),
    Bind(dialog::kTextFields, &Form::Edit5, "Edit5"),
    Bind(dialog::kTextFields, &Form::Edit6, "Edit6"),
    Bind(dialog::kTextFields, &Form::Edit7, "Edit7"),
    Bind(dialog::kTextFields, &Form::SoundEdit, "SoundEdit"),
};

// In the order of RangeSpinEdit.
inline constexpr NumberBinding kRangeFields[] = {
    Bind(dialog::kRangeFields, &Form::SpinEdit1, "SpinEdit1"),
    Bind(dialog::kRangeFields, &Form::SpinEdit2, "SpinEdit2"),
    Bind(dialog::kRangeFields, &Form::SpinEdit3, "SpinEdit3"),
    Bind(dialog::kRangeFields, &Form::SpinEdit4, "SpinEdit4"),
};

}  // namespace ostrel::settings::bindings
