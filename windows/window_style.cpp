#include "windows/window_style.h"

#include <QEvent>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace app {
namespace {

QFont PixelFont(const char* family, int pixels, bool bold)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

class CentredOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) CentreOnScreen(static_cast<QWidget*>(watched));
        return false;
    }
};

}  // namespace

QFont ArialFont(int pixels, bool bold) { return PixelFont("Arial", pixels, bold); }

QFont TimesFont(int pixels) { return PixelFont("Times New Roman", pixels, false); }

void CentreOnScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

void KeepCentredOnScreen(QWidget* window) { window->installEventFilter(new CentredOnShow(window)); }

}  // namespace app
