// What a screen reader learns of the month grid: a table of the days of the shown month,
// each cell named by its date in the window's language, the held day selected and, while
// the grid has the focus, focused; and the events that tell it when the day moves.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <array>

#include "calc/dates.h"

namespace app {

class MonthGrid;

class MonthGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit MonthGridAccessible(MonthGrid* grid);
    ~MonthGridAccessible() override;

    // The cell of `day` of the shown month, made on first use and kept while the grid
    // lives; nothing for a day that the month lacks.
    QAccessibleInterface* Cell(int day) const;

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // One day is selected at a time: rows and columns are not.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    MonthGrid* Grid() const;

    static constexpr int kMostDays = 31;
    mutable std::array<QAccessible::Id, kMostDays> cells_{};
};

// The events of the grid, each sent only while an assistive technology listens: the
// date changed from `before` (a new month is a new table; the new day is selected and,
// when the grid has the focus, focused), the layout or the names changed, the grid took
// the focus.
void AnnounceDateChange(MonthGrid* grid, calc::Date before);
void AnnounceLayoutChange(MonthGrid* grid);
void AnnounceSelectedDay(MonthGrid* grid);

}  // namespace app
