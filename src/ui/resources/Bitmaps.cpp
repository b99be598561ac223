/*
 * Paints the program's numbered bitmaps in code with QPainter instead of reading them from files.
 * loadBitmap clamps the device pixel ratio and chooses a painter by number. Every painter starts
 * from canvas, which sizes the pixmap in device pixels and sets its ratio, so all drawing happens
 * in logical coordinates. Glossy squares serve the tabs and the button frame, and at 16 pixels
 * with a mark drawn on top they make the yes and no pictures. Arrow heads build the splitter and
 * grow/shrink faces. The title picture is painted in layers, each one drawn over the last.
 */
#include "resources/Bitmaps.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>

namespace {

// A canvas of w x h logical pixels holding w x h x scale device pixels, so a picture drawn
// in logical coordinates stays sharp on a scaled screen.
QPixmap canvas(int w, int h, qreal scale, const QColor& fill = Qt::transparent) {
    // QSize times a real rounds each side, so at scale 1.5 a 20 x 20 canvas holds 30 x 30 device
    // pixels.
    QPixmap pixmap(QSize(w, h) * scale);
    // With the ratio set, the painter works in logical units: drawing up to (20, 20) covers all 30
    // x 30 device pixels.
    pixmap.setDevicePixelRatio(scale);
    // A new pixmap's pixels are undefined, so it is filled first; the transparent default keeps
    // the corners outside the drawn shapes see-through.
    pixmap.fill(fill);
    return pixmap;
}

// A rounded square with a light top, a darker body and a shine band: the look of the tabs
// and of the button frames.
// Drawn on a 20 x 20 grid and shrunk to side x side.
QPixmap glossySquare(const QColor& light, const QColor& body, const QColor& edge, qreal scale,
                     int side = 20) {
    QPixmap pixmap = canvas(side, side, scale);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The code below is laid out on a 20-unit grid, and scaling by side / 20 (0.8 for the 16-pixel
    // pictures) shrinks it without changing any coordinate.
    p.scale(side / 20.0, side / 20.0);
    // The half-pixel inset puts the 1-wide pen on whole pixels inside the canvas instead of
    // straddling its edge.
    const QRectF box(0.5, 0.5, 19, 19);
    QLinearGradient fill(0, 0, 0, 20);
    fill.setColorAt(0.0, light);
    // The close stops at 0.45 and 0.55 put a sharp step from the lighter body to the plain body
    // across the middle.
    fill.setColorAt(0.45, body.lighter(115));
    fill.setColorAt(0.55, body);
    fill.setColorAt(1.0, body.darker(125));
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 5, 5);
    // The gradient runs from y 1 to 9, matching the shine band drawn below, so it fades from
    // near-opaque white at the band's top to faint at its bottom.
    QLinearGradient shine(0, 1, 0, 9);
    shine.setColorAt(0.0, QColor(255, 255, 255, 190));
    shine.setColorAt(1.0, QColor(255, 255, 255, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawRoundedRect(QRectF(2.5, 1.5, 15, 8), 3.5, 3.5);
    return pixmap;
}

// The completion pop-up's 16 x 16 pictures: a light tick on green ("take this word") and a
// light cross on orange ("close").
QPixmap markedSquare(bool tick, qreal scale) {
    // Passing 16 as the side makes these pictures 16 x 16; the marks below use 16-unit coordinates
    // because this painter is not scaled.
    QPixmap pixmap = tick ? glossySquare(QColor(200, 250, 190), QColor(40, 160, 60),
                                         QColor(20, 100, 30), scale, 16)
                          : glossySquare(QColor(255, 226, 180), QColor(240, 120, 24),
                                         QColor(150, 70, 10), scale, 16);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 240), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (tick) {
        p.drawPolyline(QPolygonF({{4, 8.5}, {7, 11.5}, {12, 4.5}}));
    } else {
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    }
    return pixmap;
}

// A filled arrow head with its tip at `tip`, pointing along (dx, dy).
void arrowHead(QPainter& p, QPointF tip, qreal dx, qreal dy, qreal size) {
    // For size to be the arrow's length, (dx, dy) must have unit length. side is that direction
    // turned a quarter turn, so the base is 1.4 x size wide. Example: tip (3.5, 10), direction
    // (-1, 0), size 4 gives back (7.5, 10), side (0, -2.8), and base corners (7.5, 7.2) and (7.5,
    // 12.8).
    const QPointF back = tip - QPointF(dx, dy) * size;
    const QPointF side(-dy * size * 0.7, dx * size * 0.7);
    p.drawPolygon(QPolygonF({tip, back + side, back - side}));
}

// A short vertical bar in the middle with an arrow pointing out to each side, in the given colour
// (black normally, yellow while pressed).
QPixmap splitterFace(const QColor& colour, qreal scale) {
    QPixmap pixmap = canvas(20, 20, scale);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRect(QRectF(9, 4, 2, 12));
    arrowHead(p, QPointF(3.5, 10), -1, 0, 4);
    arrowHead(p, QPointF(16.5, 10), 1, 0, 4);
    return pixmap;
}

// Four diagonal arrows, pointing away from the centre or towards it.
QPixmap fourArrows(bool outwards, const QColor& colour, qreal scale) {
    QPixmap pixmap = canvas(20, 20, scale);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // sqrt(0.5) is about 0.707, so (±d, ±d) is a unit diagonal and each arrow head stays 4 long.
    const qreal d = std::sqrt(0.5);
    for (int sx : {-1, 1}) {
        for (int sy : {-1, 1}) {
            // For sx = sy = 1 the shaft runs from (12.5, 12.5) to (16.5, 16.5).
            const QPointF inner(10 + sx * 2.5, 10 + sy * 2.5);
            const QPointF outer(10 + sx * 6.5, 10 + sy * 6.5);
            // The pen is set again on each pass because the previous arrow head switched it off.
            p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(inner, outer);
            p.setPen(Qt::NoPen);
            p.setBrush(colour);
            // Outward tips sit 1.2 per axis beyond the shaft's outer end. Inward tips sit 1.2 per
            // axis inside its inner end, pointing at the centre.
            if (outwards)
                arrowHead(p, outer + QPointF(sx, sy) * 1.2, sx * d, sy * d, 4);
            else
                arrowHead(p, inner - QPointF(sx, sy) * 1.2, -sx * d, -sy * d, 4);
        }
    }
    return pixmap;
}

void paintEveningSky(QPainter& p, const QRectF& area) {
    // The gradient stops at 62% of the height: at 151 high that is about y 94. Below that point
    // the last colour continues, until the sea covers it from the horizon down.
    QLinearGradient sky(0, 0, 0, area.height() * 0.62);
    sky.setColorAt(0.0, QColor(22, 18, 64));
    sky.setColorAt(0.45, QColor(96, 38, 110));
    sky.setColorAt(0.8, QColor(214, 92, 74));
    sky.setColorAt(1.0, QColor(252, 176, 84));
    p.fillRect(area, sky);
    // a few early stars in the dark top of the sky
    p.setPen(QColor(255, 255, 230, 200));
    const QPointF stars[] = {{14, 8},   {57, 17}, {101, 6}, {143, 12},
                             {181, 22}, {226, 9}, {205, 4}, {33, 27}};
    for (const QPointF& s : stars)
        p.drawPoint(s);
}

void paintSunAndSea(QPainter& p, qreal horizon) {
    // The glow fades to alpha 0 at radius 46, the same radius as the disc it fills, so the disc
    // has no visible rim.
    QRadialGradient glow(QPointF(168, horizon), 46);
    glow.setColorAt(0.0, QColor(255, 236, 150, 230));
    glow.setColorAt(0.35, QColor(255, 190, 90, 140));
    glow.setColorAt(1.0, QColor(255, 150, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(168, horizon), 46, 46);
    p.setBrush(QColor(255, 226, 130));
    // The sun is centred 2 below the horizon. The sea, filled next, covers its lower half, so the
    // order of these two steps matters.
    p.drawEllipse(QPointF(168, horizon + 2), 13, 13);

    QLinearGradient sea(0, horizon, 0, 151);
    sea.setColorAt(0.0, QColor(120, 62, 96));
    sea.setColorAt(1.0, QColor(16, 20, 52));
    p.fillRect(QRectF(0, horizon, 240, 151 - horizon), sea);
    // the sun's path on the water
    for (int i = 0; i < 7; ++i) {
        // There are seven streaks 5.5 apart, each 2.4 narrower and 20 less opaque than the one
        // before. The first is 28 wide at alpha 170; the seventh is 13.6 wide at alpha 50.
        const qreal y = horizon + 4 + i * 5.5;
        const qreal half = 14 - i * 1.2;
        p.fillRect(QRectF(168 - half, y, half * 2, 1.5), QColor(255, 210, 120, 170 - i * 20));
    }
}

void paintHills(QPainter& p, qreal horizon) {
    QPainterPath far;
    far.moveTo(0, horizon);
    far.cubicTo(30, horizon - 26, 70, horizon - 12, 96, horizon - 20);
    // Closing the path joins (150, horizon) back to (0, horizon), so the far hills fill only above
    // the horizon.
    far.cubicTo(118, horizon - 27, 132, horizon - 6, 150, horizon);
    far.closeSubpath();
    p.fillPath(far, QColor(70, 34, 78));

    QPainterPath near;
    near.moveTo(0, 151);
    near.lineTo(0, horizon + 18);
    near.cubicTo(20, horizon + 6, 44, horizon + 14, 70, horizon + 26);
    // The path ends at the bottom edge, (116, 151), and closing it runs back along the bottom to
    // (0, 151).
    near.cubicTo(90, horizon + 36, 110, horizon + 52, 116, 151);
    near.closeSubpath();
    p.fillPath(near, QColor(18, 14, 36));
}

// Kelp fronds swaying up from the dark shore.
void paintKelp(QPainter& p) {
    p.setPen(QPen(QColor(24, 52, 44), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const qreal roots[] = {12, 30, 48, 214, 230};
    for (int i = 0; i < 5; ++i) {
        const qreal x = roots[i];
        // Odd-numbered fronds stop 10 lower (106 instead of 96) and lean 4 left instead of 5
        // right.
        const qreal top = 96 + (i % 2) * 10;
        QPainterPath frond;
        frond.moveTo(x, 151);
        frond.cubicTo(x - 8, 135, x + 9, 118, x + (i % 2 ? -4 : 5), top);
        p.drawPath(frond);
    }
}

void paintTitle(QPainter& p) {
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(54);
    font.setBold(true);
    font.setItalic(true);
    QPainterPath name;
    name.addText(0, 0, font, QStringLiteral("Kelpy"));
    const QRectF bounds = name.boundingRect();
    // The path's box is centred on (120, 50), which centres the word on the 240-wide canvas
    // whatever width the chosen font gives it.
    name.translate(120 - bounds.center().x(), 50 - bounds.center().y());

    p.setRenderHint(QPainter::Antialiasing);
    // The shadow, offset by (3, 3), is filled before the outlined word so the word covers it.
    p.fillPath(name.translated(3, 3), QColor(0, 0, 0, 120));
    QLinearGradient gold(0, 24, 0, 78);
    gold.setColorAt(0.0, QColor(255, 250, 200));
    gold.setColorAt(0.5, QColor(255, 204, 64));
    gold.setColorAt(1.0, QColor(214, 110, 30));
    p.setPen(QPen(QColor(72, 20, 40), 2));
    p.setBrush(gold);
    p.drawPath(name);
    // a thin underline flourish
    QPainterPath swash;
    swash.moveTo(52, 82);
    swash.cubicTo(100, 74, 150, 90, 192, 78);
    p.setPen(QPen(QColor(255, 214, 110, 220), 2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(swash);
}

QPixmap titlePicture(qreal scale) {
    // The canvas is filled with opaque black because the scene covers the whole area.
    QPixmap pixmap = canvas(240, 151, scale, Qt::black);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal horizon = 96;
    // Each step paints over the ones before: sky, then sun and sea below the horizon, then hills,
    // kelp and the title on top.
    paintEveningSky(p, QRectF(0, 0, 240, 151));
    paintSunAndSea(p, horizon);
    paintHills(p, horizon);
    paintKelp(p);
    paintTitle(p);
    return pixmap;
}

} // namespace

QPixmap loadBitmap(int id, qreal scale) {
    // The ratio is clamped to 1..8, which bounds the pixel count: the title at 8 is 1920 x 1208
    // device pixels.
    scale = qBound(1.0, scale, 8.0);
    switch (id) {
    case BmpYes:
        return markedSquare(true, scale);
    case BmpNo:
        return markedSquare(false, scale);
    case BmpTitle:
        return titlePicture(scale);
    case BmpTabCurrent:
        return glossySquare(QColor(255, 255, 210), QColor(250, 208, 40), QColor(170, 130, 10),
                            scale);
    case BmpButtonFrame:
        return glossySquare(QColor(255, 226, 180), QColor(244, 128, 24), QColor(150, 70, 10),
                            scale);
    case BmpTabOther:
        return glossySquare(QColor(250, 250, 250), QColor(196, 196, 196), QColor(120, 120, 120),
                            scale);
    case BmpSplitter:
        return splitterFace(Qt::black, scale);
    case BmpSplitterDown:
        return splitterFace(QColor(255, 230, 0), scale);
    case BmpGrow:
        return fourArrows(true, Qt::black, scale);
    case BmpGrowDown:
        return fourArrows(true, QColor(255, 230, 0), scale);
    case BmpShrink:
        return fourArrows(false, Qt::black, scale);
    case BmpShrinkDown:
        return fourArrows(false, QColor(255, 230, 0), scale);
    default:
        // Any number not listed gives a null pixmap.
        return {};
    }
}
