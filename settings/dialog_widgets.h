// settings/dialog_widgets.h -- the two controls of the Settings dialog that Qt has no exact
// form of.
#pragma once

#include <QGroupBox>
#include <QSpinBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace ostrel::settings {

// A whole-number spin edit without bounds: any 32-bit value, stepped by 1; a text that is not a
// number (or does not fit 32 bits) counts as 0 instead of being refused.
class SpinEdit : public QSpinBox {
 public:
  explicit SpinEdit(QWidget* parent);

 protected:
  QValidator::State validate(QString& input, int& pos) const override;
  int valueFromText(const QString& text) const override;
};

// A group box of exclusive radio items whose index is a FilterSettings number; -1 checks none.
class RadioGroup : public QGroupBox {
 public:
  RadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

  int ItemIndex() const;
  void SetItemIndex(int index);
  QRadioButton* Item(int index) const;
  QButtonGroup* Buttons() const { return buttons_; }

 private:
  QButtonGroup* buttons_;
};

}  // namespace ostrel::settings
