// A window opened over a screen: where it is placed, the screen disabled
// while it is open and enabled again however it closes, and the window
// closing with the screen beneath it.
#include <QPointer>
#include <QScreen>
#include <QtTest>

#include "shell/ModCommon.h"
#include "shell/OverScreenWindow.h"
#include "support/TestMain.h"

using velmora::shell::OverScreenWindow;
namespace modCommon = velmora::shell::modCommon;

namespace {

// The window is given the screen beneath but, as the checks show, is not parented to it; the
// default size is 300 x 200.
OverScreenWindow* makeWindow(QWidget* over, const QSize& size = QSize(300, 200))
{
    auto* w = new OverScreenWindow(over);
    w->resize(size);
    return w;
}

}  // namespace

class TestOverScreen : public QObject {
    Q_OBJECT
private slots:
    void screenIsDisabledWhileOpen_data();
    void screenIsDisabledWhileOpen();
    void centredOnTheWorkingArea();
    void placedAtAnOffset_data();
    void placedAtAnOffset();
    void closesWithTheScreenBeneath();
    void opensWithoutAScreen();
};

void TestOverScreen::screenIsDisabledWhileOpen_data()
{
    QTest::addColumn<bool>("current");
    QTest::newRow("the current screen") << true;
    QTest::newRow("a window that is not the current screen") << false;
}

void TestOverScreen::screenIsDisabledWhileOpen()
{
    QFETCH(bool, current);
    QWidget screen;
    screen.show();
    // Rows with and without the screen as current form show the disabling does not depend on it.
    modCommon::CurrentForm() = current ? &screen : nullptr;

    QPointer<OverScreenWindow> w = makeWindow(&screen);
    QCOMPARE(w->screenBeneath(), &screen);
    QVERIFY(!w->parentWidget());
    // WA_DeleteOnClose makes close() delete the window later from the event loop, so the QPointer
    // turns null.
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    w->showOverScreen();
    QVERIFY(w->isVisible());
    QVERIFY(!screen.isEnabled());
    QVERIFY(w->isEnabled());
    w->close();
    QVERIFY(screen.isEnabled());
    // QTRY_VERIFY processes events until the deferred deletion has happened or its timeout passes.
    QTRY_VERIFY(w.isNull());
    // Cleared so no later test finds a pointer to this destroyed local screen.
    modCommon::CurrentForm() = nullptr;
}

void TestOverScreen::centredOnTheWorkingArea()
{
    QWidget screen;
    screen.show();
    QPointer<OverScreenWindow> w = makeWindow(&screen);
    w->showOverScreen();
    // availableGeometry is the screen area minus task bars and docks.
    const QRect area = screen.screen()->availableGeometry();
    QCOMPARE(w->geometry().center(), area.center());
    w->close();
}

void TestOverScreen::placedAtAnOffset_data()
{
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("where");  // "offset", "right and bottom edges", "top left"
    QTest::newRow("fits") << QPoint(50, 3) << QSize(300, 200) << "offset";
    // A far offset pushes the window back so its right and bottom edges meet the area's; QRect's
    // bottomRight is inclusive, hence the added (1, 1): for an area 1920 x 1040 at (0, 0), (1919,
    // 1039) - (300, 200) + (1, 1) gives (1620, 840).
    QTest::newRow("sticks out to the right and below") << QPoint(100000, 100000) << QSize(300, 200)
                                                       << "right and bottom edges";
    // Too large to fit, the window goes to the area's top left.
    QTest::newRow("larger than the area") << QPoint(50, 3) << QSize(100000, 100000) << "top left";
}

void TestOverScreen::placedAtAnOffset()
{
    QFETCH(QPoint, offset);
    QFETCH(QSize, size);
    QFETCH(QString, where);

    QWidget screen;
    screen.show();
    QPointer<OverScreenWindow> w = makeWindow(&screen, size);
    w->showOverScreen(offset);
    const QRect area = screen.screen()->availableGeometry();
    if (where == "offset")
        QCOMPARE(w->pos(), area.topLeft() + offset);
    else if (where == "right and bottom edges")
        QCOMPARE(w->pos(), area.bottomRight() - QPoint(w->width(), w->height()) + QPoint(1, 1));
    else
        QCOMPARE(w->pos(), area.topLeft());
    QVERIFY(!screen.isEnabled());
    w->close();
    QVERIFY(screen.isEnabled());
}

void TestOverScreen::closesWithTheScreenBeneath()
{
    // On the heap so it can be deleted while the window is still open.
    auto* screen = new QWidget;
    screen->show();
    QPointer<OverScreenWindow> w = makeWindow(screen);
    w->showOverScreen();
    delete screen;
    // The window may already be gone, or only hidden, when delete returns.
    QVERIFY(!w || !w->isVisible());
    QTRY_VERIFY(w.isNull());
}

void TestOverScreen::opensWithoutAScreen()
{
    // Without a screen beneath there is nothing to disable, yet the window still shows.
    QPointer<OverScreenWindow> w = makeWindow(nullptr);
    w->showOverScreen(QPoint(50, 3));
    QVERIFY(w->isVisible());
    QVERIFY(!w->screenBeneath());
    w->close();
    QTRY_VERIFY(w.isNull());
}

VELMORA_TEST_SUITE(TestOverScreen)
#include "tst_overscreen.moc"
