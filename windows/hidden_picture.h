// A small picture that can be dragged onto another one: the two hidden pictures of the
// Options dialog, which answer with a joke when one is dropped onto the other.
#pragma once

#include <QLabel>
#include <QString>

class QMimeData;
class QPixmap;

namespace app {

class HiddenPicture : public QLabel {
    Q_OBJECT

public:
    // The picture tagged `tag` accepts a drop only of the picture tagged `acceptedTag`,
    // and answers it with `dropMessage` in an information box.
    HiddenPicture(int tag, int acceptedTag, const QString& dropMessage, const QPixmap& picture,
                  QWidget* parent = nullptr);

    int Tag() const { return tag_; }

    // What a drag of the picture tagged `tag` carries; the caller owns it.
    static QMimeData* DragData(int tag);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool Accepts(const QMimeData* data) const;
    void ShowDropMessage();

    int tag_;
    int acceptedTag_;
    QString dropMessage_;
    bool pressed_ = false;
};

}  // namespace app
