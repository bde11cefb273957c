// Type-ahead for a closed list of long names with blanks in them ("Germany (Sachsen)"):
// the keys typed in quick succession pick the first entry that begins with them, a blank
// included, where the list itself would open at the blank.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QComboBox;

namespace app {

class TypeAhead : public QObject {
    Q_OBJECT
public:
    // Watches the keys of `list`, whose child it becomes. A pick by typing tells of
    // itself as a pick with the mouse does (QComboBox::activated).
    explicit TypeAhead(QComboBox* list);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The entry that the typed text picks, or -1.
    int Match() const;

    QComboBox* list_;
    QString typed_;
    QElapsedTimer lastKey_;
};

}  // namespace app
