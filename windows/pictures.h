// The program's pictures, all drawn here: the icon, the 16 x 16 glyphs of the main
// window's buttons (normal and greyed), the About box's signature and the two hidden
// pictures of the Options dialog.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace app::pictures {

QIcon ProgramIcon();
QIcon PrintGlyph();     // a printer
QIcon PreviewGlyph();   // a page under a magnifying glass
QIcon OptionsGlyph();   // coloured shapes and a hand
QIcon AboutGlyph();     // a pointing hand
QIcon PadlockGlyph();   // the second small button
QPixmap Signature();       // 128 x 40, a hand-written signature on white
QPixmap ManWithGlasses();  // 35 x 37
QPixmap BurningLetter();   // 16 x 16

}  // namespace app::pictures
