// The program keeps nothing in Qt's pixmap cache: every visit of a screen
// draws controls with colours no control had before, and the cache of the
// Qt the program is built with keeps the name of every picture it was ever
// given for the rest of the session, clear() or not.
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QPushButton>
#include <QtTest>

#include "shell/PixmapCache.h"
#include "support/TestMain.h"

using namespace velmora;

class TestPixmapCache : public QObject {
    Q_OBJECT
private slots:
    void nothingIsFiled();
    void controlsStillDrawn();
};

void TestPixmapCache::nothingIsFiled()
{
    // Before: the cache takes a picture and gives it back.
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    QVERIFY(QPixmapCache::insert(QStringLiteral("velmora before"), picture));
    QPixmap found;
    QVERIFY(QPixmapCache::find(QStringLiteral("velmora before"), &found));

    shell::turnOffPixmapCache();
    QCOMPARE(QPixmapCache::cacheLimit(), 0);
    QVERIFY(!QPixmapCache::insert(QStringLiteral("velmora after"), picture));
    QVERIFY(!QPixmapCache::find(QStringLiteral("velmora after"), &found));
    // What was filed before is let go as well.
    QVERIFY(!QPixmapCache::find(QStringLiteral("velmora before"), &found));
}

void TestPixmapCache::controlsStillDrawn()
{
    // The style draws a button in full without the cache.
    shell::turnOffPixmapCache();
    QPushButton button(QStringLiteral("Update"));
    button.resize(120, 36);
    QPalette p = button.palette();
    p.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button.setPalette(p);
    for (int i = 0; i < 2; ++i) {
        const QImage shot = button.grab().toImage();
        int text = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                text += c.blue() > 100 && c.red() < 60 && c.green() < 60;
            }
        QVERIFY2(text > 10, qPrintable(QString("drawing %1: %2 pixels of text").arg(i + 1).arg(text)));
    }
}

VELMORA_TEST_SUITE(TestPixmapCache)
#include "tst_pixmapcache.moc"
