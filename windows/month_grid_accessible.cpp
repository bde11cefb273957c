/*
 * Presents the month grid to assistive technology as a table whose children are the days of the
 * shown month. Child index and day differ by one throughout, in the lookups as in the events.
 * Cells are made on demand, registered with Qt and found again through the ids in cells_; they
 * hold no copy of the grid's state, so a change of month needs no new cells. The Announce
 * functions must run after the grid has changed, because they read the new state from it.
 */
#include "windows/month_grid_accessible.h"

#include <QWidget>
#include <QWindow>

#include "windows/month_grid.h"

namespace app {
namespace {

// Must agree with the private constant of the same name in MonthGrid, because cellAt checks a
// column against this one before passing it to DayAt.
constexpr int kColumns = 7;

int DaysShown(const MonthGrid& grid) { return calc::DaysInMonth(grid.Year(), grid.Month()); }

// One day of the shown month. It knows only its grid and its day, and asks the grid for
// the rest, so that it stays right when the month or the start of the week changes.
class MonthGridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    MonthGridCell(MonthGrid* grid, int day) : grid_(grid), day_(day) {}

    // A cell outlives the month it was made in: that of day 31 is invalid while April is shown and
    // valid again in May.
    bool isValid() const override { return grid_ && day_ <= DaysShown(*grid_); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name && isValid() ? grid_->DayInWords(day_) : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid()) return {};
        const QRect cell = grid_->DayRect(day_);
        return {grid_->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        state.selectable = true;
        state.invisible = !grid_->isVisible();
        state.disabled = !grid_->isEnabled();
        state.selected = isSelected();
        state.focused = state.selected && grid_->hasFocus();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast matters: with two base classes, a bare `this` turned into void* would not point
        // at the table cell part.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    bool isSelected() const override { return isValid() && grid_->Day() == day_; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return isValid() ? grid_->ColumnOf(day_) : -1; }
    int rowIndex() const override { return isValid() ? grid_->RowOf(day_) : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Becomes null when the grid is destroyed, so that a cell still registered then reports itself
    // invalid.
    QPointer<MonthGrid> grid_;
    const int day_;
};

void SendForDay(MonthGrid* grid, QAccessible::Event type, int day)
{
    QAccessibleEvent event(grid, type);
    // Child indexes count from 0: day 15 is child 14, which child() turns back into day 15.
    event.setChild(day - 1);
    QAccessible::updateAccessibility(&event);
}

void SendSelected(MonthGrid* grid, int day, bool selected)
{
    QAccessible::State changed;
    // These flags say which states changed, not their new values, so `selected` is set for the day
    // that loses the selection too. The reader gets the value itself from the cell's state().
    changed.selected = true;
    changed.focused = grid->hasFocus();
    QAccessibleStateChangeEvent event(grid, changed);
    event.setChild(day - 1);
    QAccessible::updateAccessibility(&event);
    if (selected) SendForDay(grid, QAccessible::Selection, day);
}

}  // namespace

MonthGridAccessible::MonthGridAccessible(MonthGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

MonthGridAccessible::~MonthGridAccessible()
{
    // An id of 0 marks a day whose cell was never asked for. The cells have no QObject whose end
    // would remove them, so they are deleted here.
    for (QAccessible::Id id : cells_)
        if (id != 0) QAccessible::deleteAccessibleInterface(id);
}

MonthGrid* MonthGridAccessible::Grid() const { return static_cast<MonthGrid*>(widget()); }

QAccessibleInterface* MonthGridAccessible::Cell(int day) const
{
    if (day < 1 || day > DaysShown(*Grid())) return nullptr;
    QAccessible::Id& id = cells_[static_cast<std::size_t>(day - 1)];
    // Registering hands the cell to Qt, which keeps it until the destructor deletes it by its id.
    if (id == 0) id = QAccessible::registerAccessibleInterface(new MonthGridCell(Grid(), day));
    return QAccessible::accessibleInterface(id);
}

void* MonthGridAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int MonthGridAccessible::childCount() const { return DaysShown(*Grid()); }

QAccessibleInterface* MonthGridAccessible::child(int index) const { return Cell(index + 1); }

int MonthGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Days without a cell are skipped, as Cell would create one just for the comparison. Comparing
    // pointers is enough, since each day has at most one cell.
    for (int day = 1; day <= childCount(); ++day)
        if (cells_[static_cast<std::size_t>(day - 1)] != 0 && Cell(day) == child) return day - 1;
    return -1;
}

QAccessibleInterface* MonthGridAccessible::childAt(int x, int y) const
{
    const QPoint local = Grid()->mapFromGlobal(QPoint(x, y));
    for (int day = 1; day <= childCount(); ++day)
        if (Grid()->DayRect(day).contains(local)) return Cell(day);
    return nullptr;
}

QAccessibleInterface* MonthGridAccessible::focusChild() const
{
    return Grid()->hasFocus() ? Cell(Grid()->Day()) : nullptr;
}

QAccessibleInterface* MonthGridAccessible::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns) return nullptr;
    // DayAt gives 0 for an empty place before the 1st or after the last day, and Cell turns that
    // into nullptr.
    return Cell(Grid()->DayAt(row, column));
}

int MonthGridAccessible::selectedCellCount() const { return 1; }

QList<QAccessibleInterface*> MonthGridAccessible::selectedCells() const { return {Cell(Grid()->Day())}; }

QString MonthGridAccessible::columnDescription(int column) const
{
    return column >= 0 && column < kColumns ? Grid()->Heading(column) : QString();
}

int MonthGridAccessible::columnCount() const { return kColumns; }

// Counts only the weeks that the month touches, though the grid has room for six: 28 days from
// column 0 give 27 / 7 + 1 = 4.
int MonthGridAccessible::rowCount() const { return Grid()->RowOf(DaysShown(*Grid())) + 1; }

void AnnounceDateChange(MonthGrid* grid, calc::Date before)
{
    if (!QAccessible::isActive()) return;
    // In another month the old day may have no cell, so the table is reset instead of deselecting
    // it. Within a month, going from 14 to 15 deselects child 13 before selecting child 14.
    if (before.Year != grid->Year() || before.Month != grid->Month()) {
        AnnounceLayoutChange(grid);
    } else {
        SendSelected(grid, before.Day, false);
    }
    SendSelected(grid, grid->Day(), true);
    if (grid->hasFocus()) SendForDay(grid, QAccessible::Focus, grid->Day());
}

void AnnounceLayoutChange(MonthGrid* grid)
{
    if (!QAccessible::isActive()) return;
    // A reset makes the reader drop what it remembers of the table and ask again for names and
    // positions.
    QAccessibleTableModelChangeEvent event(grid, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&event);
}

void AnnounceSelectedDay(MonthGrid* grid)
{
    if (!QAccessible::isActive()) return;
    SendForDay(grid, QAccessible::Focus, grid->Day());
}

}  // namespace app
