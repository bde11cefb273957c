// For tests of windows that open modal boxes: while an answerer lives, each modal window
// that opens is handed to it, so that exec() returns and a box that the test did not
// expect is seen rather than left waiting.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

namespace app::test {

class ModalAnswerer {
public:
    // `answer` must close the window it is given.
    explicit ModalAnswerer(std::function<void(QWidget*)> answer) : answer_(std::move(answer))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ++answered_;
                answer_(modal);
            }
        });
        timer_.start();
    }

    int Answered() const { return answered_; }

private:
    std::function<void(QWidget*)> answer_;
    QTimer timer_;
    int answered_ = 0;
};

// Answers every message box with OK and keeps what it said; any other modal window is
// rejected and noted as "not a message box".
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer()
        : answerer_([this](QWidget* modal) {
              auto* box = qobject_cast<QMessageBox*>(modal);
              if (!box) {
                  seen_ << QStringLiteral("not a message box");
                  modal->close();
                  return;
              }
              seen_ << box->text();
              icons_ << box->icon();
              buttons_ << box->standardButtons();
              box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
          })
    {
    }

    const QStringList& Texts() const { return seen_; }
    const QList<QMessageBox::Icon>& Icons() const { return icons_; }
    const QList<QMessageBox::StandardButtons>& Buttons() const { return buttons_; }

private:
    QStringList seen_;
    QList<QMessageBox::Icon> icons_;
    QList<QMessageBox::StandardButtons> buttons_;
    ModalAnswerer answerer_;
};

}  // namespace app::test
