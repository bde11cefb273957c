// The postcard that opens when the main window's date becomes 6 December 1969.
#pragma once

#include <QDialog>

namespace app {

class TPostcardForm : public QDialog {
    Q_OBJECT
public:
    explicit TPostcardForm(QWidget* parent = nullptr);
};

}  // namespace app
