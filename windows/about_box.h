// The About box: the program's name and credit, a note to the user and a signature.
#pragma once

#include <QDialog>

namespace app {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};

}  // namespace app
