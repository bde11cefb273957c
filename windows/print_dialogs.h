// The dialogs of File > Print to... and File > Save as PDF...: where the pages go, and
// how many pages the job prints.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "platform/qt/qt_print_targets.h"

class QCheckBox;
class QComboBox;
class QPrinter;
class QSpinBox;
class QWidget;

namespace app {

// What both dialogs offer beside "Pages:": the year on one page in place of the main
// window's calendar type, and the month that year and half-year pages begin with.
struct YearChoice {
    bool YearPage = false;
    int FirstMonth = 1;  // 1 ... 12
};

// What a print dialog chose: a printer, its paper and copies, or Qt's print to a file;
// and the number of pages.
struct PrintToChoice {
    bool ToFile = false;
    std::string FilePath;                         // for a file
    std::optional<platform::PrinterPaper> Sheet;  // for a file: the paper chosen
    platform::PrintChoice Printer;                // for a printer
    int Pages = 1;
    YearChoice Year;
};

// The choice that a print dialog left in `printer`: its output file when it prints to a
// PDF file, else the printer by name, the paper by its PPD name (A4, Letter ...) and the
// copies.
PrintToChoice ChoiceOf(const QPrinter& printer, int pages);

// The "Pages:" box of both dialogs, 1 ... calc::kMaxJobPages, named "PagesSpin".
QSpinBox* MakePagesSpin(int pages, QWidget* parent);

// The check box "Year on one page", named "YearPageBox", and the drop-down list of
// "First month:", January ... December, named "FirstMonthBox".
QCheckBox* MakeYearPageBox(bool yearPage, QWidget* parent);
QComboBox* MakeFirstMonthBox(int firstMonth, QWidget* parent);

// Qt's print dialog with a tab of ours, "Pages", holding "Pages:", "Year on one page" and
// "First month:". Nothing when the user cancels.
std::optional<PrintToChoice> AskPrintTo(QWidget* parent, int pages, const YearChoice& year = {});

// Qt's own file dialog for a PDF file, with "Pages:" below the file name and beside it
// "Year on one page" and "First month:". The path ends in .pdf (added when the user typed
// none). Nothing when the user cancels.
struct SaveAsPdfChoice {
    std::string Path;
    int Pages = 1;
    YearChoice Year;
};
std::optional<SaveAsPdfChoice> AskSaveAsPdf(QWidget* parent, int pages, const QString& startPath,
                                            const YearChoice& year = {});

}  // namespace app
