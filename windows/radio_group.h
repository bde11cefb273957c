// A framed group of radio buttons with one index for its selection, -1 for none.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace app {

class RadioGroup : public QGroupBox {
    Q_OBJECT

public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr);

    // The selected item, 0 for the first; -1 when none is selected.
    int ItemIndex() const;
    // Selects item `index`: an index above the last selects the last, and one below 0
    // selects none.
    void SetItemIndex(int index);

    QRadioButton* Item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    int Count() const { return static_cast<int>(items_.size()); }

private:
    void KeepOneTabStop();

    QButtonGroup* buttons_;
    std::vector<QRadioButton*> items_;
};

}  // namespace app
