// Where a page goes: the printer (or a printed file), or the preview image.
#pragma once

#include <stdexcept>

#include "platform/canvas.h"

namespace platform {

// The printer or the printed file could not be opened or written.
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Orientation : uint8_t { Portrait, Landscape };

class PageTarget {
public:
    virtual ~PageTarget() = default;

    // True for the printer and for printed files: the page then sets the orientation,
    // begins the document, draws, and ends it. The preview image is drawn as it is.
    virtual bool IsPrinter() const = 0;

    // Printer only, before BeginDoc.
    virtual void SetOrientation(Orientation orientation) = 0;
    // Printer only: opens the document; the canvas is ready to draw afterwards. Raises
    // platform::PrintError when the printer cannot be opened.
    virtual void BeginDoc() = 0;
    // Printer only, while the document is open: ends the page drawn so far and begins the
    // next sheet of the same document, in the orientation set. Raises platform::PrintError
    // when the document cannot take another page.
    virtual void NewPage() = 0;
    // Printer only: ends the page and sends the document.
    virtual void EndDoc() = 0;

    // The size of the page in device pixels: the printable area of the printer in the
    // orientation set, or the size of the preview image.
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;

    virtual Canvas& GetCanvas() = 0;
};

}  // namespace platform
