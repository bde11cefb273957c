// What the program's small windows share: their fonts, given in pixels as the windows
// were designed, and their place in the middle of the screen.
#pragma once

#include <QFont>

class QWidget;

namespace app {

// "Arial" and "Times New Roman" at a size in pixels (the height of the em), so that a
// window laid out in pixels keeps its proportions on any screen; fontconfig gives their
// metric-compatible Liberation fonts.
QFont ArialFont(int pixels, bool bold = false);
QFont TimesFont(int pixels);

// Moves the top-level `window` to the middle of the available area of its screen.
void CentreOnScreen(QWidget* window);

// Centres `window` on its screen each time it is shown, so that it opens in the middle
// of whatever screen it is on then.
void KeepCentredOnScreen(QWidget* window);

}  // namespace app
