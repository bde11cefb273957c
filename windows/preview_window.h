// The preview window: the last previewed page, 1024 x 768 pixels, in a scroll area. It is
// shown without blocking the main window and kept until the program ends.
#pragma once

#include <QWidget>

class QImage;
class QLabel;
class QScrollArea;

namespace app {

class TPreviewForm : public QWidget {
    Q_OBJECT

public:
    explicit TPreviewForm(QWidget* parent = nullptr);

    // Shows a copy of `picture` at the top left corner, at its own size.
    void ShowPicture(const QImage& picture);
    // What the picture shows, in words, for a screen reader: a name (the page's title and
    // period) and a description (its marked days). No name stands for a blank page.
    void DescribePicture(const QString& name, const QString& description);

    QScrollArea* ScrollBox1 = nullptr;
    QLabel* Image1 = nullptr;
};

}  // namespace app
