// The two hidden pictures of the Options dialog: each takes a drop of the other only,
// and answers it with its own joke; a drag starts at the first move of a press.
#include "windows/hidden_picture.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <memory>

#include "windows/options_dialog.h"
#include "modal_answerer.h"

namespace app {
namespace {

enum class Dragged { Image1, Image2, ForeignTag, PlainText };

std::unique_ptr<QMimeData> DragData(Dragged dragged)
{
    switch (dragged) {
    case Dragged::Image1: return std::unique_ptr<QMimeData>(HiddenPicture::DragData(1));
    case Dragged::Image2: return std::unique_ptr<QMimeData>(HiddenPicture::DragData(2));
    case Dragged::ForeignTag: return std::unique_ptr<QMimeData>(HiddenPicture::DragData(3));
    case Dragged::PlainText: break;
    }
    auto text = std::make_unique<QMimeData>();
    text->setText(QStringLiteral("2"));
    return text;
}

// Sends what a drag over `target` and a drop on it would; true for each that it accepted.
struct DragAnswers {
    bool Enter;
    bool Move;
    bool Drop;
};

DragAnswers DragOnto(QWidget* target, const QMimeData* data)
{
    const QPointF centre = QRectF(target->rect()).center();
    QDragEnterEvent enter(centre.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDragMoveEvent move(centre.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &move);
    QDropEvent drop(centre, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return {enter.isAccepted(), move.isAccepted(), drop.isAccepted()};
}

}  // namespace
}  // namespace app

Q_DECLARE_METATYPE(app::Dragged)

namespace app {

class HiddenPictureTest : public QObject {
    Q_OBJECT

private slots:
    void dropRules_data()
    {
        QTest::addColumn<bool>("ontoImage1");
        QTest::addColumn<Dragged>("dragged");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("jokeAbout");  // a word of the expected message; empty: none

        QTest::newRow("Image2 onto Image1") << true << Dragged::Image2 << true << "e-mail";
        QTest::newRow("Image1 onto Image2") << false << Dragged::Image1 << true << "Sluggard Studio";
        QTest::newRow("Image1 onto itself") << true << Dragged::Image1 << false << "";
        QTest::newRow("Image2 onto itself") << false << Dragged::Image2 << false << "";
        QTest::newRow("a picture of another tag onto Image1") << true << Dragged::ForeignTag << false << "";
        QTest::newRow("a picture of another tag onto Image2") << false << Dragged::ForeignTag << false << "";
        QTest::newRow("text onto Image1") << true << Dragged::PlainText << false << "";
    }

    void dropRules()
    {
        QFETCH(bool, ontoImage1);
        QFETCH(Dragged, dragged);
        QFETCH(bool, accepted);
        QFETCH(QString, jokeAbout);

        TOptionsForm dialog;
        dialog.RevealPictures();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        test::MessageBoxAnswerer boxes;
        const std::unique_ptr<QMimeData> data = DragData(dragged);

        const DragAnswers answers = DragOnto(ontoImage1 ? dialog.Image1 : dialog.Image2, data.get());
        // The box comes once the drop has been handled, as after a real drag.
        QCoreApplication::processEvents();

        QCOMPARE(answers.Enter, accepted);
        QCOMPARE(answers.Move, accepted);
        QCOMPARE(answers.Drop, accepted);
        if (jokeAbout.isEmpty()) {
            QCOMPARE(boxes.Texts(), QStringList());
        } else {
            QCOMPARE(boxes.Texts().size(), 1);
            QVERIFY2(boxes.Texts().at(0).contains(jokeAbout), qPrintable(boxes.Texts().at(0)));
            QCOMPARE(boxes.Icons().at(0), QMessageBox::Information);
            QCOMPARE(boxes.Buttons().at(0), QMessageBox::StandardButtons(QMessageBox::Ok));
        }
    }

    // No distance to cover first: one pixel of movement with the button held starts the
    // drag, carrying the picture's own tag. Without a press, moving starts nothing.
    void dragStartsAtTheFirstMove_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::newRow("pressed, then moved one pixel") << true;
        QTest::newRow("moved without a press") << false;
    }

    void dragStartsAtTheFirstMove()
    {
        QFETCH(bool, pressed);
        TOptionsForm dialog;
        dialog.RevealPictures();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        HiddenPicture* picture = dialog.Image2;
        const QPointF at = QRectF(picture->rect()).center();
        const QPointF global = picture->mapToGlobal(at);
        if (pressed) {
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(picture, &press);
        }
        const QPointF next = at + QPointF(1, 0);
        QMouseEvent move(QEvent::MouseMove, next, picture->mapToGlobal(next), Qt::NoButton,
                         pressed ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(picture, &move);

        // The platform ends the drag at once here; its object lives on until the loop
        // runs again.
        const QDrag* drag = picture->findChild<QDrag*>();
        QCOMPARE(drag != nullptr, pressed);
        if (drag) {
            const std::unique_ptr<QMimeData> expected(HiddenPicture::DragData(picture->Tag()));
            QCOMPARE(drag->mimeData()->formats(), expected->formats());
            const QString format = expected->formats().at(0);
            QCOMPARE(drag->mimeData()->data(format), expected->data(format));
        }
    }
};

}  // namespace app

QTEST_MAIN(app::HiddenPictureTest)
#include "hidden_picture_test.moc"
