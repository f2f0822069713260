#pragma once

#include <QFont>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

namespace velmora::shell {

// The program's own pictures, drawn when needed.
QPixmap navigationPicture(int index);   // one per navigation entry
QPixmap splashPicture(const QSize& size);
QPixmap titlePicture(const QSize& size);

// Where the title picture puts its parts for a picture of the size: each
// text with its font, the point its base line starts at and the box its ink
// fills, and the ball beside the title. The texts shrink until they fit the
// width with a margin; the ball never touches the title.
struct TitleLayout {
    QString title;
    QFont titleFont;
    QPointF titleBaseline;
    QRectF titleInk;
    QString subtitle;
    QFont subtitleFont;
    QPointF subtitleBaseline;
    QRectF subtitleInk;
    QRectF ball;
    qreal margin = 0;  // the room kept free at the left and right edges
};
TitleLayout titleLayout(const QSize& size);
QPixmap baseballPicture(int diameter);
// A baseball with a number (0 to 9) on it, for the statistics screens' number
// images that are dragged onto a figure; a number outside 0 to 9 gives the
// plain ball.
QPixmap numberedBallPicture(int number, int diameter);

}  // namespace velmora::shell
