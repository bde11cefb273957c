// The month grid of the main window: it holds one date and shows the days of its month in
// rows of seven under English weekday headings, with the held day selected. The user picks
// another day of the shown month with the mouse or the arrow keys.
#pragma once

#include <QWidget>

#include "shell/language.h"
#include "calc/dates.h"

namespace app {

class MonthGrid : public QWidget {
    Q_OBJECT

public:
    // The years that the grid accepts.
    static constexpr int kMinYear = 1;
    static constexpr int kMaxYear = 9999;

    // Holds `date`, which must be a valid date within kMinYear ... kMaxYear.
    explicit MonthGrid(calc::Date date, QWidget* parent = nullptr);

    calc::Date Date() const { return date_; }
    int Year() const { return date_.Year; }
    int Month() const { return date_.Month; }
    int Day() const { return date_.Day; }

    // Each setter ignores a value of 0 or less and a value equal to the current one; the
    // month setter ignores a month above 12, the day setter a day beyond the current
    // month. Any other value replaces its element, unless the date that results does not
    // exist (a day beyond the end of the new month, a year outside kMinYear ... kMaxYear):
    // then the date stays as it was and the setter returns false. It returns true otherwise.
    [[nodiscard]] bool SetYear(int year);
    [[nodiscard]] bool SetMonth(int month);
    [[nodiscard]] bool SetDay(int day);

    // 0 puts Sunday in the first column, 1 Monday.
    void SetStartOfWeek(int startOfWeek);
    int StartOfWeek() const { return startOfWeek_; }

    // The English heading of `column` (0 ... 6) under the current start of the week.
    QString Heading(int column) const;
    // The day of the month shown in `row` (0 ... 5) and `column`, or 0 for an empty cell.
    int DayAt(int row, int column) const;

    // For the screen reader: the names of the language that the window prints in, and each
    // day of the shown month in words, with the cell where it stands.
    void SetLanguage(const LanguageTexts& language);
    QString DayInWords(int day) const;
    int RowOf(int day) const;     // 0 ... 5, below the headings
    int ColumnOf(int day) const;  // 0 ... 6
    QRect DayRect(int day) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Every accepted change of the date, by the user or by a setter.
    void Changed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    static constexpr int kColumns = 7;
    static constexpr int kWeekRows = 6;  // the most weeks that a month touches

    bool Replace(calc::Date date);  // false for a date that does not exist
    void SelectDay(int day);        // a day of the shown month, chosen by the user
    int FirstColumn() const;        // the column of the month's first day
    QSize CellSize() const;
    QRect CellRect(int row, int column) const;  // row 0 holds the headings

    calc::Date date_;
    int startOfWeek_ = 1;
    LanguageTexts language_;
};

}  // namespace app
