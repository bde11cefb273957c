#include "platform/qt/qt_image_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <new>
#include <string_view>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include "platform/file_handle.h"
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

namespace {

// Holds back what Qt and libpng say while an image is encoded: their words on a failure for
// lack of memory would stand beside the one message that reports it. libpng writes its
// errors to standard error itself, so that goes to /dev/null meanwhile; its warnings, and
// Qt's, come through Qt's message handler and are said after a success.
class HeldMessages {
public:
    HeldMessages() : savedError_(::dup(STDERR_FILENO))
    {
        held_.clear();
        previous_ = qInstallMessageHandler(Hold);
        const FileHandle null(::open("/dev/null", O_WRONLY | O_CLOEXEC));
        if (savedError_.IsOpen() && null.IsOpen()) ::dup2(null.Get(), STDERR_FILENO);
    }
    ~HeldMessages()
    {
        if (savedError_.IsOpen()) ::dup2(savedError_.Get(), STDERR_FILENO);
        qInstallMessageHandler(previous_);
    }
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // After a success they are said after all.
    void Release() const
    {
        for (const Held& message : held_) {
            const QMessageLogContext context;
            if (previous_) previous_(message.Type, context, message.Text);
        }
    }

private:
    struct Held {
        QtMsgType Type;
        QString Text;
    };
    static void Hold(QtMsgType type, const QMessageLogContext&, const QString& text)
    {
        try {
            held_.push_back({type, text});
        } catch (...) {
            // No memory to hold it: it is dropped.
        }
    }

    FileHandle savedError_;
    static inline QtMessageHandler previous_ = nullptr;
    static inline std::vector<Held> held_;
};

}  // namespace

void ImageTarget::WritePng(const std::string& path) const
{
    // Encoded in memory first: there a failure can only mean that the memory ran out (the
    // encoder may convert the whole image first), and it is told from a file that fails.
    QByteArray png;
    QBuffer buffer(&png);
    {
        const HeldMessages messages;
        if (!buffer.open(QIODevice::WriteOnly) || !image_.save(&buffer, "PNG")) throw std::bad_alloc();
        messages.Release();
    }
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
