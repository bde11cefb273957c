#include "platform/qt/qt_image_target.h"

#include <string_view>

#include <QBuffer>
#include <QByteArray>

#include "platform/file_replacement.h"

namespace platform {

ImageTarget::ImageTarget(int width, int height)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height) + " pixels";
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height > kMaxPixels)
        throw PrintError("Unable to make an image of " + size);
    image_ = QImage(width, height, QImage::Format_RGB32);
    // A size within the limit fails only when its memory cannot be had.
    if (image_.isNull()) throw PrintError("Out of memory for an image of " + size);
    image_.fill(Qt::white);
    if (!painter_.begin(&image_)) throw PrintError("Unable to make an image of " + size);
    canvas_.Attach(&painter_);
}

void ImageTarget::WritePng(const std::string& path) const
{
    // Encoded in memory first: there a failure can only mean that the memory ran out (the
    // encoder may convert the whole image first), and it is told from a file that fails.
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image_.save(&buffer, "PNG"))
        throw PrintError("Out of memory while writing " + path);
    buffer.close();
    try {
        FileReplacement file(path);
        file.Write(std::string_view(png.constData(), static_cast<std::size_t>(png.size())));
        file.Commit();
    } catch (const IoError& error) {
        throw PrintError(error.what());
    }
}

}  // namespace platform
