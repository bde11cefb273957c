#include "windows/error_box.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

namespace app {
namespace {

// How the lines are narrowed, a few pixels at a time, when the box measures them wider
// than the font does.
constexpr int kNarrowing = 2;
constexpr int kNarrowings = 8;

// A message box breaks its text to lines of half the screen, at most 500 pixels, at any
// place where a line may break, a slash in a path included.
int LineWidthOfBoxes(const QWidget& box)
{
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    return std::min(screenWidth / 2, 500);
}

// `text` over lines no wider than `width` where it can be: a line breaks only at a blank
// outside the part from `keepFrom` to `keepTo`, and the blank becomes the line break.
QString BreakAtBlanks(const QString& text, qsizetype keepFrom, qsizetype keepTo, const QFontMetrics& metrics,
                      int width)
{
    QString broken;
    QString line;
    qsizetype segmentStart = 0;
    const auto addSegment = [&](qsizetype end) {
        const QString segment = text.mid(segmentStart, end - segmentStart);
        if (segmentStart == 0) {
            line = segment;
        } else if (metrics.horizontalAdvance(line + QLatin1Char(' ') + segment) <= width) {
            line += QLatin1Char(' ') + segment;
        } else {
            broken += line + QLatin1Char('\n');
            line = segment;
        }
        segmentStart = end + 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text.at(i) == QLatin1Char(' ') && (i < keepFrom || i >= keepTo)) addSegment(i);
    addSegment(text.size());
    return broken + line;
}

QString BoxText(const QString& message)
{
    QString text = message;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

void Show(QMessageBox& box)
{
    // A holiday line may hold '<': the text is never taken for markup.
    box.setTextFormat(Qt::PlainText);
    // A job that waited for the printer may have set a wait cursor: the box wants a click.
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace

void ShowErrorBox(QWidget* parent, const QString& message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), BoxText(message), QMessageBox::Ok, parent);
    Show(box);
}

void ShowErrorBox(QWidget* parent, const QString& message, const QString& whole)
{
    const QString text = BoxText(message);
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
    const qsizetype keepFrom = whole.isEmpty() ? -1 : text.lastIndexOf(whole);
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (keepFrom >= 0 && label && !text.contains(QLatin1Char('\n'))) {
        // The box measures its text unwrapped and wraps it only when that is wider than
        // its line width; so it is measured the same way here, with the box's own layout,
        // and the lines are narrowed until the box needs no wrapping of its own.
        box.ensurePolished();
        label->setWordWrap(false);
        const auto boxWidth = [&] {
            box.layout()->activate();
            return box.layout()->totalMinimumSize().width();
        };
        const int lineWidth = LineWidthOfBoxes(box);
        const int besideLabel = std::max(0, boxWidth() - label->minimumSizeHint().width());
        const QFontMetrics metrics(label->font());
        for (int width = lineWidth - besideLabel, tries = 0; tries < kNarrowings; width -= kNarrowing, ++tries) {
            box.setText(BreakAtBlanks(text, keepFrom, keepFrom + whole.size(), metrics, width));
            if (boxWidth() <= lineWidth) break;
        }
    }
    Show(box);
}

}  // namespace app
