#pragma once
// A titled group of radio buttons addressed by item index, as the dialogs use them.
#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>
#include <vector>

namespace zarnik {

class TRadioGroup : public QGroupBox {
 public:
  TRadioGroup(int count, QWidget* parent = nullptr) : QGroupBox(parent), buttons_(new QButtonGroup(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    for (int i = 0; i < count; ++i) {
      auto* button = new QRadioButton(this);
      buttons_->addButton(button, i);
      layout->addWidget(button);
    }
  }
  void SetItems(const QStringList& texts) {
    for (int i = 0; i < texts.size() && i < buttons_->buttons().size(); ++i) buttons_->button(i)->setText(texts[i]);
  }
  // -1 when no item is chosen.
  int ItemIndex() const { return buttons_->checkedId(); }
  void SetItemIndex(int index) {
    if (QAbstractButton* button = buttons_->button(index)) {
      button->setChecked(true);
    } else if (QAbstractButton* checked = buttons_->checkedButton()) {
      buttons_->setExclusive(false);
      checked->setChecked(false);
      buttons_->setExclusive(true);
    }
  }
  QRadioButton* Item(int index) const { return static_cast<QRadioButton*>(buttons_->button(index)); }
  QButtonGroup* Buttons() const { return buttons_; }

 private:
  QButtonGroup* buttons_;
};

}  // namespace zarnik
