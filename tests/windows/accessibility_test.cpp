// What a screen reader finds in the windows, asked in-process through Qt's accessibility
// interfaces, which the AT-SPI bridge passes on: every control that takes the focus or a
// press has a role and a name; the month grid is a table of days named in the window's
// language that follows the keys and says so; the preview is a window whose page has words;
// the Options lists and the About box's note read right.
#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "windows/about_box.h"
#include "windows/main_window.h"
#include "windows/month_grid.h"
#include "windows/options_dialog.h"
#include "windows/postcard_window.h"
#include "windows/preview_window.h"
#include "windows/spin_box.h"
#include "windows/startup.h"
#include "shell/language.h"
#include "window_test_support.h"

using app::MonthGrid;
using app::ProgramWindows;
using app::TMainForm;
using calc::Date;
using window_test::ModalBoxes;
using window_test::ProgramDir;

// Opens the program's windows inside the test process, works them through clicks, keys and spin
// boxes, and reads back the roles, names, states and tables that Qt's accessibility interfaces
// report. Tests that start the whole program write a settings file into a ProgramDir first and
// build ProgramWindows from it, since the settings are to be there at the start. Events go another
// way: Listen() stores those of the widget in g_listenedTo in g_heard, and HeardOf() picks out one
// type. Both globals are shared by the tests and emptied by init(). Qt sends events only while
// accessibility is active, so the checks on them are conditional.
Q_DECLARE_METATYPE(calc::Date)
Q_DECLARE_METATYPE(app::Settings)

namespace {

// A limit for Walk(), with the root at depth 0: objects down to depth 32 are visited and deeper
// ones are left out, so a loop in the tree cannot recurse without end.
constexpr int kMostDepth = 32;

// Qt keeps the interface in its own cache, so callers do not delete it. It can be null, which
// Name() and Walk() accept.
QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// A missing interface gives an empty name, so a failed lookup shows up as a failed comparison and
// not as a crash.
QString Name(QAccessibleInterface* iface) { return iface ? iface->text(QAccessible::Name) : QString(); }

// Every interface below `root`, root first.
void Walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit, int depth = 0)
{
    // The null check also covers children: child(i) is passed on below without being looked at.
    if (!root || depth > kMostDepth) return;
    visit(root);
    for (int i = 0; i < root->childCount(); ++i) Walk(root->child(i), visit, depth + 1);
}

// What a user acts on: what takes the focus, is pressed, checked, typed into or picked from.
bool IsInteractive(QAccessibleInterface* iface)
{
    // These roles count even when the object does not report itself as focusable; for any other
    // role the focusable state decides.
    switch (iface->role()) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::Table:
    case QAccessible::Cell:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
        return true;
    default:
        return iface->state().focusable;
    }
}

// The interactive objects without a name, each as its role and the class of its widget;
// `seen` counts the interactive objects.
QStringList Unnamed(QWidget* window, int& seen)
{
    QStringList unnamed;
    seen = 0;
    Walk(Of(window), [&](QAccessibleInterface* iface) {
        // Invisible objects are neither counted nor reported, so the window has to be on screen
        // before this is called.
        if (!IsInteractive(iface) || iface->state().invisible) return;
        ++seen;
        // A name made of spaces alone counts as no name, since a reader would have nothing to say.
        if (iface->role() == QAccessible::NoRole || Name(iface).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 %2").arg(iface->role()).arg(
                iface->object() ? QString::fromLatin1(iface->object()->metaObject()->className()) : QString());
    });
    return unnamed;
}

// The events that the grid sent, with the name of the object that each concerns as it was
// when the event was sent.
struct Heard {
    QAccessible::Event Type;
    QString Name;
};
// The widget whose events are kept, not owned. A test sets it after its preparations, so that
// their events stay out of the list.
QObject* g_listenedTo = nullptr;
QList<Heard> g_heard;

void Listen(QAccessibleEvent* event)
{
    // The comparison is with the widget itself, while the name below comes from the interface that
    // the event concerns, which for the grid can be one of its days.
    if (event->object() != g_listenedTo) return;
    // The name is read here and stored as text, because the selection may have moved or the cell
    // may be gone by the time a test looks.
    g_heard << Heard{event->type(), Name(event->accessibleInterface())};
}

// Keeps the order in which the events came, so a test can compare the result directly with its
// list of steps.
QStringList HeardOf(QAccessible::Event type)
{
    QStringList names;
    for (const Heard& heard : g_heard)
        if (heard.Type == type) names << heard.Name;
    return names;
}

app::LanguageTexts Language(const char* name)
{
    // Reads the test data's language file, whose names have gaps and cuts made for these tests.
    return app::LoadLanguageTexts(DAVOK_TEST_DATA "/DAVOK.LNG", name);
}

// Day first, so that no step on the way meets a day that its month lacks.
void SetDate(TMainForm& form, Date date)
{
    // The real day comes last because its upper limit depends on the month. Going from 31 December
    // to 28 February passes through 1 February, which every year has.
    form.DaySpin->setValue(1);
    form.YearSpin->setValue(date.Year);
    form.MonthSpin->setValue(date.Month);
    form.DaySpin->setValue(date.Day);
}

QAccessibleInterface* SelectedCell(MonthGrid* grid)
{
    const QList<QAccessibleInterface*> cells = Of(grid)->tableInterface()->selectedCells();
    // Anything but exactly one selected cell gives null, and Name() turns that into an empty
    // string that matches no day.
    return cells.size() == 1 ? cells.front() : nullptr;
}

}  // namespace

// Qt Test runs the private slots as tests: initTestCase() once, init() before each test and each
// data row, and a slot ending in _data to supply the rows of its namesake.
class AccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void everyControlHasARoleAndAName_data();
    void everyControlHasARoleAndAName();
    void monthGridIsATableOfNamedDays_data();
    void monthGridIsATableOfNamedDays();
    void theSelectedDayIsSelectedAndFocused();
    void theKeysMoveTheSelectionAndTheReaderHearsIt();
    void aNewMonthIsANewTable();
    void theGridSpeaksTheLanguageOfTheWindow();
    void thePreviewIsAWindowWithItsPageInWords_data();
    void thePreviewIsAWindowWithItsPageInWords();
    void aFailedPreviewKeepsOrBlanksItsWords();
    void theAboutButtonIsPressedFromTheKeyboard();
    void optionListsAreNamedByTheirGroups();
    void theAboutNoteIsTextToRead();
};

void AccessibilityTest::initTestCase()
{
    QAccessible::installUpdateHandler(Listen);
    // This asks for accessibility but does not prove that it is on; tests that expect events ask
    // QAccessible::isActive() themselves.
    QAccessible::setActive(true);
}

void AccessibilityTest::init()
{
    // The watched grid dies with the windows of its test, so the pointer must not be carried into
    // the next one.
    g_listenedTo = nullptr;
    g_heard.clear();
}

void AccessibilityTest::everyControlHasARoleAndAName_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("fewest");  // interactive objects: the walk reaches them all
    // The days in the month grid are cells and count too, which alone makes at least 28. The
    // number is a lower limit, not an exact count.
    QTest::newRow("main window") << "main window" << 48;
    QTest::newRow("Options") << "Options" << 17;
    QTest::newRow("About") << "About" << 1;
    QTest::newRow("preview") << "preview" << 1;
    QTest::newRow("postcard") << "postcard" << 1;
}

void AccessibilityTest::everyControlHasARoleAndAName()
{
    QFETCH(QString, window);
    QFETCH(int, fewest);
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    ModalBoxes boxes;
    // The preview is drawn for every row, so that the preview and postcard windows are checked
    // after a page was made.
    windows.MainForm().PreviewButton->click();
    QWidget* shown = nullptr;
    if (window == QLatin1String("main window")) shown = &windows.MainForm();
    if (window == QLatin1String("Options")) shown = &windows.OptionsForm();
    if (window == QLatin1String("About")) shown = &windows.AboutBox();
    if (window == QLatin1String("preview")) shown = &windows.PreviewForm();
    if (window == QLatin1String("postcard")) shown = &windows.PostcardForm();
    // Stops a row whose name matches none of the windows above before the null pointer is used.
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    int seen = 0;
    // Comparing with an empty list makes a failure print the role and class of each unnamed
    // object. The call also fills `seen` for the next line.
    QCOMPARE(Unnamed(shown, seen), QStringList{});
    // Guards against an empty success: a walk that reached nothing would find nothing unnamed
    // either.
    QVERIFY2(seen >= fewest, qPrintable(QString::number(seen)));
    // A message box would mean that the preview click at the start had failed.
    QCOMPARE(boxes.Seen, QStringList{});
}

// Row and column follow from the blanks before day 1. With Monday first there is one blank, so the
// 16th has index 1 + 15 = 16, row 16 / 7 = 2 and column 16 % 7 = 2. With Sunday first there are
// two blanks, so the 20th has index 21, row 3 and column 0.
void AccessibilityTest::monthGridIsATableOfNamedDays_data()
{
    QTest::addColumn<int>("startOfWeek");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // December 2026 begins on a Tuesday.
    QTest::newRow("first day, Monday first") << 1 << 1 << "Tuesday 1 December 2026" << 0 << 1;
    QTest::newRow("first day, Sunday first") << 0 << 1 << "Tuesday 1 December 2026" << 0 << 2;
    QTest::newRow("16th, Monday first") << 1 << 16 << "Wednesday 16 December 2026" << 2 << 2;
    QTest::newRow("a Sunday, Monday first") << 1 << 20 << "Sunday 20 December 2026" << 2 << 6;
    QTest::newRow("a Sunday, Sunday first") << 0 << 20 << "Sunday 20 December 2026" << 3 << 0;
    QTest::newRow("last day, Monday first") << 1 << 31 << "Thursday 31 December 2026" << 4 << 3;
}

void AccessibilityTest::monthGridIsATableOfNamedDays()
{
    QFETCH(int, startOfWeek);
    QFETCH(int, day);
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(int, column);
    MonthGrid grid({2026, 12, 16});
    grid.SetStartOfWeek(startOfWeek);
    grid.SetLanguage(Language("English"));
    QAccessibleInterface* table = Of(&grid);
    QCOMPARE(table->role(), QAccessible::Table);
    // Only the days are children; the blanks around them and the weekday headings are not.
    QCOMPARE(table->childCount(), 31);
    QVERIFY(table->tableInterface());
    QCOMPARE(table->tableInterface()->columnCount(), 7);
    // One or two blanks and 31 days make 32 or 33 places, which fill five rows for either start of
    // the week.
    QCOMPARE(table->tableInterface()->rowCount(), 5);
    QCOMPARE(table->tableInterface()->columnDescription(0), startOfWeek == 0 ? QStringLiteral("Sun") : QStringLiteral("Mon"));

    // Children count from 0, days from 1.
    QAccessibleInterface* cell = table->child(day - 1);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(Name(cell), name);
    // From here the links are checked in both directions: cell to table, table to cell, and
    // position to cell and back. A reader may move along any of them.
    QCOMPARE(cell->parent(), table);
    QCOMPARE(table->indexOfChild(cell), day - 1);
    QCOMPARE(table->tableInterface()->cellAt(row, column), cell);
    QCOMPARE(cell->tableCellInterface()->rowIndex(), row);
    QCOMPARE(cell->tableCellInterface()->columnIndex(), column);
    QCOMPARE(cell->tableCellInterface()->table(), table);
    // Where the cell is drawn, there the reader finds it.
    grid.resize(grid.sizeHint());
    // Both rect() and childAt() use screen coordinates, so the centre can be passed on as it is.
    QCOMPARE(table->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    QVERIFY(!cell->rect().isEmpty());
    // Before the first and after the last day the grid holds no cell.
    QCOMPARE(table->tableInterface()->cellAt(0, 0), static_cast<QAccessibleInterface*>(nullptr));
    // Rows run from 0 to 4, so row 5 lies just past the table.
    QCOMPARE(table->tableInterface()->cellAt(5, 0), static_cast<QAccessibleInterface*>(nullptr));
}

void AccessibilityTest::theSelectedDayIsSelectedAndFocused()
{
    MonthGrid grid({2026, 12, 16});
    grid.SetLanguage(Language("English"));
    QAccessibleInterface* table = Of(&grid);
    // Lists each day that is selected or focused, so one comparison also proves that no other day
    // claims either state.
    const auto states = [&] {
        QStringList seen;
        for (int i = 0; i < table->childCount(); ++i) {
            const QAccessible::State state = table->child(i)->state();
            if (state.selected || state.focused)
                seen << QStringLiteral("%1%2%3").arg(i + 1).arg(state.selected ? " selected" : "").arg(
                    state.focused ? " focused" : "");
        }
        return seen;
    };
    QCOMPARE(states(), QStringList{"16 selected"});
    QCOMPARE(Name(SelectedCell(&grid)), QStringLiteral("Wednesday 16 December 2026"));
    // The grid has not been shown yet and cannot hold the focus: a day may be selected without
    // being focused.
    QCOMPARE(table->focusChild(), static_cast<QAccessibleInterface*>(nullptr));

    grid.show();
    grid.activateWindow();
    // A widget only gets the keyboard focus in an active window, so the wait has to come before
    // setFocus() is checked.
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setFocus();
    QVERIFY(grid.hasFocus());
    QCOMPARE(states(), QStringList{"16 selected focused"});
    // Child 15 is the 16th.
    QCOMPARE(table->focusChild(), table->child(15));
    QVERIFY(table->child(15)->state().selectable && table->child(15)->state().focusable);
}

void AccessibilityTest::theKeysMoveTheSelectionAndTheReaderHearsIt()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    // The date is set before listening begins, so its own selection changes are not among the
    // events compared below.
    SetDate(form, {2026, 12, 16});
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.Calendar1->setFocus();
    g_listenedTo = form.Calendar1;
    g_heard.clear();
    // Qt sends accessibility events only while a bridge to the screen reader is active.
    const bool heard = QAccessible::isActive();

    struct Step {
        Qt::Key Key;
        int Day;
        const char* Name;
    };
    // The steps form one chain from the 16th: 17, 24, 23, 16, then the month's last day and its
    // first. Up and Down move by a week of seven days, and each step relies on the one before.
    const Step steps[] = {
        {Qt::Key_Right, 17, "Thursday 17 December 2026"},
        {Qt::Key_Down, 24, "Thursday 24 December 2026"},
        {Qt::Key_Left, 23, "Wednesday 23 December 2026"},
        {Qt::Key_Up, 16, "Wednesday 16 December 2026"},
        {Qt::Key_End, 31, "Thursday 31 December 2026"},
        {Qt::Key_Home, 1, "Tuesday 1 December 2026"},
    };
    QStringList focused;
    QStringList selected;
    for (const Step& step : steps) {
        QTest::keyClick(form.Calendar1, step.Key);
        // One key press has to reach three places: the day box, the selected cell and the focused
        // cell.
        QCOMPARE(form.DaySpin->value(), step.Day);
        QCOMPARE(Name(SelectedCell(form.Calendar1)), QString::fromUtf8(step.Name));
        QCOMPARE(Name(Of(form.Calendar1)->focusChild()), QString::fromUtf8(step.Name));
        focused << QString::fromUtf8(step.Name);
        selected << QString::fromUtf8(step.Name);
    }
    if (heard) {
        // Equal lists mean exactly one event of each type for a key press, in the right order; a
        // repeated event would make the reader say the day twice.
        QCOMPARE(HeardOf(QAccessible::Focus), focused);
        QCOMPARE(HeardOf(QAccessible::Selection), selected);
    }

    // A step past the month's end goes nowhere, and says nothing.
    g_heard.clear();
    // The grid stands on 1 December after Home, and Left must not run on into November.
    QTest::keyClick(form.Calendar1, Qt::Key_Left);
    QCOMPARE(form.DaySpin->value(), 1);
    QCOMPARE(HeardOf(QAccessible::Focus), QStringList{});

    // The day box moves the selection as well; the grid has no focus then, so nothing is focused.
    form.DaySpin->setFocus();
    form.DaySpin->setValue(9);
    QCOMPARE(Name(SelectedCell(form.Calendar1)), QStringLiteral("Wednesday 9 December 2026"));
    QCOMPARE(Of(form.Calendar1)->focusChild(), static_cast<QAccessibleInterface*>(nullptr));
    if (heard) {
        // The list was last emptied before the Left key, so this also shows that the refused step
        // sent no selection event.
        QCOMPARE(HeardOf(QAccessible::Selection), QStringList{"Wednesday 9 December 2026"});
        QCOMPARE(HeardOf(QAccessible::Focus), QStringList{});
    }

    // Tabbing into the grid names the day that it holds.
    g_heard.clear();
    form.Calendar1->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(Name(Of(form.Calendar1)->focusChild()), QStringLiteral("Wednesday 9 December 2026"));
    // The skip comes after the checks on the interfaces, which need no events and so run
    // everywhere.
    if (!heard) QSKIP("No accessibility bridge is active here, so Qt sends no events: run_with_atspi.sh checks them");
    // Only the last focus event is compared; earlier ones caused by the change of focus do not
    // matter.
    QCOMPARE(HeardOf(QAccessible::Focus).last(), QStringLiteral("Wednesday 9 December 2026"));
}

void AccessibilityTest::aNewMonthIsANewTable()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    SetDate(form, {2026, 12, 31});
    g_listenedTo = form.Calendar1;
    g_heard.clear();
    QAccessibleInterface* table = Of(form.Calendar1);
    // Child 30 is the 31st, a day that November lacks. The pointer is kept to see what becomes of
    // the cell.
    QAccessibleInterface* lastDay = table->child(30);
    QVERIFY(lastDay && lastDay->isValid());

    form.MonthSpin->setValue(11);  // the day goes down to 30 first
    QCOMPARE(table->childCount(), 30);
    // The old pointer is still asked here, so a cell's interface has to outlive its day long
    // enough to answer isValid().
    QVERIFY(!lastDay->isValid());
    QCOMPARE(Name(table->child(0)), QStringLiteral("Sunday 1 November 2026"));
    // 1 November 2026 is a Sunday. With Monday first there are six blanks before it, and 6 + 30 =
    // 36 places need a sixth row.
    QCOMPARE(table->tableInterface()->rowCount(), 6);
    QCOMPARE(Name(SelectedCell(form.Calendar1)), QStringLiteral("Monday 30 November 2026"));
    if (!QAccessible::isActive())
        QSKIP("No accessibility bridge is active here, so Qt sends no events: run_with_atspi.sh checks them");
    QVERIFY(g_heard.size() > 0);
    // The selection must be the last thing heard. Since the table's reset is looked for in the
    // same list, it came earlier, so the reader drops the old cells before it is told of the new
    // day.
    QCOMPARE(g_heard.last().Type, QAccessible::Selection);
    QCOMPARE(g_heard.last().Name, QStringLiteral("Monday 30 November 2026"));
    bool reset = false;
    for (const Heard& heard : g_heard) reset = reset || heard.Type == QAccessible::TableModelChanged;
    QVERIFY(reset);
}

void AccessibilityTest::theGridSpeaksTheLanguageOfTheWindow()
{
    struct Case {
        const char* Language;
        Date Day;
        const char* Name;
    };
    // The test file's svenska has no name for Monday, and its Deutsch names are cut to 16
    // characters as the pages cut them.
    const Case cases[] = {
        {"English", {2026, 12, 16}, "Wednesday 16 December 2026"},
        {"svenska", {2026, 12, 16}, "onsdag 16 december 2026"},
        {"svenska", {2026, 12, 14}, "Monday 14 december 2026"},
        {"Deutsch", {2026, 12, 20}, "Sonntagvormittag 20 Dezemberdezember 2026"},
        {"Deutsch", {2026, 12, 21}, "Monday 21 Dezemberdezember 2026"},
        {"no such language", {2026, 2, 28}, "Saturday 28 February 2026"},
    };
    // Each case starts the program afresh with its language in the settings. A missing name is
    // replaced by itself: svenska on the 14th gives the English Monday beside its own december,
    // and an unknown language gives English throughout.
    for (const Case& c : cases) {
        const ProgramDir dir;
        app::Settings settings = window_test::PrintableSettings();
        settings.Options.Language = c.Language;
        dir.WriteSettings(settings);
        const ProgramWindows windows(dir.Path());
        SetDate(windows.MainForm(), c.Day);
        QCOMPARE(Name(SelectedCell(windows.MainForm().Calendar1)), QString::fromUtf8(c.Name));
    }

    // Picking another language in the Options dialog renames the days at once.
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    SetDate(windows.MainForm(), {2026, 12, 16});
    QComboBox* list = windows.OptionsForm().Language;
    // findText() minds the case by default: the list shows the name with a capital, while the
    // settings above have it in small letters.
    const int svenska = list->findText(QStringLiteral("Svenska"));
    QVERIFY(svenska >= 0);
    list->setCurrentIndex(svenska);
    // Qt sends activated only when a user picks an entry, not for setCurrentIndex(), so the test
    // sends it in the user's place.
    emit list->activated(svenska);
    QCOMPARE(Name(SelectedCell(windows.MainForm().Calendar1)), QStringLiteral("onsdag 16 december 2026"));
}

void AccessibilityTest::thePreviewIsAWindowWithItsPageInWords_data()
{
    QTest::addColumn<int>("calendarType");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("firstLines");
    // One line for each marked day. The half year has 26 Sundays, from 5 July to 27 December, and
    // Juldagen on a Friday, which makes 27.
    QTest::addColumn<int>("lineCount");

    // The days as davok holidays --file DAVOK.HOL --set Sverige lists them for the period;
    // Sundays are painted.
    QTest::newRow("half year") << 1 << ""
                               << "2026, Wednesday 1 July 2026 \u2013 Thursday 31 December 2026"
                               << QStringList{"2026-07-05 holiday", "2026-07-12 holiday"} << 27;
    // December 2026 has Sundays on the 6th, 13th, 20th and 27th, and with Juldagen on the 25th
    // that makes five lines.
    QTest::newRow("month") << 2 << ""
                           << "December 2026, Tuesday 1 December 2026 \u2013 Thursday 31 December 2026"
                           << QStringList{"2026-12-06 holiday", "2026-12-13 holiday", "2026-12-20 holiday",
                                          "2026-12-25 holiday Juldagen", "2026-12-27 holiday"}
                           << 5;
    // The 24th is a Thursday, so its week runs from the 21st to the 27th. With no title the name
    // begins with the dates.
    QTest::newRow("week without a title")
        << 3 << "" << "Monday 21 December 2026 \u2013 Sunday 27 December 2026"
        << QStringList{"2026-12-25 holiday Juldagen", "2026-12-27 holiday"} << 2;
    // A title takes the place of the period's own name, here December 2026, and the dates still
    // follow it.
    QTest::newRow("month box with a title")
        << 4 << "Our year" << "Our year, Tuesday 1 December 2026 \u2013 Thursday 31 December 2026"
        << QStringList{"2026-12-06 holiday"} << 5;
}

void AccessibilityTest::thePreviewIsAWindowWithItsPageInWords()
{
    QFETCH(int, calendarType);
    QFETCH(QString, title);
    QFETCH(QString, name);
    QFETCH(QStringList, firstLines);
    QFETCH(int, lineCount);
    const ProgramDir dir;
    app::Settings settings = window_test::PrintableSettings();
    settings.Options.CalendarType = static_cast<int16_t>(calendarType);
    settings.CalendarTitle = title.toStdString();
    dir.WriteSettings(settings);
    const ProgramWindows windows(dir.Path());
    // The one date from which every calendar type takes its period: the half year, the month or
    // the week around it.
    SetDate(windows.MainForm(), {2026, 12, 24});
    ModalBoxes boxes;
    windows.MainForm().PreviewButton->click();
    QCOMPARE(boxes.Seen, QStringList{});

    app::TPreviewForm& preview = windows.PreviewForm();
    QAccessibleInterface* window = Of(&preview);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(Name(window), QStringLiteral("Preview"));
    // The focus stops at the scroll area, and the page in it is a picture: both tell the same.
    for (QWidget* widget : {static_cast<QWidget*>(preview.ScrollBox1), static_cast<QWidget*>(preview.Image1)}) {
        QAccessibleInterface* page = Of(widget);
        QCOMPARE(Name(page), name);
        const QStringList lines = page->text(QAccessible::Description).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), lineCount);
        // The rows give only the first lines; the line count above accounts for the rest.
        QCOMPARE(lines.mid(0, firstLines.size()), firstLines);
    }
    // Without a stop for Tab, a keyboard user would never come to the page's words.
    QVERIFY(preview.ScrollBox1->focusPolicy() & Qt::TabFocus);
}

void AccessibilityTest::aFailedPreviewKeepsOrBlanksItsWords()
{
    // The temporary directory and windows live until the end of this statement, so the widget
    // still exists while its name is read. Preview has not been pressed, hence the blank page.
    QCOMPARE(Name(Of(ProgramWindows(ProgramDir().Path()).PreviewForm().ScrollBox1)), QStringLiteral("Blank page"));

    {
        // A refused rule draws nothing: the last page and its words stay.
        const ProgramDir dir;
        dir.WriteSettings(window_test::PrintableSettings());
        const ProgramWindows windows(dir.Path());
        SetDate(windows.MainForm(), {2026, 12, 24});
        ModalBoxes boxes;
        windows.MainForm().PreviewButton->click();
        const QString shown = Name(Of(windows.PreviewForm().ScrollBox1));
        QVERIFY(shown.endsWith(QLatin1String("Thursday 31 December 2026")));
        // This is no rule for a date, so the next preview has to be refused.
        windows.OptionsForm().DSTOff->setText(QStringLiteral("never"));
        // A new date is needed for the proof: with the old one, a page drawn again would have the
        // same name as the one that was kept.
        SetDate(windows.MainForm(), {2030, 1, 1});
        windows.MainForm().PreviewButton->click();
        QCOMPARE(boxes.Seen, QStringList{"There's an error in your DSTOff string..."});
        QCOMPARE(Name(Of(windows.PreviewForm().ScrollBox1)), shown);
    }
    {
        // A broken holiday set leaves the page blank, and says so.
        const ProgramDir dir(QStringLiteral("JOB.HOL"));
        dir.WriteSettings(window_test::PrintableSettings("Broken"));
        const ProgramWindows windows(dir.Path());
        ModalBoxes boxes;
        windows.MainForm().PreviewButton->click();
        // Only the number of messages is checked here, not the wording.
        QCOMPARE(boxes.Seen.size(), 1);
        QCOMPARE(Name(Of(windows.PreviewForm().ScrollBox1)), QStringLiteral("Blank page"));
        // The list of days has to go along with the name, or the reader would describe days that
        // the blank page does not show.
        QCOMPARE(Of(windows.PreviewForm().ScrollBox1)->text(QAccessible::Description), QString());
    }
}

// The About button is reached by Tab, and Enter or Space presses it.
void AccessibilityTest::theAboutButtonIsPressedFromTheKeyboard()
{
    const ProgramDir dir;
    const ProgramWindows windows(dir.Path());
    TMainForm& form = windows.MainForm();
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(Name(Of(form.SpeedButton1)), QStringLiteral("About"));
    QCOMPARE(Name(Of(form.SpeedButton2)), QStringLiteral("Unlock"));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Space}) {
        // The About box of the round before was a window of its own, so the main window is made
        // active again before the focus is set.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.PrintButton->setFocus();
        QTest::keyClick(form.PrintButton, Qt::Key_Tab);
        // Starting from the Print button proves the tab order as well: About comes right after it.
        QCOMPARE(QApplication::focusWidget(), form.SpeedButton1);
        // A new one for each key, so that Seen starts empty and the second round cannot pass on
        // the box of the first.
        ModalBoxes boxes;
        QTest::keyClick(form.SpeedButton1, key);
        // Tries again for a while, as the box need not have been noted when keyClick() returns.
        QTRY_COMPARE(boxes.Seen, QStringList{"app::TAboutBox"});
        // The key must act on the focused button alone and not open the preview as well.
        QVERIFY(!windows.PreviewForm().isVisible());
    }
}

void AccessibilityTest::optionListsAreNamedByTheirGroups()
{
    const ProgramDir dir;
    dir.WriteSettings(window_test::PrintableSettings());
    const ProgramWindows windows(dir.Path());
    // Shows that the list holds a value that differs from its name: a reader needs to hear
    // Language, and English as the choice made in it.
    QCOMPARE(windows.OptionsForm().Language->currentText(), QStringLiteral("English"));
    QCOMPARE(Name(Of(windows.OptionsForm().Language)), QStringLiteral("Language"));
    // The ampersand is part of the spoken name here and not a mark for a shortcut key.
    QCOMPARE(Name(Of(windows.OptionsForm().Holidays)), QStringLiteral("Holidays & Quotes"));
    QCOMPARE(Of(windows.OptionsForm().Language)->role(), QAccessible::ComboBox);
}

void AccessibilityTest::theAboutNoteIsTextToRead()
{
    app::TAboutBox about;
    auto* note = about.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QVERIFY(note);
    QVERIFY(!note->isEnabled());  // it shows its text and nothing else
    QAccessibleInterface* text = Of(note);
    // As static text the note is read out like a label and not offered as a field to type in.
    QCOMPARE(text->role(), QAccessible::StaticText);
    QCOMPARE(Name(text), note->toPlainText());
    QVERIFY(Name(text).contains(QLatin1String("T-shirt")));
    // The widget is disabled, as checked above, but its interface must not say so, or a reader
    // might pass over the note as unavailable.
    QVERIFY(!text->state().disabled);
}

// Supplies main() with a QApplication. The moc file is included after it because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
