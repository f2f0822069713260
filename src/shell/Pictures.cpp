/*
 * Draws the program's pictures with QPainter onto pixmaps, at whatever size the caller asks for.
 * Three private helpers draw a ball, a bat and a diamond inside a given rectangle, and the public
 * functions put them on transparent or painted pixmaps. The title picture and titleLayout agree
 * because titlePicture draws from the TitleLayout it asks for. titleLayout shrinks the title and
 * subtitle fonts one pixel at a time until each text fits the width less the margins.
 */
#include "shell/Pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace velmora::shell {

namespace {

// Every length is a fraction of r, so the ball looks the same at any size. The pen widths never
// drop below one pixel.
void drawBaseball(QPainter& p, const QRectF& r)
{
    // The gradient's centre sits a fifth of the size up and left of the middle, which puts the
    // white highlight at the top left.
    QRadialGradient g(r.center() - QPointF(r.width() / 5, r.height() / 5), r.width() * 0.7);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(215, 210, 200));
    p.setPen(QPen(QColor(120, 120, 120), qMax(1.0, r.width() / 40)));
    p.setBrush(g);
    p.drawEllipse(r);
    // The two seams, with their stitches.
    p.setPen(QPen(QColor(200, 30, 30), qMax(1.0, r.width() / 28)));
    p.setBrush(Qt::NoBrush);
    const qreal w = r.width();
    // Each seam is an arc of a circle 0.8 of the ball wide that lies mostly outside the ball. The
    // left circle spans x from left − 0.55w to left + 0.25w, so only its right edge bulges into
    // the ball.
    QRectF left(r.left() - w * 0.55, r.top() + w * 0.1, w * 0.8, w * 0.8);
    QRectF right(r.right() - w * 0.25, r.top() + w * 0.1, w * 0.8, w * 0.8);
    // Angles are in sixteenths of a degree. From −55° with a span of 110° is the right-hand side
    // of the left circle, and from 125° with the same span is the left-hand side of the right
    // circle.
    p.drawArc(left, -55 * 16, 110 * 16);
    p.drawArc(right, 125 * 16, 110 * 16);
}

void drawBat(QPainter& p, const QRectF& r)
{
    QPainterPath bat;
    // A four-cornered outline from lower left to upper right: narrow at the handle end, wider
    // toward the barrel.
    bat.moveTo(r.left() + r.width() * 0.15, r.bottom() - r.height() * 0.1);
    bat.lineTo(r.left() + r.width() * 0.22, r.bottom() - r.height() * 0.05);
    bat.lineTo(r.right() - r.width() * 0.05, r.top() + r.height() * 0.22);
    bat.lineTo(r.right() - r.width() * 0.2, r.top() + r.height() * 0.08);
    bat.closeSubpath();
    p.setPen(QPen(QColor(90, 50, 20), 1));
    p.setBrush(QColor(196, 140, 80));
    p.drawPath(bat);
}

void drawDiamond(QPainter& p, const QRectF& r)
{
    QPolygonF d;
    // The corners are the midpoints of the rectangle's sides, so a square rectangle gives a square
    // turned 45°.
    d << QPointF(r.center().x(), r.top()) << QPointF(r.right(), r.center().y())
      << QPointF(r.center().x(), r.bottom()) << QPointF(r.left(), r.center().y());
    p.setPen(QPen(Qt::white, qMax(1.0, r.width() / 20)));
    p.setBrush(QColor(40, 140, 60));
    p.drawPolygon(d);
    p.setBrush(Qt::white);
    const qreal b = r.width() / 8;
    // Each base is a white square an eighth of the width wide, centred on a corner of the diamond.
    for (const QPointF& c : d)
        p.drawRect(QRectF(c.x() - b / 2, c.y() - b / 2, b, b));
}

}  // namespace

QPixmap baseballPicture(int diameter)
{
    QPixmap pm(diameter, diameter);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel on each side, so the outline pen is not cut off at the pixmap's edge.
    drawBaseball(p, QRectF(1, 1, diameter - 2, diameter - 2));
    return pm;
}

QPixmap numberedBallPicture(int number, int diameter)
{
    QPixmap pm = baseballPicture(diameter);
    // Only a single figure fits on the patch. Any other number gets the plain ball back.
    if (number < 0 || number > 9)
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The figure in dark blue on a white patch between the seams, large
    // enough to be read at a glance.
    const QRectF ball(1, 1, diameter - 2, diameter - 2);
    // The white patch is 56% of the ball across and centred, so it covers the middle between the
    // two seams.
    const qreal patch = ball.width() * 0.56;
    const QRectF face(ball.center().x() - patch / 2, ball.center().y() - patch / 2, patch, patch);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawEllipse(face);
    QFont f;
    f.setBold(true);
    // The digit's pixel size is 60% of the whole diameter, at least 6. A 30-pixel ball gives 18.
    f.setPixelSize(qMax(6, int(diameter * 0.6)));
    p.setFont(f);
    p.setPen(QColor(10, 30, 110));
    p.drawText(ball, Qt::AlignCenter, QString::number(number));
    return pm;
}

QPixmap navigationPicture(int index)
{
    // A fixed 40-pixel square. The shapes below use coordinates within it, and r leaves a 3-pixel
    // border.
    const int s = 40;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(3, 3, s - 6, s - 6);
    // An index outside 0 to 8 falls to default and returns a fully transparent pixmap.
    switch (index) {
    case 0:  // leagues: a pennant
    {
        QPolygonF flag;
        flag << QPointF(6, 6) << QPointF(36, 16) << QPointF(6, 26);
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(QColor(220, 40, 40));
        p.drawPolygon(flag);
        p.setPen(QPen(QColor(200, 200, 200), 3));
        p.drawLine(QPointF(6, 4), QPointF(6, 37));
        break;
    }
    case 1: drawBaseball(p, r); drawBat(p, r); break;
    case 2: drawDiamond(p, r); break;
    case 3:  // rosters: a cap
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 30, 30));
        p.drawChord(QRectF(6, 8, 28, 30), 0, 180 * 16);
        p.setBrush(QColor(150, 20, 20));
        p.drawRect(QRectF(4, 22, 34, 4));
        break;
    case 4:  // schedules: a calendar page
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6, 6, 28, 28));
        p.setBrush(QColor(220, 40, 40));
        p.drawRect(QRectF(6, 6, 28, 8));
        // Four columns of three rows of 3-pixel dots, 6 apart across and 5 down, stand for the
        // days.
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                p.fillRect(QRectF(9 + x * 6, 17 + y * 5, 3, 3), Qt::darkGray);
        break;
    case 5:  // results: a scoreboard
        p.setPen(QPen(Qt::white, 1));
        p.setBrush(QColor(20, 90, 40));
        p.drawRect(QRectF(4, 8, 32, 24));
        p.setPen(Qt::yellow);
        {
            QFont f;
            f.setPixelSize(11);
            f.setBold(true);
            p.setFont(f);
        }
        p.drawText(QRectF(4, 8, 32, 24), Qt::AlignCenter, QStringLiteral("5-3"));
        break;
    case 6: drawBat(p, r); break;
    case 7: drawBaseball(p, r); break;
    case 8:  // fielding: a glove
        p.setPen(QPen(QColor(90, 50, 20), 1));
        p.setBrush(QColor(170, 110, 50));
        p.drawEllipse(QRectF(7, 10, 26, 26));
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(8 + i * 6, 3, 6, 16), 3, 3);
        break;
    default: break;
    }
    return pm;
}

QPixmap splashPicture(const QSize& size)
{
    QPixmap pm(size);
    pm.fill(Qt::white);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The ball is half the smaller side. On 480x320 it is 160 wide, at x = 160 and y = 40, and the
    // name's font is 32 pixels.
    const int d = qMin(size.width(), size.height()) / 2;
    drawBaseball(p, QRectF((size.width() - d) / 2.0, size.height() / 8.0, d, d));
    QFont f(QStringLiteral("Book Antiqua"));
    f.setPixelSize(qMax(12, size.height() / 10));
    f.setItalic(true);
    p.setFont(f);
    p.setPen(QColor(20, 40, 120));
    p.drawText(QRectF(0, size.height() * 0.7, size.width(), size.height() * 0.15),
               Qt::AlignCenter, QStringLiteral("Velmora Software"));
    return pm;
}

// The fonts, points and boxes are in pixmap coordinates. titlePicture draws from them, so any
// change here moves what it draws.
TitleLayout titleLayout(const QSize& size)
{
    TitleLayout t;
    t.title = QStringLiteral("Velmora");
    t.subtitle = QStringLiteral("Leagues, schedules and statistics for baseball and softball");
    const qreal w = size.width(), h = size.height();
    t.margin = qMax<qreal>(4, w * 0.04);

    // The title, centred, in the upper part of the sky, as large as a sixth
    // of the height allows; the ball beside it on the right, as high as the
    // letters, with a gap of a quarter of its size. Both must fit inside the
    // margins.
    t.titleFont = QFont(QStringLiteral("Book Antiqua"));
    t.titleFont.setBold(true);
    QRectF ink;
    qreal ball = 0, gap = 0;
    // Starts at a sixth of the height, at least 8, and shrinks until half the ink width plus gap
    // and ball fits in half the width less the margin. On a 640-wide picture the margin is 25.6,
    // so that limit is 294.4. At 8 pixels it stops, fitting or not.
    for (int px = qMax(8, int(h / 6));; --px) {
        t.titleFont.setPixelSize(px);
        ink = QFontMetricsF(t.titleFont).tightBoundingRect(t.title);
        ball = ink.height();
        gap = ball / 4;
        if (ink.width() / 2 + gap + ball <= w / 2 - t.margin || px <= 8)
            break;
    }
    const qreal titleTop = h * 0.12;
    // tightBoundingRect is measured from the baseline origin, so its top is negative. Subtracting
    // ink.left() and ink.top() puts the ink's top-left corner at the centred x and at titleTop.
    t.titleBaseline = QPointF((w - ink.width()) / 2 - ink.left(), titleTop - ink.top());
    t.titleInk = ink.translated(t.titleBaseline);
    // The ball rises 30% of its size above the ink, but never above half the margin from the top
    // edge.
    t.ball = QRectF(t.titleInk.right() + gap, qMax(t.margin / 2, t.titleInk.top() - ball * 0.3), ball, ball);

    // The line under it, as large as a 22nd of the height allows within
    // the margins.
    t.subtitleFont = QFont(QStringLiteral("Book Antiqua"));
    QRectF sub;
    for (int px = qMax(6, int(h / 22));; --px) {
        t.subtitleFont.setPixelSize(px);
        sub = QFontMetricsF(t.subtitleFont).tightBoundingRect(t.subtitle);
        // The same shrinking as for the title, from a 22nd of the height down to a floor of 6
        // pixels, with the whole width less both margins as the limit.
        if (sub.width() <= w - 2 * t.margin || px <= 6)
            break;
    }
    const qreal subtitleTop = t.titleInk.bottom() + h * 0.06;
    t.subtitleBaseline = QPointF((w - sub.width()) / 2 - sub.left(), subtitleTop - sub.top());
    t.subtitleInk = sub.translated(t.subtitleBaseline);
    return t;
}

QPixmap titlePicture(const QSize& size)
{
    QPixmap pm(size);
    // The pixmap is not filled first: the gradient fill below covers every pixel.
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(10, 20, 70));
    // Stops at 0.55 and 0.56 make an almost sharp horizon between blue sky and green grass.
    sky.setColorAt(0.55, QColor(30, 60, 140));
    sky.setColorAt(0.56, QColor(30, 110, 45));
    sky.setColorAt(1, QColor(15, 70, 25));
    p.fillRect(pm.rect(), sky);
    const qreal w = size.width(), h = size.height();
    // The infield, seen from behind home plate.
    QPolygonF infield;
    infield << QPointF(w / 2, h * 0.58) << QPointF(w * 0.8, h * 0.75) << QPointF(w / 2, h * 0.95)
            << QPointF(w * 0.2, h * 0.75);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(QColor(170, 120, 70));
    p.drawPolygon(infield);
    p.setBrush(Qt::white);
    // The bases are 12-pixel squares on the infield's corners, a fixed size whatever the picture's
    // size.
    for (const QPointF& c : infield)
        p.drawRect(QRectF(c.x() - 6, c.y() - 6, 12, 12));
    const TitleLayout t = titleLayout(size);
    drawBaseball(p, t.ball);
    p.setFont(t.titleFont);
    p.setPen(QColor(255, 220, 0));
    p.drawText(t.titleBaseline, t.title);
    p.setFont(t.subtitleFont);
    p.setPen(Qt::white);
    p.drawText(t.subtitleBaseline, t.subtitle);
    return pm;
}

}  // namespace velmora::shell
