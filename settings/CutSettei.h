// settings/CutSettei.h -- the Settings dialog THedderSakujoForm.
//
// The dialog edits the one engine::FilterSettings in place: every click or keystroke in a
// control changes its field at once, whether or not the dialog is left with OK. Each showing
// restores the remembered preset and reloads the controls from the store; OK saves and closes,
// or, when the save is refused, stays open on the field to fix; Cancel, Esc and the close box
// write nothing and undo nothing.
//
// Text fields hold Shift_JIS bytes: a typed character that Shift_JIS cannot hold is refused with
// a message and the field keeps its previous text; stored bytes that do not convert are shown as
// \xNN and stay as they are until the user edits that field.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <QDialog>

#include "settings/dialog_tables.h"
#include "settings/dialog_widgets.h"
#include "settings/settings_dialog_view.h"
#include "settings/settings_store.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace ostrel::settings {

class THedderSakujoForm : public QDialog, public SettingsDialogView {
  Q_OBJECT
  // The help context that F1 opens while this dialog is active.
  Q_PROPERTY(int helpContext READ HelpContext CONSTANT)

 public:
  // Builds the dialog and runs the restore of the remembered preset (FormCreate).
  explicit THedderSakujoForm(QWidget* parent = nullptr);

  static constexpr int kHelpContext = dialog::kHelpContext;
  int HelpContext() const { return kHelpContext; }

  // The pages, in this order: "ヘッダ", "X系ヘッダ", "Lotus Notes", "処理パターン", "その他",
  // "拡張".
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet2;
  QWidget* TabSheet3;
  QWidget* TabSheet4;
  QWidget* TabSheet5;
  QWidget* TabSheet6;

  // Page "ヘッダ".
  QCheckBox* ApprovedBy;
  QCheckBox* Bcc;
  QCheckBox* Cc;
  QCheckBox* Date;
  QCheckBox* Encoding;
  QCheckBox* ErrorsTo;
  QCheckBox* From;
  QCheckBox* InReplyTo;
  QCheckBox* Lines;
  QCheckBox* MessageId;
  QCheckBox* MimeVersion;
  QCheckBox* Organization;
  QCheckBox* Posted;
  QCheckBox* Precedence;
  QCheckBox* Received;
  QCheckBox* References;
  QCheckBox* ReplyTo;
  QCheckBox* ReturnPath;
  QCheckBox* Hsender;
  QCheckBox* Status;
  QCheckBox* Subject;
  QCheckBox* HTo;
  QCheckBox* ResentDate;
  QCheckBox* ResentFrom;
  QCheckBox* ResentMessageID;
  QCheckBox* ResentTo;
  QCheckBox* ContentTrans;
  QCheckBox* ContentDescription;
  QCheckBox* ContentType;
  QCheckBox* ContentType_UsAscii;
  QCheckBox* CONTENTTYPE_NOT2022;

  // Page "X系ヘッダ".
  QCheckBox* XMailCount;
  QCheckBox* XMailer;
  QCheckBox* XMLCount;
  QCheckBox* XMLInfo;
  QCheckBox* XMLName;
  QCheckBox* XMLServer;
  QCheckBox* XAuthen;
  QCheckBox* XMYLogin;
  QCheckBox* XMSMail;
  QCheckBox* XPriority;
  QCheckBox* XSender;
  QCheckBox* XSequence;
  QCheckBox* XSTATUS;
  QCheckBox* XUIDL;
  QCheckBox* Path;
  QCheckBox* Newsgroups;
  QCheckBox* FollowupTo;
  QCheckBox* Distribution;
  QCheckBox* NNTPPostingHost;
  QCheckBox* XNewsreader;
  QCheckBox* Xref;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;

  // Page "Lotus Notes".
  QCheckBox* AdditionalHeaders;
  QCheckBox* SMTPOriginator;
  QCheckBox* PostedDate;
  QCheckBox* NSendTo;
  QCheckBox* NReplyTo;
  QCheckBox* MessageStorage;
  QCheckBox* RouteServers;
  QCheckBox* RouteTimes;
  QCheckBox* Orig;
  QCheckBox* UpdatedBy;
  QCheckBox* DeliveredDate;
  QCheckBox* Categories;
  QCheckBox* Revisions;
  QCheckBox* BlindCopyTo;

  // Page "処理パターン".
  RadioGroup* RG1;
  QLineEdit* Edit7;
  RadioGroup* RG2;
  SpinEdit* SpinEdit1;
  SpinEdit* SpinEdit2;
  SpinEdit* SpinEdit3;
  SpinEdit* SpinEdit4;

  // Page "その他".
  QLineEdit* Edit6;
  QCheckBox* SoundCheck;
  QPushButton* SpeedButton1;
  QLineEdit* SoundEdit;
  QCheckBox* HonbunFLAGcheck;
  QCheckBox* OpenCheck;
  QCheckBox* MIME_Decode;
  QCheckBox* JisSjis;

  // Page "拡張".
  RadioGroup* RG3;  // LINEEND
  QCheckBox* BodyAtEmpty;
  QCheckBox* MboxFrom;
  QCheckBox* MimeAll;     // enabled only while MIME_Decode is checked
  QCheckBox* DropOthers;  // enabled only while the rules can tell where a header ends
  QCheckBox* Utf8Out;
  QCheckBox* OneMail;

  // The preset panel.
  QLabel* Label8;
  QPushButton* SpeedButton3;
  QPushButton* SpeedButton2;
  QComboBox* ComboBox1;
  QLineEdit* MaskEdit1;

  QPushButton* BitBtn1;
  QPushButton* BitBtn2;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // SettingsDialogView
  void SetSpinEditYellow(RangeSpinEdit spin_edit, bool yellow) override;
  void FocusSpinEdit(RangeSpinEdit spin_edit) override;
  bool PatternPageShown() const override;
  std::int32_t DialogTop() const override;
  std::int32_t DialogLeft() const override;
  void ApplyEnabling(const RangeEnabling& enabling) override;
  std::string NameFieldText() const override;
  void SetNameFieldText(std::string_view text) override;
  void SetSelectorItems(std::span<const std::string> items) override;
  void SetSelectorIndex(int index) override;
  void SetSelectorText(std::string_view text) override;
  void ShowInformation(std::string_view message) override;

  void BuildHeaderPages();
  void BuildPatternPage();
  void BuildOtherPage();
  void BuildExtensionPage();
  void BuildPresetPanel();
  void BindFields();
  void PlaceRangeSpinEdits();
  void ShowEveryTab();

  void FormCreate();
  void FormShow();
  void BitBtn1Click();
  void RG1Click();
  void RG2Click();
  void SpeedButton1Click();
  void SpeedButton3Click();
  void SpeedButton2Click();
  void ComboBox1Click(int index);
  void ComboBox1Change();

  // Runs a core operation; an IoError it throws ends up in one error box. When `reloads`, the
  // controls are refreshed from FilterSettings afterwards, failure or not.
  template <typename Operation>
  void RunCore(Operation operation, bool reloads);
  // Shows every field of FilterSettings in its control.
  void RefreshControls();
  // DropOthers is enabled only while the rules can tell where a header ends.
  void EnableDropOthers();
  // The edited text of a Shift_JIS text field: stored when Shift_JIS can hold it, else refused
  // with a message and the field shows its stored value again.
  void TextFieldEdited(QLineEdit* edit, std::string& field);
  void ShowRefusal(const std::string& character);
  void ShowSelectorText(const QString& text);
  SpinEdit* Spin(RangeSpinEdit spin_edit) const;
  // Shows the page of a field that a refused save names, with the focus on it.
  void ShowField(const RefusedField& field);
};

}  // namespace ostrel::settings
