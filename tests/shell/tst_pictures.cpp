// The title picture laid out for the window it fills: its texts whole and
// inside the picture, the ball clear of the title, at every window size.
#include <QImage>
#include <QtTest>

#include "shell/Pictures.h"
#include "support/TestMain.h"

using velmora::shell::baseballPicture;
using velmora::shell::numberedBallPicture;
using velmora::shell::titleLayout;
using velmora::shell::titlePicture;

namespace {

// The sky ends a little above the middle; the infield lies below it.
constexpr double kHorizon = 0.55;

bool isTitleYellow(QRgb c)
{
    return qRed(c) >= 200 && qGreen(c) >= 150 && qBlue(c) <= 110;
}

bool isTextWhite(QRgb c)
{
    return qRed(c) >= 230 && qGreen(c) >= 230 && qBlue(c) >= 230;
}

// The dark blue of a ball's number.
bool isNumberInk(QRgb c)
{
    return qBlue(c) >= 60 && qRed(c) <= 90 && qGreen(c) <= 110 && qAlpha(c) >= 200;
}

bool isSeamRed(QRgb c)
{
    return qRed(c) >= 150 && qGreen(c) <= 90 && qBlue(c) <= 90;
}

// The box of the pixels of the picture above the horizon that pass the test.
QRect boxOf(const QImage& img, bool (*test)(QRgb), const QRect& within = {})
{
    const QRect area = within.isNull() ? QRect(0, 0, img.width(), int(img.height() * kHorizon)) : within;
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(img.pixel(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

// The window sizes every test runs at.
void addSizes()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280 x 1024") << QSize(1280, 1024);
    QTest::newRow("800 x 600") << QSize(800, 600);
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("640 x 480") << QSize(640, 480);
    QTest::newRow("portrait 768 x 1024") << QSize(768, 1024);
}

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void numberedBallsShowTheirNumber_data();
    void numberedBallsShowTheirNumber();
    void numberedBallsDiffer();
    void textStaysInsideThePicture_data() { addSizes(); }
    void textStaysInsideThePicture();
    void ballKeepsClearOfTheTitle_data() { addSizes(); }
    void ballKeepsClearOfTheTitle();
    void layoutFitsTheWindow_data() { addSizes(); }
    void layoutFitsTheWindow();
};

void TestPictures::textStaysInsideThePicture()
{
    QFETCH(QSize, size);
    const QImage img = titlePicture(size).toImage();
    QCOMPARE(img.size(), size);
    // No letter of the title or the line under it, and no part of the ball,
    // in the outer columns of the sky: nothing is cut at an edge.
    const int edge = std::max(2, size.width() / 100);
    const int sky = int(size.height() * kHorizon);
    for (bool (*test)(QRgb) : {isTitleYellow, isTextWhite}) {
        QCOMPARE(boxOf(img, test, QRect(0, 0, edge, sky)), QRect());
        QCOMPARE(boxOf(img, test, QRect(size.width() - edge, 0, edge, sky)), QRect());
    }
    // Both texts are there.
    QVERIFY(!boxOf(img, isTitleYellow).isNull());
    QVERIFY(!boxOf(img, isTextWhite).isNull());
}

void TestPictures::ballKeepsClearOfTheTitle()
{
    QFETCH(QSize, size);
    const QImage img = titlePicture(size).toImage();
    // The ball's red seams mark where it is; no letter of the title lies
    // within their box.
    const QRect seams = boxOf(img, isSeamRed);
    QVERIFY(!seams.isNull());
    QCOMPARE(boxOf(img, isTitleYellow, seams), QRect());
    const QRect title = boxOf(img, isTitleYellow);
    QVERIFY(!title.intersects(seams));
}

void TestPictures::layoutFitsTheWindow()
{
    QFETCH(QSize, size);
    const auto t = titleLayout(size);
    const QRectF inside = QRectF(QPointF(0, 0), QSizeF(size)).adjusted(t.margin, 0, -t.margin, 0);
    QVERIFY(t.margin >= size.width() / 100.0);
    QVERIFY(inside.contains(t.titleInk));
    QVERIFY(inside.contains(t.subtitleInk));
    QVERIFY(QRectF(QPointF(0, 0), QSizeF(size)).contains(t.ball));
    QVERIFY(!t.ball.intersects(t.titleInk));
    QVERIFY(t.subtitleInk.top() > t.titleInk.bottom());
    QVERIFY(t.subtitleInk.bottom() < size.height() * kHorizon);
    // Readable sizes: the title stays large (it fills much of a narrow
    // window's width), the line under it at least as high as a small menu
    // text.
    QVERIFY(t.titleInk.height() >= size.height() / 12.0 || t.titleInk.width() >= size.width() * 0.4);
    QVERIFY(t.subtitleFont.pixelSize() >= 12);

    // The picture draws what the layout says: the white letters of the line
    // under the title fill its box from end to end, and the yellow ones the
    // title's.
    const QImage img = titlePicture(size).toImage();
    const QRect subtitleBand = t.subtitleInk.toAlignedRect().adjusted(-2, -2, 2, 2);
    const QRect white = boxOf(img, isTextWhite, QRect(0, subtitleBand.top(), size.width(), subtitleBand.height()));
    QVERIFY(!white.isNull());
    QVERIFY2(std::abs(white.left() - t.subtitleInk.left()) <= 3 && std::abs(white.right() - t.subtitleInk.right()) <= 3,
             qPrintable(QStringLiteral("drawn %1..%2, laid out %3..%4")
                            .arg(white.left()).arg(white.right())
                            .arg(t.subtitleInk.left()).arg(t.subtitleInk.right())));
    const QRect yellow = boxOf(img, isTitleYellow);
    QVERIFY(t.titleInk.adjusted(-3, -3, 3, 3).contains(QRectF(yellow)));
    QVERIFY(yellow.width() >= t.titleInk.width() * 0.9);
}

void TestPictures::numberedBallsShowTheirNumber_data()
{
    QTest::addColumn<int>("diameter");
    QTest::newRow("28") << 28;
    QTest::newRow("40") << 40;
    QTest::newRow("16") << 16;
}

void TestPictures::numberedBallsShowTheirNumber()
{
    // The number sits in the middle of the ball, well inside it, large
    // enough to read.
    QFETCH(int, diameter);
    for (int n = 0; n <= 9; ++n) {
        const QImage img = numberedBallPicture(n, diameter).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(img.size(), QSize(diameter, diameter));
        const QRect ink = boxOf(img, isNumberInk, img.rect());
        QVERIFY2(!ink.isNull(), qPrintable(QString::number(n)));
        QVERIFY(ink.height() >= diameter * 0.3);
        QVERIFY(QRect(2, 2, diameter - 4, diameter - 4).contains(ink));
        QVERIFY(qAbs(ink.center().x() - diameter / 2) <= diameter / 6 + 1);
        QVERIFY(qAbs(ink.center().y() - diameter / 2) <= diameter / 6 + 1);
    }
}

void TestPictures::numberedBallsDiffer()
{
    QList<QImage> seen;
    for (int n = 0; n <= 9; ++n) {
        const QImage img = numberedBallPicture(n, 28).toImage();
        QVERIFY(!seen.contains(img));
        seen << img;
    }
    // Outside 0 to 9 the ball carries no number.
    QCOMPARE(numberedBallPicture(10, 28).toImage(), baseballPicture(28).toImage());
    QCOMPARE(numberedBallPicture(-1, 28).toImage(), baseballPicture(28).toImage());
    QVERIFY(seen.first() != baseballPicture(28).toImage());
}

VELMORA_TEST_SUITE(TestPictures)
#include "tst_pictures.moc"
