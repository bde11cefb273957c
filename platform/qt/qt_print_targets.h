// The printed targets: a PDF file, and the system's default printer through CUPS. Both print one page under the document title
// "[DAVOK 2.0 document]". Both need a QGuiApplication, which must outlive them.
#pragma once

#include <memory>
#include <optional>
#include <string>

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

// A PDF file at 600 dpi on the system's default paper: the default printer's, else the
// locale's (Letter where US units are the custom), else A4.
class PdfFileTarget final : public PageTarget {
public:
    static constexpr int kResolution = 600;
    // The printable area begins this many pixels in from each edge of the paper: 1/6 inch,
    // a whole number of pixels at 150, 300, 600 and 1200 dpi, so that a viewer or printer
    // at those resolutions puts every pixel of the page on one of its own.
    static constexpr int kMarginPixels = 100;

    // Nothing is written before BeginDoc.
    explicit PdfFileTarget(const std::string& path);
    // A document not ended is dropped, also while an exception such as std::bad_alloc
    // unwinds: ending it might need memory again, and a second exception would abort.
    ~PdfFileTarget() override;

    bool IsPrinter() const override { return true; }
    void SetOrientation(Orientation orientation) override;
    // Raises PrintError "Unable to write to <path>" when the file cannot be created or
    // replaced: an existing path that is not a regular file (or a link to one), such as a
    // device or a FIFO, is refused and left as it is (platform/file_replacement.h).
    void BeginDoc() override;
    // Writes the file, replacing an older one only when the whole document is written.
    // Raises PrintError naming the file when it cannot be written. A document that is not
    // ended leaves no file behind.
    void EndDoc() override;

    int PageWidth() const override { return writer_.width(); }
    int PageHeight() const override { return writer_.height(); }
    Canvas& GetCanvas() override { return canvas_; }

private:
    std::string path_;
    std::optional<FileReplacement> replacement_;  // from BeginDoc on
    QFile file_;         // the replacement's new file
    QPdfWriter writer_;  // writes into file_
    std::unique_ptr<QPainter> painter_;  // after writer_: it ends before the writer and the file go
    QtCanvas canvas_;
};

// The system's default printer as CUPS names it (platform/cups/cups_printer.h). The page is
// drawn as a PDF document at kResolution on the printer's default paper and inside its
// printable area, and handed to CUPS as one job.
class PrinterTarget final : public PageTarget {
public:
    // Qt's printer engine drew at this resolution too; 150, 300 and 600 dpi divide it.
    static constexpr int kResolution = 1200;

    PrinterTarget();
    ~PrinterTarget() override;

    bool IsPrinter() const override { return true; }
    void SetOrientation(Orientation orientation) override;
    // Finds the default printer and opens the document. Raises PrintError "No printer is
    // installed" when CUPS names no default printer, and PrintError with the reason when
    // the print server does not answer or the document cannot be opened.
    void BeginDoc() override;
    // Sends the page to the printer. Raises PrintError "Unable to print on <printer>:
    // <reason>" when CUPS does not take the job. A document that is not ended is not sent.
    void EndDoc() override;

    int PageWidth() const override { return writer_.width(); }
    int PageHeight() const override { return writer_.height(); }
    Canvas& GetCanvas() override { return canvas_; }

private:
    std::unique_ptr<CupsPrinter> printer_;  // from BeginDoc on
    Orientation orientation_ = Orientation::Portrait;
    QByteArray pdf_;
    QBuffer buffer_;     // holds pdf_
    QPdfWriter writer_;  // writes into buffer_
    std::unique_ptr<QPainter> painter_;  // after writer_: it ends before the writer goes
    QtCanvas canvas_;
};

}  // namespace platform
