#include "windows/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace app {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (const QString& text : items) {
        auto* item = new QRadioButton(text, this);
        buttons_->addButton(item, static_cast<int>(items_.size()));
        layout->addWidget(item);
        items_.push_back(item);
    }
    connect(buttons_, &QButtonGroup::idToggled, this, [this] { KeepOneTabStop(); });
    KeepOneTabStop();
}

// The group is one stop of the Tab, at the checked item (the first while none is checked),
// whichever item had the focus last; the arrow keys move within it.
void RadioGroup::KeepOneTabStop()
{
    const int stop = std::max(ItemIndex(), 0);
    for (int i = 0; i < Count(); ++i) {
        QRadioButton* item = items_[static_cast<std::size_t>(i)];
        item->setFocusPolicy(i == stop ? Qt::FocusPolicy(item->focusPolicy() | Qt::TabFocus)
                                       : Qt::FocusPolicy(item->focusPolicy() & ~Qt::TabFocus));
    }
}

int RadioGroup::ItemIndex() const { return buttons_->checkedId(); }

void RadioGroup::SetItemIndex(int index)
{
    if (index >= Count()) index = Count() - 1;
    if (index >= 0) {
        items_[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked; it lets go only while not exclusive.
    buttons_->setExclusive(false);
    for (QRadioButton* item : items_) item->setChecked(false);
    buttons_->setExclusive(true);
}

}  // namespace app
