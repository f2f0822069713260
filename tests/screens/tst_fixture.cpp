// The screen fixture itself: a test that asks for a control the screen
// lacks fails, and goes on to its end instead of crashing.
#include <QtTest>

#include "screens/LeagueScreen.h"
#include "shell/ModCommon.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using test::ScreenFixture;

class TestFixture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void missingControlFailsTheTest_data();
    void missingControlFailsTheTest();
    void missingScreenFailsTheTest();
};

void TestFixture::initTestCase()
{
    shell::modCommon::registerScreen(shell::kLeagues, [] { return new screens::LeagueScreen; });
}

void TestFixture::missingControlFailsTheTest_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text box") << "edit";
    QTest::newRow("drop-down list") << "combo";
    QTest::newRow("any control") << "widget";
}

void TestFixture::missingControlFailsTheTest()
{
    QFETCH(QString, kind);
    ScreenFixture f;
    f.go(shell::kLeagues);
    QVERIFY(f.edit("txtLeague") != nullptr);

    QEXPECT_FAIL("", "the fixture fails the test for a control the screen lacks", Continue);
    QWidget* missing = kind == "edit"    ? static_cast<QWidget*>(f.edit("txtNoSuchBox"))
                       : kind == "combo" ? static_cast<QWidget*>(f.combo("cboNoSuchList"))
                                         : f.find("imgNoSuchImage");
    // The test goes on with a stand-in that belongs to no screen: driving
    // it neither crashes nor reaches the screen.
    QVERIFY(missing != nullptr);
    QVERIFY(!f.screen()->isAncestorOf(missing));
    f.type(missing, "x");
    QCOMPARE(f.buttons(), QString("0000"));
    QVERIFY(!f.screen()->RecordChanged);
}

void TestFixture::missingScreenFailsTheTest()
{
    ScreenFixture f;  // no screen shown
    QEXPECT_FAIL("", "the fixture fails the test when no screen is shown", Continue);
    QLineEdit* box = f.edit("txtLeague");
    QVERIFY(box != nullptr);
    QEXPECT_FAIL("", "no screen, no buttons", Continue);
    QPushButton* add = f.button(0);
    QVERIFY(add != nullptr);
}

VELMORA_TEST_SUITE(TestFixture)
#include "tst_fixture.moc"
