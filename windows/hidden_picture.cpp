#include "windows/hidden_picture.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>

namespace app {
namespace {

// A format of our own, so that nothing but the other picture is ever accepted.
const QString kDragFormat = QStringLiteral("application/x-davok-hidden-picture");
const QString kMessageTitle = QStringLiteral("Information");

}  // namespace

HiddenPicture::HiddenPicture(int tag, int acceptedTag, const QString& dropMessage, const QPixmap& picture,
                             QWidget* parent)
    : QLabel(parent), tag_(tag), acceptedTag_(acceptedTag), dropMessage_(dropMessage)
{
    setPixmap(picture);
    setAlignment(Qt::AlignCenter);
    setAcceptDrops(true);
}

QMimeData* HiddenPicture::DragData(int tag)
{
    auto* data = new QMimeData;
    data->setData(kDragFormat, QByteArray::number(tag));
    return data;
}

void HiddenPicture::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

// The drag starts at the first move with the button held, without the usual distance:
// the picture is small, and a hidden extra should respond at once.
void HiddenPicture::mouseMoveEvent(QMouseEvent* event)
{
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) return;
    pressed_ = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(DragData(tag_));
    const QPixmap picture = pixmap();
    drag->setPixmap(picture);
    drag->setHotSpot(QPoint(picture.width(), picture.height()) / (2 * picture.devicePixelRatio()));
    drag->exec(Qt::CopyAction);
}

void HiddenPicture::mouseReleaseEvent(QMouseEvent* event)
{
    pressed_ = false;
    event->accept();
}

bool HiddenPicture::Accepts(const QMimeData* data) const
{
    return data && data->hasFormat(kDragFormat) && data->data(kDragFormat) == QByteArray::number(acceptedTag_);
}

void HiddenPicture::dragEnterEvent(QDragEnterEvent* event)
{
    event->setAccepted(Accepts(event->mimeData()));
    if (event->isAccepted()) event->acceptProposedAction();
}

void HiddenPicture::dragMoveEvent(QDragMoveEvent* event)
{
    event->setAccepted(Accepts(event->mimeData()));
    if (event->isAccepted()) event->acceptProposedAction();
}

// The box waits until the drag has ended: a modal box inside the drop would hold the
// drag, and its cursor, until the user dismissed it.
void HiddenPicture::dropEvent(QDropEvent* event)
{
    if (!Accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    QMetaObject::invokeMethod(this, &HiddenPicture::ShowDropMessage, Qt::QueuedConnection);
}

void HiddenPicture::ShowDropMessage()
{
    QMessageBox::information(window(), kMessageTitle, dropMessage_, QMessageBox::Ok);
}

}  // namespace app
