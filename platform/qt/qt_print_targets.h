// The printed targets: a PDF file, and a printer through CUPS. Both print one document of
// one or more pages under the document title "[DAVOK 2.0 document]". Both need a
// QGuiApplication, which must outlive them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include "platform/cups/cups_printer.h"
#include "platform/file_replacement.h"
#include "platform/page_target.h"
#include "platform/qt/qt_canvas.h"

namespace platform {

// A PDF file at 600 dpi on `sheet` when it is given, else on the system's default paper:
// the default printer's, else the locale's (Letter where US units are the custom), else A4.
// Only the size of `sheet` counts: the file's margins are its own.
class PdfFileTarget final : public PageTarget {
public:
    static constexpr int kResolution = 600;
    // The printable area begins this many pixels in from each edge of the paper: 1/6 inch,
    // a whole number of pixels at 150, 300, 600 and 1200 dpi, so that a viewer or printer
    // at those resolutions puts every pixel of the page on one of its own.
    static constexpr int kMarginPixels = 100;

    // Nothing is written before BeginDoc.
    explicit PdfFileTarget(const std::string& path, const std::optional<PrinterPaper>& sheet = std::nullopt);
    // A document not ended is dropped. While an exception such as std::bad_alloc unwinds,
    // it is not even ended: that would need memory again.
    ~PdfFileTarget() override;

    bool IsPrinter() const override { return true; }
    void SetOrientation(Orientation orientation) override;
    // Raises PrintError "Unable to write to <path>" when the file cannot be created or
    // replaced: an existing path that is not a regular file (or a link to one), such as a
    // device or a FIFO, is refused and left as it is (platform/file_replacement.h).
    void BeginDoc() override;
    void NewPage() override;
    // Writes the file, replacing an older one only when the whole document is written.
    // Raises PrintError naming the file when it cannot be written. A document that is not
    // ended leaves no file behind.
    void EndDoc() override;

    int PageWidth() const override { return writer_->width(); }
    int PageHeight() const override { return writer_->height(); }
    Canvas& GetCanvas() override { return canvas_; }

private:
    std::string path_;
    std::optional<FileReplacement> replacement_;  // from BeginDoc on
    QFile file_;                          // the replacement's new file
    std::unique_ptr<QPdfWriter> writer_;  // writes into file_
    std::unique_ptr<QPainter> painter_;  // after writer_: it ends before the writer and the file go
    QtCanvas canvas_;
};

// Where and how a job is printed; empty names take the defaults.
struct PrintChoice {
    std::string Printer;  // a CUPS queue; empty: the system's default printer
    std::string Paper;    // a common name or PWG media name; empty: the printer's default
    JobOptions Job;       // copies and how they are made; its Media is the paper's, set here
};

// A printer as CUPS names it (platform/cups/cups_printer.h), the default one unless the
// choice names another. The pages are drawn as one PDF document at kResolution on the
// chosen paper, else the printer's default, inside the printable area that the printer
// gives for it, and handed to CUPS as one job of the chosen number of copies.
class PrinterTarget final : public PageTarget {
public:
    // Qt's printer engine drew at this resolution too; 150, 300 and 600 dpi divide it.
    static constexpr int kResolution = 1200;

    explicit PrinterTarget(PrintChoice choice = {});
    ~PrinterTarget() override;

    bool IsPrinter() const override { return true; }
    void SetOrientation(Orientation orientation) override;
    // Finds the printer and its paper and opens the document. Raises PrintError "No
    // printer is installed" when CUPS names no default printer, UnknownChoiceError for a
    // printer or paper that does not exist, and PrintError with the reason when the print
    // server does not answer or the document cannot be opened.
    void BeginDoc() override;
    void NewPage() override;
    // Sends the pages to the printer. Raises PrintError "Unable to print on <printer>:
    // <reason>" when CUPS does not take the job. A document that is not ended is not sent.
    void EndDoc() override;
    // What the printer said of the job that it took (CupsPrinter::PrintPdf).
    const std::vector<std::string>& Notes() const { return notes_; }

    int PageWidth() const override { return writer_->width(); }
    int PageHeight() const override { return writer_->height(); }
    Canvas& GetCanvas() override { return canvas_; }

private:
    // The page layout of the paper in the orientation set.
    void ApplyLayout();

    PrintChoice choice_;
    std::unique_ptr<CupsPrinter> printer_;  // from BeginDoc on
    std::optional<PrinterPaper> paper_;     // from BeginDoc on
    std::vector<std::string> notes_;        // from EndDoc on
    Orientation orientation_ = Orientation::Portrait;
    QByteArray pdf_;
    QBuffer buffer_;                      // holds pdf_
    std::unique_ptr<QPdfWriter> writer_;  // writes into buffer_
    std::unique_ptr<QPainter> painter_;  // after writer_: it ends before the writer goes
    QtCanvas canvas_;
};

}  // namespace platform
