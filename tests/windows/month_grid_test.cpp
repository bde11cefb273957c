#include "windows/month_grid.h"

#include <QSignalSpy>
#include <QTest>

using app::MonthGrid;
using calc::Date;

Q_DECLARE_METATYPE(calc::Date)

namespace {

enum class Element { Year, Month, Day };

bool Set(MonthGrid& grid, Element element, int value)
{
    switch (element) {
    case Element::Year: return grid.SetYear(value);
    case Element::Month: return grid.SetMonth(value);
    case Element::Day: return grid.SetDay(value);
    }
    return false;
}

// The middle of the cell of `row` (0 holds the headings) and `column`, as the grid shares
// its area out into seven columns and seven rows.
QPoint CellCentre(const MonthGrid& grid, int row, int column)
{
    const int width = grid.width() - 2;
    const int height = grid.height() - 2;
    return {1 + (2 * column + 1) * width / 14, 1 + (2 * row + 1) * height / 14};
}

QStringList Headings(const MonthGrid& grid)
{
    QStringList headings;
    for (int column = 0; column < 7; ++column) headings << grid.Heading(column);
    return headings;
}

// The first row of the grid, 0 for an empty cell.
QList<int> FirstWeek(const MonthGrid& grid)
{
    QList<int> days;
    for (int column = 0; column < 7; ++column) days << grid.DayAt(0, column);
    return days;
}

}  // namespace

class MonthGridTest : public QObject {
    Q_OBJECT

private slots:
    void setters_data();
    void setters();
    void startOfWeek();
    void keyboardStaysInTheMonth();
    void mouseSelectsADayOfTheMonth();
};

Q_DECLARE_METATYPE(Element)

// A value of 0 or less, an equal value, a month above 12 and a day beyond the month are
// ignored; any other value replaces its element unless the date would not exist, which is
// refused and leaves the date alone. Only an accepted change raises the change event.
void MonthGridTest::setters_data()
{
    QTest::addColumn<Date>("start");
    QTest::addColumn<Element>("element");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<Date>("after");

    const Date jan31{2024, 1, 31};
    const Date feb29{2024, 2, 29};
    QTest::newRow("year 0") << jan31 << Element::Year << 0 << true << jan31;
    QTest::newRow("year -5") << jan31 << Element::Year << -5 << true << jan31;
    QTest::newRow("year equal") << jan31 << Element::Year << 2024 << true << jan31;
    QTest::newRow("year 2025") << jan31 << Element::Year << 2025 << true << Date{2025, 1, 31};
    QTest::newRow("year 9999") << jan31 << Element::Year << 9999 << true << Date{9999, 1, 31};
    QTest::newRow("year 10000") << jan31 << Element::Year << 10000 << false << jan31;
    QTest::newRow("year 2023 on 29 february") << feb29 << Element::Year << 2023 << false << feb29;
    QTest::newRow("year 2028 on 29 february") << feb29 << Element::Year << 2028 << true << Date{2028, 2, 29};
    QTest::newRow("month 0") << jan31 << Element::Month << 0 << true << jan31;
    QTest::newRow("month 13") << jan31 << Element::Month << 13 << true << jan31;
    QTest::newRow("month 2 on the 31st") << jan31 << Element::Month << 2 << false << jan31;
    QTest::newRow("month 4 on the 31st") << jan31 << Element::Month << 4 << false << jan31;
    QTest::newRow("month 12 on the 31st") << jan31 << Element::Month << 12 << true << Date{2024, 12, 31};
    QTest::newRow("day 0") << jan31 << Element::Day << 0 << true << jan31;
    QTest::newRow("day 30 of february") << feb29 << Element::Day << 30 << true << feb29;
    QTest::newRow("day 28 of february") << feb29 << Element::Day << 28 << true << Date{2024, 2, 28};
    QTest::newRow("day 1") << jan31 << Element::Day << 1 << true << Date{2024, 1, 1};
}

void MonthGridTest::setters()
{
    QFETCH(Date, start);
    QFETCH(Element, element);
    QFETCH(int, value);
    QFETCH(bool, accepted);
    QFETCH(Date, after);

    MonthGrid grid(start);
    QSignalSpy changes(&grid, &MonthGrid::Changed);
    QCOMPARE(Set(grid, element, value), accepted);
    QVERIFY(grid.Date() == after);
    QCOMPARE(changes.count(), after == start ? 0 : 1);
}

// The headings stay English and begin with Monday or Sunday; 1 March 2024 is a Friday.
void MonthGridTest::startOfWeek()
{
    MonthGrid grid({2024, 3, 15});
    QCOMPARE(grid.StartOfWeek(), 1);
    QCOMPARE(Headings(grid), (QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    QCOMPARE(FirstWeek(grid), (QList<int>{0, 0, 0, 0, 1, 2, 3}));

    grid.SetStartOfWeek(0);
    QCOMPARE(Headings(grid), (QStringList{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"}));
    QCOMPARE(FirstWeek(grid), (QList<int>{0, 0, 0, 0, 0, 1, 2}));
    QCOMPARE(grid.DayAt(5, 0), 31);
}

void MonthGridTest::keyboardStaysInTheMonth()
{
    struct Step {
        Qt::Key Key;
        int Day;
    };
    const Step steps[] = {
        {Qt::Key_Right, 31},  // past the end of March: nowhere
        {Qt::Key_Left, 30}, {Qt::Key_Down, 30}, {Qt::Key_Up, 23}, {Qt::Key_Home, 1},
        {Qt::Key_Up, 1},      // before the 1st: nowhere
        {Qt::Key_Left, 1},    {Qt::Key_End, 31},
    };
    MonthGrid grid({2024, 3, 31});
    QSignalSpy changes(&grid, &MonthGrid::Changed);
    QList<int> days;
    for (const Step& step : steps) {
        QTest::keyClick(&grid, step.Key);
        days << grid.Day();
    }
    QCOMPARE(days, (QList<int>{31, 30, 30, 23, 1, 1, 1, 31}));
    QCOMPARE(changes.count(), 4);
    QVERIFY(grid.Date() == (Date{2024, 3, 31}));
}

// Monday first, March 2024 begins in the fifth column: row 3 (the second week) column 0
// is the 4th; the empty cell before the 1st selects nothing.
void MonthGridTest::mouseSelectsADayOfTheMonth()
{
    MonthGrid grid({2024, 3, 15});
    grid.resize(grid.sizeHint());
    QSignalSpy changes(&grid, &MonthGrid::Changed);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, CellCentre(grid, 2, 0));
    QVERIFY(grid.Date() == (Date{2024, 3, 4}));
    QTest::mouseClick(&grid, Qt::LeftButton, {}, CellCentre(grid, 1, 0));
    QTest::mouseClick(&grid, Qt::LeftButton, {}, CellCentre(grid, 0, 3));  // a heading
    QVERIFY(grid.Date() == (Date{2024, 3, 4}));
    QCOMPARE(changes.count(), 1);
}

QTEST_MAIN(MonthGridTest)
#include "month_grid_test.moc"
