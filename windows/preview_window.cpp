#include "windows/preview_window.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

#include "windows/accessible_interfaces.h"
#include "windows/pictures.h"
#include "windows/window_style.h"

namespace app {
namespace {

constexpr int kInitialWidth = 242;
constexpr int kInitialHeight = 202;
// The name of the picture before the first preview, and after a job that failed.
constexpr const char* kBlankPageName = "Blank page";

}  // namespace

TPreviewForm::TPreviewForm(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Preview"));
    setWindowIcon(pictures::ProgramIcon());
    // Closing the main window ends the program even while the preview is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    ScrollBox1 = new PicturePane(this);
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setBackgroundRole(QPalette::Dark);
    Image1 = new QLabel;
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ScrollBox1->setWidget(Image1);
    DescribePicture(QString(), QString());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ScrollBox1);

    resize(kInitialWidth, kInitialHeight);
    CentreOnScreen(this);
}

void TPreviewForm::ShowPicture(const QImage& picture)
{
    // A deep copy: the page target keeps drawing on its own image at the next preview.
    Image1->setPixmap(QPixmap::fromImage(picture.copy()));
    Image1->adjustSize();
}

// The scroll area is where the focus stops, so it carries the words as well as the picture.
void TPreviewForm::DescribePicture(const QString& name, const QString& description)
{
    for (QWidget* widget : {static_cast<QWidget*>(ScrollBox1), static_cast<QWidget*>(Image1)}) {
        widget->setAccessibleName(name.isEmpty() ? QString::fromLatin1(kBlankPageName) : name);
        widget->setAccessibleDescription(description);
    }
}

}  // namespace app
