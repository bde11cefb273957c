// The splash window of start-up: the program's name and credit while the windows are made.
#pragma once

#include <QWidget>

namespace app {

// The credit line that the splash window and the About box show.
extern const char* const kCreditText;

class TSplashForm : public QWidget {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget* parent = nullptr);
};

}  // namespace app
