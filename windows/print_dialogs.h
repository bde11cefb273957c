// The dialogs of File > Print to... and File > Save as PDF...: where the pages go, and
// how many pages the job prints.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "platform/qt/qt_print_targets.h"

class QPrinter;
class QSpinBox;
class QWidget;

namespace app {

// What a print dialog chose: a printer, its paper and copies, or Qt's print to a file;
// and the number of pages.
struct PrintToChoice {
    bool ToFile = false;
    std::string FilePath;                         // for a file
    std::optional<platform::PrinterPaper> Sheet;  // for a file: the paper chosen
    platform::PrintChoice Printer;                // for a printer
    int Pages = 1;
};

// The choice that a print dialog left in `printer`: its output file when it prints to a
// PDF file, else the printer by name, the paper by its PPD name (A4, Letter ...) and the
// copies.
PrintToChoice ChoiceOf(const QPrinter& printer, int pages);

// The "Pages:" box of both dialogs, 1 ... calc::kMaxJobPages, named "PagesSpin".
QSpinBox* MakePagesSpin(int pages, QWidget* parent);

// Qt's print dialog with a tab of ours, "Pages", holding "Pages:". Nothing when the user
// cancels.
std::optional<PrintToChoice> AskPrintTo(QWidget* parent, int pages);

// Qt's own file dialog for a PDF file, with "Pages:" below the file name. The path ends
// in .pdf (added when the user typed none). Nothing when the user cancels.
struct SaveAsPdfChoice {
    std::string Path;
    int Pages = 1;
};
std::optional<SaveAsPdfChoice> AskSaveAsPdf(QWidget* parent, int pages, const QString& startPath);

}  // namespace app
