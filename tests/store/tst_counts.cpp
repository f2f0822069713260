// Stored counts read as numbers, and innings pitched as whole innings and
// thirds with every three thirds carried into an inning.
#include <QtTest>

#include "store/Counts.h"
#include "support/TestMain.h"

using velmora::store::countValue;
using velmora::store::InningsPitched;

// Each _data slot fills a table of rows, and the slot of the same name without _data then runs
// once per row, fetching the columns by name.
class TestCounts : public QObject {
    Q_OBJECT
private slots:
    void countValues_data();
    void countValues();
    void inningsFromOuts_data();
    void inningsFromOuts();
    void inningsCarried_data();
    void inningsCarried();
};

void TestCounts::countValues_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("value");
    QTest::newRow("two digits") << QVariant(QStringLiteral("07")) << 7;
    QTest::newRow("the largest list entry") << QVariant(QStringLiteral("75")) << 75;
    QTest::newRow("zero") << QVariant(QStringLiteral("00")) << 0;
    // Blanks around the digits are accepted, but a stray letter makes the whole text read as 0
    // rather than failing, as the "1x" row shows.
    QTest::newRow("blanks around") << QVariant(QStringLiteral(" 12 ")) << 12;
    QTest::newRow("empty text") << QVariant(QString()) << 0;
    QTest::newRow("not a number") << QVariant(QStringLiteral("1x")) << 0;
    // Empty text and an empty variant both read as 0, the same as a stored zero.
    QTest::newRow("null") << QVariant() << 0;
    // A value that is already a number passes through, and a boolean reads as 1 or 0.
    QTest::newRow("a number") << QVariant(qlonglong(41)) << 41;
    QTest::newRow("yes") << QVariant(true) << 1;
    QTest::newRow("no") << QVariant(false) << 0;
}

void TestCounts::countValues()
{
    QFETCH(QVariant, stored);
    QFETCH(int, value);
    QCOMPARE(countValue(stored), value);
}

void TestCounts::inningsFromOuts_data()
{
    // The columns are qint64 so that the season row, at four billion outs, fits beyond the range
    // of int.
    QTest::addColumn<qint64>("outs");
    QTest::addColumn<qint64>("whole");
    QTest::addColumn<qint64>("thirds");
    QTest::newRow("none") << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("one out") << qint64(1) << qint64(0) << qint64(1);
    QTest::newRow("a whole inning") << qint64(3) << qint64(1) << qint64(0);
    // 28 outs is 9 × 3 + 1, so 9 whole innings and 1 third.
    QTest::newRow("nine and a third") << qint64(28) << qint64(9) << qint64(1);
    QTest::newRow("six and two thirds") << qint64(20) << qint64(6) << qint64(2);
    // 4000000000 = 3 × 1333333333 + 1, which checks that the division is done in 64 bits.
    QTest::newRow("a season") << qint64(4000000000) << qint64(1333333333) << qint64(1);
}

void TestCounts::inningsFromOuts()
{
    QFETCH(qint64, outs);
    QFETCH(qint64, whole);
    QFETCH(qint64, thirds);
    const InningsPitched ip = InningsPitched::fromOuts(outs);
    QCOMPARE(ip.whole, whole);
    QCOMPARE(ip.thirds, thirds);
    // outs() must give back the outs the value was built from, as whole × 3 + thirds, for example
    // 6 × 3 + 2 = 20.
    QCOMPARE(ip.outs(), outs);
}

void TestCounts::inningsCarried_data()
{
    QTest::addColumn<qint64>("wholeSum");
    QTest::addColumn<qint64>("thirdsSum");
    QTest::addColumn<qint64>("whole");
    QTest::addColumn<qint64>("thirds");
    // 5 and 2 thirds plus 3 and 2 thirds.
    QTest::newRow("two pitchers, a third carried") << qint64(8) << qint64(4) << qint64(9) << qint64(1);
    // Six thirds carry exactly two innings and leave no third.
    QTest::newRow("one pitcher, six and two thirds") << qint64(6) << qint64(2) << qint64(6) << qint64(2);
    // 7 thirds are 2 innings and 1 third, so 4 + 2 = 6 whole and 1 third.
    QTest::newRow("three relievers of two thirds") << qint64(0) << qint64(6) << qint64(2) << qint64(0);
    QTest::newRow("thirds make two innings and one") << qint64(4) << qint64(7) << qint64(6) << qint64(1);
    QTest::newRow("whole innings only") << qint64(9) << qint64(0) << qint64(9) << qint64(0);
}

void TestCounts::inningsCarried()
{
    QFETCH(qint64, wholeSum);
    QFETCH(qint64, thirdsSum);
    QFETCH(qint64, whole);
    QFETCH(qint64, thirds);
    // The braced initializer is wrapped in parentheses because its comma would otherwise split the
    // QCOMPARE macro's arguments.
    QCOMPARE(InningsPitched::carried(wholeSum, thirdsSum), (InningsPitched{whole, thirds}));
}

VELMORA_TEST_SUITE_GUILESS(TestCounts)
#include "tst_counts.moc"
