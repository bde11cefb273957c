#include "windows/pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

namespace app::pictures {
namespace {

// Each picture is drawn on a grid of design units, one unit a pixel at normal size, and
// rendered at whole multiples of that size for high-density screens. Lines of odd width
// lie on half units, so that at every scale they cover whole pixels.
using Drawing = void (*)(QPainter&);

constexpr QSize kGlyphSize(16, 16);
constexpr int kGlyphScales[] = {1, 2, 3, 4};
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int kIconDesign = 32;  // the larger icons are drawn on a 32-unit grid

const QColor kOutline(0x40, 0x40, 0x40);
const QColor kPaper(0xFF, 0xFF, 0xFF);
const QColor kTextLine(0xA0, 0xA0, 0xA0);
const QColor kSkin(0xF6, 0xCD, 0xA4);
const QColor kSkinOutline(0x7A, 0x4E, 0x2C);
const QColor kCalendarRed(0xD0, 0x32, 0x2E);
const QColor kInk(0x1C, 0x2A, 0x7E);

QPen Pen(const QColor& colour, qreal width = 1)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPixmap Render(QSize design, qreal scale, Drawing draw)
{
    QPixmap pixmap(qCeil(design.width() * scale), qCeil(design.height() * scale));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    draw(painter);
    return pixmap;
}

// A picture of `design` units for the densest screen that the program runs on, so that
// a label shows it sharp; its size in device-independent pixels stays `design`.
QPixmap ScreenPicture(QSize design, Drawing draw, const QColor& background = Qt::transparent)
{
    const qreal ratio = qGuiApp ? std::max<qreal>(1, std::ceil(qGuiApp->devicePixelRatio())) : 1;
    QPixmap pixmap(design * ratio);
    pixmap.fill(background);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(ratio, ratio);
        draw(painter);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The disabled form: the same shapes in light greys, as a greyed button shows them.
QPixmap Greyed(const QPixmap& pixmap)
{
    QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 3 / 4);
        }
    }
    return QPixmap::fromImage(image);
}

QIcon Glyph(Drawing draw)
{
    QIcon icon;
    for (const int scale : kGlyphScales) {
        const QPixmap pixmap = Render(kGlyphSize, scale, draw);
        icon.addPixmap(pixmap, QIcon::Normal);
        icon.addPixmap(Greyed(pixmap), QIcon::Disabled);
    }
    return icon;
}

// A printer: the sheet going in at the back, the body with its slot and lamp, the
// printed sheet coming out at the front.
void DrawPrinter(QPainter& p)
{
    p.setPen(Pen(kOutline));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    QLinearGradient body(0, 6, 0, 12);
    body.setColorAt(0, QColor(0xE4, 0xE4, 0xE4));
    body.setColorAt(1, QColor(0x9C, 0x9C, 0x9C));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
    p.setPen(Pen(QColor(0x30, 0x30, 0x30)));
    p.drawLine(QPointF(3.5, 9.5), QPointF(12.5, 9.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0xC4, 0x40));
    p.drawRect(QRectF(12, 7, 1.5, 1));
    p.setPen(Pen(kOutline));
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.setPen(Pen(kTextLine));
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
    p.drawLine(QPointF(6, 13), QPointF(9, 13));
}

// A page of text with a magnifying glass over its lower right part.
void DrawPreview(QPainter& p)
{
    p.setPen(Pen(kOutline));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 0.5, 9, 13));
    p.setPen(Pen(kTextLine));
    for (const qreal y : {3.0, 5.0, 7.0}) p.drawLine(QPointF(3.5, y), QPointF(8.5, y));
    p.drawLine(QPointF(3.5, 9), QPointF(6, 9));
    p.setPen(Pen(QColor(0x6B, 0x44, 0x23), 2.4));
    p.drawLine(QPointF(11.6, 11.6), QPointF(14.6, 14.6));
    p.setPen(Pen(QColor(0x20, 0x20, 0x20), 1.3));
    p.setBrush(QColor(0xB4, 0xDC, 0xFF, 0xC8));
    p.drawEllipse(QPointF(9.5, 9.5), 3.4, 3.4);
    p.setPen(Pen(QColor(0xFF, 0xFF, 0xFF, 0xE0), 0.9));
    p.drawArc(QRectF(7.4, 7.4, 4.2, 4.2), 100 * 16, 70 * 16);
}

// A hand pointing to the right, its index finger out and the others folded, drawn in
// the unit square scaled to `box`.
void DrawHand(QPainter& p, const QRectF& box)
{
    p.save();
    p.translate(box.topLeft());
    p.scale(box.width() / 16, box.height() / 16);
    const qreal outline = 16 / box.width();
    p.setPen(Pen(kSkinOutline, outline));
    p.setBrush(kSkin);
    p.drawRoundedRect(QRectF(7, 4.5, 8.5, 3), 1.5, 1.5);     // the index finger
    p.drawRoundedRect(QRectF(1.5, 4.5, 7.5, 9.5), 2.5, 2.5);  // the back of the hand
    p.drawRoundedRect(QRectF(6.5, 7.5, 4.5, 2.2), 1.1, 1.1);  // three folded fingers
    p.drawRoundedRect(QRectF(6.5, 9.7, 4, 2.2), 1.1, 1.1);
    p.drawRoundedRect(QRectF(6.2, 11.9, 3.4, 2.1), 1, 1);
    QPainterPath thumb;
    thumb.moveTo(3.5, 5);
    thumb.cubicTo(4, 2, 7, 1.6, 8.5, 4.6);
    p.setBrush(Qt::NoBrush);
    p.drawPath(thumb);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3C, 0x6E, 0xC8));
    p.drawRect(QRectF(0, 5, 1.6, 8.5));  // the cuff
    p.restore();
}

void DrawPointingHand(QPainter& p) { DrawHand(p, QRectF(0, 0, 16, 16)); }

// A red ball, a blue block and a yellow cone, with a hand at them.
void DrawOptions(QPainter& p)
{
    p.setPen(Pen(QColor(0x1E, 0x3C, 0x96)));
    p.setBrush(QColor(0x46, 0x82, 0xE6));
    p.drawRect(QRectF(8.5, 0.5, 6, 6));
    p.setPen(Pen(QColor(0x8C, 0x14, 0x14)));
    p.setBrush(QColor(0xE6, 0x32, 0x32));
    p.drawEllipse(QPointF(4.5, 4.5), 3.5, 3.5);
    QPainterPath cone;
    cone.moveTo(4, 7.5);
    cone.lineTo(7.5, 14.5);
    cone.lineTo(0.5, 14.5);
    cone.closeSubpath();
    p.setPen(Pen(QColor(0x96, 0x6E, 0x00)));
    p.setBrush(QColor(0xF5, 0xC8, 0x1E));
    p.drawPath(cone);
    DrawHand(p, QRectF(6.5, 6.5, 9.5, 9.5));
}

// A brass padlock, shut.
void DrawPadlock(QPainter& p)
{
    QPainterPath shackle;
    shackle.moveTo(4.5, 8);
    shackle.lineTo(4.5, 5);
    shackle.arcTo(QRectF(4.5, 1.5, 7, 7), 180, -180);
    shackle.lineTo(11.5, 8);
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(QColor(0x50, 0x50, 0x50), 2.6));
    p.drawPath(shackle);
    p.setPen(Pen(QColor(0xC8, 0xC8, 0xC8), 1.0));
    p.drawPath(shackle);
    QLinearGradient brass(0, 7, 0, 15);
    brass.setColorAt(0, QColor(0xFA, 0xD8, 0x5A));
    brass.setColorAt(1, QColor(0xC0, 0x84, 0x10));
    p.setPen(Pen(QColor(0x7A, 0x52, 0x00)));
    p.setBrush(brass);
    p.drawRoundedRect(QRectF(2.5, 7.5, 11, 7.5), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3A, 0x28, 0x00));
    p.drawEllipse(QPointF(8, 10.3), 1.2, 1.2);
    p.drawRect(QRectF(7.4, 10.5, 1.2, 2.5));
}

// The program's icon, a calendar page with a red top, for the smallest size: day dots
// too small for a grid of squares.
void DrawSmallCalendar(QPainter& p)
{
    p.setPen(Pen(kOutline));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 2.5, 13, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(kCalendarRed);
    p.drawRect(QRectF(2, 3, 12, 3.5));
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            p.setBrush(column == 4 ? kCalendarRed : QColor(0x70, 0x70, 0x70));
            p.drawRect(QRectF(3 + 2 * column, 8 + 2 * row, 1, 1));
        }
    }
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawRect(QRectF(4, 1, 1, 3));
    p.drawRect(QRectF(11, 1, 1, 3));
}

// The same page on a 32-unit grid: binder rings, a red top and a month of day squares
// with the Sundays in red.
void DrawCalendar(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 0x30));
    p.drawRoundedRect(QRectF(4, 6, 26, 25), 2, 2);  // the shadow
    p.setPen(Pen(kOutline));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(2.5, 4.5, 26, 25), 2, 2);
    QPainterPath top;
    top.addRoundedRect(QRectF(3, 5, 25, 7), 1.5, 1.5);
    top.addRect(QRectF(3, 9, 25, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(kCalendarRed);
    p.drawPath(top.simplified());
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 7; ++column) {
            if (row == 4 && column > 2) break;
            p.setBrush(column == 6 ? kCalendarRed : QColor(0x88, 0x88, 0x88));
            p.drawRect(QRectF(5 + 3.3 * column, 14 + 3 * row, 2, 2));
        }
    }
    p.setBrush(QColor(0x30, 0x30, 0x30));
    for (const qreal x : {8.0, 21.0}) p.drawRoundedRect(QRectF(x, 2, 2, 6), 1, 1);
}

// A name written in one go, ending in the flourish that underlines it: a big D, a run of
// small loops, a V, two more loops.
void DrawSignature(QPainter& p)
{
    // "First try in PainBrush": a hard-edged brush, as that program painted.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);

    QPainterPath d;
    d.moveTo(15, 9);
    d.cubicTo(14, 17, 12, 25, 9, 31);
    d.cubicTo(33, 34, 36, 9, 10, 8);
    d.cubicTo(4, 8, 3, 13, 7, 14);
    p.drawPath(d);

    // Small loops, as a fast hand writes "ag" and "ok": a curtate cycloid.
    const auto loops = [&](QPointF start, int count, qreal step, qreal height, qreal slant) {
        QPainterPath path;
        path.moveTo(start);
        const int steps = count * 24;
        for (int i = 1; i <= steps; ++i) {
            const qreal t = static_cast<qreal>(i) / 24 * 2 * M_PI;
            const qreal x = start.x() + step * t / (2 * M_PI) - 0.55 * step * std::sin(t);
            const qreal y = start.y() - height * (1 - std::cos(t)) / 2;
            path.lineTo(x - slant * (start.y() - y), y);
        }
        return path;
    };
    p.drawPath(loops(QPointF(25, 30), 2, 8, 9, -0.25));
    QPainterPath tail;
    tail.moveTo(41, 30);
    tail.cubicTo(42, 36, 38, 40, 36, 36);
    p.drawPath(tail);

    QPainterPath v;
    v.moveTo(52, 10);
    v.cubicTo(55, 18, 58, 26, 60, 31);
    v.cubicTo(63, 22, 68, 12, 76, 8);
    p.drawPath(v);
    p.drawPath(loops(QPointF(70, 30), 2, 9, 10, -0.25));

    QPainterPath flourish;
    flourish.moveTo(88, 30);
    flourish.cubicTo(96, 24, 104, 18, 100, 16);
    flourish.cubicTo(96, 15, 95, 33, 112, 31);
    flourish.cubicTo(126, 29, 60, 40, 14, 36);
    p.drawPath(flourish);
    p.drawPoint(QPointF(47, 30));
}

// A caricature of the author: a round head with a fringe of hair, big round glasses,
// a large nose and a grin, over a collar and tie.
void DrawMan(QPainter& p)
{
    QPainterPath shirt;
    shirt.moveTo(5, 37);
    shirt.cubicTo(7, 33, 11, 31, 17.5, 31);
    shirt.cubicTo(24, 31, 28, 33, 30, 37);
    shirt.closeSubpath();
    p.setPen(Pen(QColor(0x1E, 0x3C, 0x78)));
    p.setBrush(QColor(0x46, 0x78, 0xC8));
    p.drawPath(shirt);
    QPainterPath tie;
    tie.moveTo(16, 31);
    tie.lineTo(19, 31);
    tie.lineTo(18.5, 37);
    tie.lineTo(16.5, 37);
    tie.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x1E, 0x1E));
    p.drawPath(tie);

    p.setPen(Pen(kSkinOutline));
    p.setBrush(kSkin);
    p.drawEllipse(QRectF(3.5, 15, 4, 7));   // the ears
    p.drawEllipse(QRectF(27.5, 15, 4, 7));
    p.drawEllipse(QRectF(6.5, 3.5, 22, 28));

    QPainterPath hair;
    hair.moveTo(6.8, 15);
    hair.cubicTo(5, 3, 30, 1, 28.2, 15);
    hair.lineTo(26.5, 10);
    hair.lineTo(24, 12);
    hair.lineTo(21.5, 8.5);
    hair.lineTo(18.5, 11);
    hair.lineTo(15.5, 8);
    hair.lineTo(12.5, 11);
    hair.lineTo(10, 9);
    hair.lineTo(8.5, 12);
    hair.closeSubpath();
    p.setPen(Pen(QColor(0x2E, 0x1C, 0x10)));
    p.setBrush(QColor(0x5A, 0x38, 0x20));
    p.drawPath(hair);

    // Eyebrows raised in surprise, above the rims.
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(QColor(0x3A, 0x24, 0x14), 1.2));
    p.drawArc(QRectF(9, 11.5, 7, 4), 30 * 16, 120 * 16);
    p.drawArc(QRectF(19, 11.5, 7, 4), 30 * 16, 120 * 16);

    p.setPen(Pen(QColor(0x10, 0x10, 0x10), 1.4));
    p.setBrush(QColor(0xDC, 0xF0, 0xFF, 0xB4));
    p.drawEllipse(QPointF(12.5, 19), 4.3, 4.3);
    p.drawEllipse(QPointF(22.5, 19), 4.3, 4.3);
    p.drawLine(QPointF(16.8, 18.3), QPointF(18.2, 18.3));
    p.drawLine(QPointF(8.2, 18.3), QPointF(6.8, 17.5));
    p.drawLine(QPointF(26.8, 18.3), QPointF(28.2, 17.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x10, 0x10, 0x10));
    p.drawEllipse(QPointF(13.2, 19.6), 1.1, 1.1);
    p.drawEllipse(QPointF(21.8, 19.6), 1.1, 1.1);

    QPainterPath nose;
    nose.moveTo(17.5, 20.5);
    nose.cubicTo(19, 22, 21.5, 24.5, 20, 26);
    nose.cubicTo(19, 27, 17, 26.5, 16, 25.5);
    p.setPen(Pen(kSkinOutline));
    p.setBrush(QColor(0xF0, 0xB8, 0x90));
    p.drawPath(nose);

    QPainterPath grin;
    grin.moveTo(13, 27.8);
    grin.quadTo(17.5, 30.8, 22, 27.8);
    p.setPen(Pen(QColor(0x6E, 0x2A, 0x1E), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(grin);
}

// A sealed letter whose upper right corner is burning.
void DrawBurningLetter(QPainter& p)
{
    p.setPen(Pen(kOutline));
    p.setBrush(QColor(0xFF, 0xFC, 0xF0));
    p.drawRect(QRectF(0.5, 6.5, 12, 8));
    p.setBrush(Qt::NoBrush);
    QPainterPath flap;
    flap.moveTo(0.5, 6.5);
    flap.lineTo(6.5, 11);
    flap.lineTo(12.5, 6.5);
    p.drawPath(flap);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xC8, 0x1E, 0x28));
    p.drawEllipse(QPointF(6.5, 11), 1.3, 1.3);  // the seal

    QPainterPath flames;
    flames.moveTo(7.5, 8);
    flames.cubicTo(6.5, 5, 8.5, 4.5, 8.5, 2);
    flames.cubicTo(10, 3.5, 10.5, 4.5, 10.5, 5.5);
    flames.cubicTo(11, 3.5, 11.5, 1.5, 13, 0);
    flames.cubicTo(13.5, 2.5, 16, 4.5, 15.5, 7.5);
    flames.cubicTo(15.5, 9.5, 14.5, 11, 13.5, 11.5);
    flames.lineTo(12.5, 8);
    flames.closeSubpath();
    QLinearGradient fire(0, 12, 0, 0);
    fire.setColorAt(0, QColor(0xE6, 0x3C, 0x00));
    fire.setColorAt(1, QColor(0xFF, 0x9C, 0x00));
    p.setBrush(fire);
    p.drawPath(flames);
    QPainterPath core;
    core.moveTo(10, 8);
    core.cubicTo(9.5, 6.5, 11, 5.5, 11.5, 4);
    core.cubicTo(12.5, 5.5, 14.5, 6.5, 13.5, 9.5);
    core.closeSubpath();
    p.setBrush(QColor(0xFF, 0xE6, 0x3C));
    p.drawPath(core);
}

}  // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : kIconSizes) {
        if (size == kGlyphSize.width()) {
            icon.addPixmap(Render(kGlyphSize, 1, DrawSmallCalendar));
        } else {
            const qreal scale = static_cast<qreal>(size) / kIconDesign;
            icon.addPixmap(Render(QSize(kIconDesign, kIconDesign), scale, DrawCalendar));
        }
    }
    return icon;
}

QIcon PrintGlyph() { return Glyph(DrawPrinter); }
QIcon PreviewGlyph() { return Glyph(DrawPreview); }
QIcon OptionsGlyph() { return Glyph(DrawOptions); }
QIcon AboutGlyph() { return Glyph(DrawPointingHand); }
QIcon PadlockGlyph() { return Glyph(DrawPadlock); }

QPixmap Signature() { return ScreenPicture(QSize(128, 40), DrawSignature, Qt::white); }
QPixmap ManWithGlasses() { return ScreenPicture(QSize(35, 37), DrawMan); }
QPixmap BurningLetter() { return ScreenPicture(QSize(16, 16), DrawBurningLetter); }

}  // namespace app::pictures
