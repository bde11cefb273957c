// The preview image: the page that the preview window shows and a PNG file holds.
#pragma once

#include <string>

#include <QImage>
#include <QPainter>

#include "platform/page_target.h"
#include "platform/qt/qt_canvas.h"

namespace platform {

class ImageTarget final : public PageTarget {
public:
    static constexpr int kDefaultWidth = 1024;
    static constexpr int kDefaultHeight = 768;

    // The largest image has 2^28 pixels (16384 x 16384, 1 GiB): a larger one is refused
    // rather than left to exhaust the memory.
    static constexpr long long kMaxPixels = 1LL << 28;

    // A white image of the given size, ready to draw on. Raises PrintError when no image of
    // that size can be made: "Out of memory ..." when the size is allowed but its memory
    // cannot be had. Needs a QGuiApplication, which must outlive the target.
    explicit ImageTarget(int width = kDefaultWidth, int height = kDefaultHeight);

    bool IsPrinter() const override { return false; }
    // The preview has no document: these do nothing.
    void SetOrientation(Orientation) override {}
    void BeginDoc() override {}
    void NewPage() override {}
    void EndDoc() override {}

    int PageWidth() const override { return image_.width(); }
    int PageHeight() const override { return image_.height(); }
    Canvas& GetCanvas() override { return canvas_; }

    // The image as drawn so far.
    const QImage& Image() const { return image_; }

    // Writes the image to `path` as PNG; the file is replaced only when the whole image is
    // written, as platform/file_replacement.h does it. Raises PrintError "Unable to write
    // to <path>" when the file cannot be written or replaced (an existing path that is not
    // a regular file or a link to one is left as it is). Raises std::bad_alloc, and says
    // nothing else, when the image cannot be encoded for lack of memory.
    void WritePng(const std::string& path) const;

private:
    QImage image_;
    QPainter painter_;  // after image_: it ends before the image goes
    QtCanvas canvas_;
};

}  // namespace platform
