#include "windows/preview_window.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/qt/qt_image_target.h"
#include "windows/pictures.h"
#include "windows/window_style.h"

namespace app {
namespace {

constexpr int kInitialWidth = 242;
constexpr int kInitialHeight = 202;

}  // namespace

TPreviewForm::TPreviewForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Preview"));
    setWindowIcon(pictures::ProgramIcon());
    // Closing the main window ends the program even while the preview is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    Image1 = new QLabel;
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setWidget(Image1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox1);

    resize(kInitialWidth, kInitialHeight);
    CentreOnScreen(this);
}

void TPreviewForm::ShowPicture(const QImage& picture)
{
    // A deep copy: the page target keeps drawing on its own image at the next preview.
    QPixmap pixmap = QPixmap::fromImage(picture.copy());
    // A page drawn at a HiDPI screen's pixels shows as large as the 1024 x 768 one.
    pixmap.setDevicePixelRatio(static_cast<qreal>(picture.width()) / platform::ImageTarget::kDefaultWidth);
    Image1->setPixmap(pixmap);
    Image1->adjustSize();
}

}  // namespace app
