/*
 * Gives a spin box and a radio group the number rules of the settings fields. SpinEdit accepts
 * every text and turns it into a number only when the value is read; RadioGroup uses each button's
 * position as its id, so checked index and stored number are the same.
 */
#include "settings/dialog_widgets.h"

#include <limits>

#include <QButtonGroup>
#include <QRadioButton>

#include "settings/dialog_tables.h"

namespace ostrel::settings {

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
  setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// Any text may stand while it is typed; valueFromText reads it.
QValidator::State SpinEdit::validate(QString& /*input*/, int& /*pos*/) const {
  return QValidator::Acceptable;
}

int SpinEdit::valueFromText(const QString& text) const {
  return dialog::SpinEditValue(text.trimmed().toStdString());
}

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
  // Without explicit ids the group would hand out negative ones, and ItemIndex() could not return
  // positions.
  for (int i = 0; i < items.size(); ++i) buttons_->addButton(new QRadioButton(items[i], this), i);
}

int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

// An index without a button, such as -1, unchecks all.
void RadioGroup::SetItemIndex(int index) {
  if (QAbstractButton* item = buttons_->button(index)) {
    item->setChecked(true);
    return;
  }
  // An exclusive group cannot uncheck its last checked item.
  buttons_->setExclusive(false);
  for (QAbstractButton* item : buttons_->buttons()) item->setChecked(false);
  buttons_->setExclusive(true);
}

QRadioButton* RadioGroup::Item(int index) const {
  return static_cast<QRadioButton*>(buttons_->button(index));
}

}  // namespace ostrel::settings
