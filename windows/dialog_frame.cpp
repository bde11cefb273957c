#include "windows/dialog_frame.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace app {
namespace {

bool Blocking(const QWidget* dialog) { return dialog->isVisible() && dialog->isModal(); }

// Restores and raises the dialog once the event that hid it has been handled, for a state
// changed while its own change is being delivered would be overwritten by it.
void BringBack(QWidget* dialog)
{
    QTimer::singleShot(0, dialog, [dialog] {
        if (!Blocking(dialog)) return;
        if (dialog->isMinimized()) dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized);
        dialog->raise();
        dialog->activateWindow();
    });
}

bool IsWindow(const QObject* object)
{
    return object->isWidgetType() && static_cast<const QWidget*>(object)->isWindow();
}

// Watches every window of the program, for the windows that the dialog blocks matter too.
// It knows the dialog as a widget only: the dialog's own destruction sends events through
// here after its QDialog part is gone.
class InSight : public QObject {
public:
    explicit InSight(QDialog* dialog) : QObject(dialog), dialog_(dialog) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!dialog_ || !dialog_->isVisible() || !IsWindow(watched)) return false;
        const QEvent::Type type = event->type();
        if (watched == dialog_) {
            // There is nothing to cancel in these dialogs: a close is their own button.
            if (type == QEvent::Close) {
                if (auto* dialog = qobject_cast<QDialog*>(dialog_)) dialog->accept();
                return true;
            }
            if (type == QEvent::WindowStateChange && dialog_->isMinimized() && Blocking(dialog_))
                BringBack(dialog_);
            return false;
        }
        // Another of the program's windows, blocked behind the dialog, came to the front. A
        // box that the dialog opened is in front of it and blocks it in turn.
        if (!Blocking(dialog_) || QApplication::activeModalWidget() != dialog_) return false;
        if (type == QEvent::WindowActivate ||
            (type == QEvent::WindowStateChange && !static_cast<QWidget*>(watched)->isMinimized()))
            BringBack(dialog_);
        return false;
    }

private:
    QPointer<QWidget> dialog_;
};

}  // namespace

void KeepInSight(QDialog* dialog) { qApp->installEventFilter(new InSight(dialog)); }

}  // namespace app
