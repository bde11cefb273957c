#include "platform/qt/qt_image_target.h"

#include <QSaveFile>
#include <QString>

namespace platform {

ImageTarget::ImageTarget(int width, int height)
{
    if (width > 0 && height > 0 && static_cast<long long>(width) * height <= kMaxPixels) {
        image_ = QImage(width, height, QImage::Format_RGB32);
    }
    image_.fill(Qt::white);
    if (image_.isNull() || !painter_.begin(&image_)) {
        throw PrintError("Unable to make an image of " + std::to_string(width) + "x" + std::to_string(height) +
                         " pixels");
    }
    canvas_.Attach(&painter_);
}

void ImageTarget::WritePng(const std::string& path) const
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || !image_.save(&file, "PNG") || !file.commit()) {
        throw PrintError("Unable to write to " + path);
    }
}

}  // namespace platform
