/*
 * Turns quick typing on a combo box into a pick. eventFilter gathers printable keys in typed_,
 * starting afresh after a pause longer than the keyboard input interval, and Match looks up the
 * entry. Keys it takes don't reach the list, even when nothing matches.
 */
#include "windows/type_ahead.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace app {

TypeAhead::TypeAhead(QComboBox* list) : QObject(list), list_(list) { list->installEventFilter(this); }

int TypeAhead::Match() const
{
    const int exact = list_->findText(typed_, Qt::MatchStartsWith);
    if (exact >= 0) return exact;
    // One letter typed again and again steps through the entries that begin with it.
    if (typed_.count(typed_.front()) != typed_.size()) return -1;
    // The search starts after the current entry and wraps round: with 5 entries and index 4
    // current, step 1 tries index 0.
    const int count = list_->count();
    for (int step = 1; step <= count; ++step) {
        const int index = (list_->currentIndex() + step) % count;
        if (list_->itemText(index).startsWith(typed_.front(), Qt::CaseInsensitive)) return index;
    }
    return -1;
}

bool TypeAhead::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != list_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.isEmpty() || !text.front().isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (!lastKey_.isValid() || lastKey_.elapsed() > QApplication::keyboardInputInterval()) typed_.clear();
    // A blank that begins nothing opens the list, as it always did.
    if (typed_.isEmpty() && text.front().isSpace()) return false;
    typed_ += text;
    lastKey_.start();
    const int index = Match();
    // setCurrentIndex doesn't emit activated, so it is emitted here, and only when the entry
    // changes.
    if (index >= 0 && index != list_->currentIndex()) {
        list_->setCurrentIndex(index);
        emit list_->activated(index);
    }
    return true;
}

}  // namespace app
