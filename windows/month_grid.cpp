#include "windows/month_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <array>

#include "shell/page_words.h"
#include "windows/accessible_interfaces.h"
#include "windows/month_grid_accessible.h"

namespace app {
namespace {

// The headings are English whatever the language file says, indexed from Sunday.
constexpr std::array<const char*, 7> kHeadings = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr int kSundayIndex = 0;
constexpr int kBorder = 1;
constexpr int kCellPadding = 4;  // room around the widest text of a cell, in pixels

// The weekday of `date` counted from Sunday = 0, as the headings count.
int SundayBasedWeekday(calc::Date date) { return calc::DayOfWeek(date) % 7; }

}  // namespace

MonthGrid::MonthGrid(calc::Date date, QWidget* parent) : QWidget(parent), date_(date)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    InstallAccessibleInterfaces();
}

bool MonthGrid::Replace(calc::Date date)
{
    if (date.Year < kMinYear || date.Year > kMaxYear || !calc::IsValidDate(date)) return false;
    const calc::Date before = date_;
    date_ = date;
    update();
    AnnounceDateChange(this, before);
    emit Changed();
    return true;
}

bool MonthGrid::SetYear(int year)
{
    if (year <= 0 || year == date_.Year) return true;
    if (year > kMaxYear) return false;
    return Replace({static_cast<int16_t>(year), date_.Month, date_.Day});
}

bool MonthGrid::SetMonth(int month)
{
    if (month <= 0 || month == date_.Month || month > 12) return true;
    return Replace({date_.Year, static_cast<int16_t>(month), date_.Day});
}

bool MonthGrid::SetDay(int day)
{
    if (day <= 0 || day == date_.Day || day > calc::DaysInMonth(date_.Year, date_.Month)) return true;
    return Replace({date_.Year, date_.Month, static_cast<int16_t>(day)});
}

void MonthGrid::SetStartOfWeek(int startOfWeek)
{
    startOfWeek_ = startOfWeek == kSundayIndex ? kSundayIndex : 1;
    update();
    AnnounceLayoutChange(this);
}

QString MonthGrid::Heading(int column) const
{
    return QString::fromLatin1(kHeadings[static_cast<std::size_t>((startOfWeek_ + column) % kColumns)]);
}

int MonthGrid::FirstColumn() const
{
    const int weekday = SundayBasedWeekday({date_.Year, date_.Month, 1});
    return (weekday - startOfWeek_ + kColumns) % kColumns;
}

int MonthGrid::DayAt(int row, int column) const
{
    const int day = row * kColumns + column - FirstColumn() + 1;
    return day >= 1 && day <= calc::DaysInMonth(date_.Year, date_.Month) ? day : 0;
}

void MonthGrid::SetLanguage(const LanguageTexts& language)
{
    language_ = language;
    AnnounceLayoutChange(this);
}

QString MonthGrid::DayInWords(int day) const
{
    return QString::fromStdString(DateInWords({date_.Year, date_.Month, static_cast<int16_t>(day)}, language_));
}

int MonthGrid::RowOf(int day) const { return (day - 1 + FirstColumn()) / kColumns; }

int MonthGrid::ColumnOf(int day) const { return (day - 1 + FirstColumn()) % kColumns; }

QRect MonthGrid::DayRect(int day) const { return CellRect(RowOf(day) + 1, ColumnOf(day)); }

void MonthGrid::SelectDay(int day)
{
    if (day >= 1 && day <= calc::DaysInMonth(date_.Year, date_.Month) && day != date_.Day)
        Replace({date_.Year, date_.Month, static_cast<int16_t>(day)});
}

QSize MonthGrid::CellSize() const
{
    const QFontMetrics metrics(font());
    int width = metrics.horizontalAdvance(QStringLiteral("00"));
    for (const char* heading : kHeadings) width = std::max(width, metrics.horizontalAdvance(QString::fromLatin1(heading)));
    return {width + 2 * kCellPadding, metrics.height() + kCellPadding};
}

QSize MonthGrid::sizeHint() const
{
    const QSize cell = CellSize();
    return {kColumns * cell.width() + 2 * kBorder, (kWeekRows + 1) * cell.height() + 2 * kBorder};
}

QSize MonthGrid::minimumSizeHint() const { return sizeHint(); }

// The edges come from the indexes, so that the cells share out the whole width and height.
QRect MonthGrid::CellRect(int row, int column) const
{
    const int innerWidth = width() - 2 * kBorder;
    const int innerHeight = height() - 2 * kBorder;
    const int left = kBorder + column * innerWidth / kColumns;
    const int right = kBorder + (column + 1) * innerWidth / kColumns;
    const int top = kBorder + row * innerHeight / (kWeekRows + 1);
    const int bottom = kBorder + (row + 1) * innerHeight / (kWeekRows + 1);
    return {QPoint(left, top), QPoint(right - 1, bottom - 1)};
}

void MonthGrid::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.base());
    painter.setPen(colours.color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    QFont headingFont = font();
    headingFont.setBold(true);
    for (int column = 0; column < kColumns; ++column) {
        const QRect cell = CellRect(0, column);
        painter.fillRect(cell, colours.button());
        painter.setPen(colours.color(QPalette::ButtonText));
        painter.setFont(headingFont);
        painter.drawText(cell, Qt::AlignCenter, Heading(column));
    }
    painter.setFont(font());
    for (int row = 0; row < kWeekRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            const int day = DayAt(row, column);
            if (day == 0) continue;
            const QRect cell = CellRect(row + 1, column);
            const bool selected = day == date_.Day;
            if (selected) painter.fillRect(cell, colours.highlight());
            painter.setPen(colours.color(selected ? QPalette::HighlightedText : QPalette::Text));
            painter.drawText(cell, Qt::AlignCenter, QString::number(day));
            if (selected && hasFocus()) {
                painter.setPen(QPen(colours.color(QPalette::HighlightedText), 1, Qt::DotLine));
                painter.drawRect(cell.adjusted(1, 1, -2, -2));
            }
        }
    }
}

void MonthGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint position = event->position().toPoint();
    for (int row = 0; row < kWeekRows; ++row)
        for (int column = 0; column < kColumns; ++column)
            if (CellRect(row + 1, column).contains(position)) SelectDay(DayAt(row, column));
}

void MonthGrid::keyPressEvent(QKeyEvent* event)
{
    const int last = calc::DaysInMonth(date_.Year, date_.Month);
    int day = 0;
    switch (event->key()) {
    case Qt::Key_Left: day = date_.Day - 1; break;
    case Qt::Key_Right: day = date_.Day + 1; break;
    case Qt::Key_Up: day = date_.Day - kColumns; break;
    case Qt::Key_Down: day = date_.Day + kColumns; break;
    case Qt::Key_Home: day = 1; break;
    case Qt::Key_End: day = last; break;
    default: QWidget::keyPressEvent(event); return;
    }
    // The grid stays in its month: a step past either end goes nowhere.
    SelectDay(day);
}

// Qt tells the screen reader that the grid has the focus once this handler is done; the
// selected day follows, so that it is the day that the reader says.
void MonthGrid::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) AnnounceSelectedDay(this);
    });
}

void MonthGrid::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

}  // namespace app
