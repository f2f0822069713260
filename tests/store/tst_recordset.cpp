// Record sets and transactions: reading, adding, changing and deleting rows
// with every value bound, whatever it holds.
#include <QtTest>

#include "store/RecordSet.h"
#include "store/Transaction.h"
#include "support/TestDatabase.h"

using velmora::store::RecordSet;
using velmora::store::StoreResult;
using velmora::store::Transaction;
using velmora::test::TestDatabase;

class TestRecordSet : public QObject {
    Q_OBJECT
private slots:
    void snapshotWalksInOrder();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void updateChangesOnlyItsRow();
    void nullTextIsStoredEmpty();
    void failedUpdateWritesNothingAndCanBeRetried();
    void deleteRemovesTheRow();
    void setsSurviveReopening();
    void transactionRollsBackUnlessCommitted();
};

void TestRecordSet::snapshotWalksInOrder()
{
    TestDatabase t;
    for (const QString l : {"Central", "Atlantic", "Pacific"})
        QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES (?)", {l}));
    RecordSet rs = RecordSet::snapshot(t.db(), "SELECT * FROM tbLeague ORDER BY League");
    QCOMPARE(rs.recordCount(), 3);
    QStringList seen;
    for (; !rs.eof(); rs.moveNext())
        seen << rs.text("league");  // column names ignore case
    QCOMPARE(seen, QStringList({"Atlantic", "Central", "Pacific"}));
    rs.moveFirst();
    QCOMPARE(rs.text("League"), QString("Atlantic"));
    QVERIFY(rs.size("League") > 0);
    // An empty text column reads as the empty text.
    QCOMPARE(rs.value("City"), QVariant(QString("")));
}

void TestRecordSet::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("apostrophe") << "O'Brien's League";
    QTest::newRow("sql text") << "x'; DROP TABLE tbLeague; --";
    QTest::newRow("quote and percent") << "\"100%\" _League_";
    QTest::newRow("tilde and dash") << "Tri-County ~ League";
    QTest::newRow("trailing blank") << "Lee, Ann ";
    QTest::newRow("accents") << "Liga Mexicana de Béisbol";
}

void TestRecordSet::valuesRoundTrip()
{
    QFETCH(QString, name);
    TestDatabase t;
    RecordSet add = RecordSet::newRow(t.db(), "tbLeague");
    add.setValue("League", name);
    add.setValue("Notes", QString(2048, 'n'));
    QVERIFY(add.update().ok());

    RecordSet found = RecordSet::dynaset(t.db(), "tbLeague", "WHERE League = ?", {name});
    QCOMPARE(found.recordCount(), 1);
    QCOMPARE(found.text("League"), name);
    QCOMPARE(found.text("Notes").size(), 2048);
    QCOMPARE(t.count("SELECT count(*) FROM sqlite_master WHERE name = 'tbLeague'"), 1);
}

void TestRecordSet::updateChangesOnlyItsRow()
{
    TestDatabase t;
    for (const QString l : {"A", "B"})
        QVERIFY(t.exec("INSERT INTO tbLeague (League, City) VALUES (?, 'Old')", {l}));
    RecordSet rs = RecordSet::dynaset(t.db(), "tbLeague", "WHERE League = ?", {"B"});
    rs.edit();
    rs.setValue("City", "New");
    rs.setValue("League", "B2");
    QCOMPARE(rs.text("City"), QString("New"));
    QVERIFY(rs.update().ok());
    QCOMPARE(t.text("SELECT City FROM tbLeague WHERE League = 'A'"), QString("Old"));
    QCOMPARE(t.text("SELECT City FROM tbLeague WHERE League = 'B2'"), QString("New"));
    QCOMPARE(rs.text("League"), QString("B2"));
}

void TestRecordSet::nullTextIsStoredEmpty()
{
    TestDatabase t;
    RecordSet add = RecordSet::newRow(t.db(), "tbLeague");
    add.setValue("League", "A");
    add.setValue("State", QString());  // a list with nothing chosen
    QVERIFY(add.update().ok());
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague WHERE State = ''"), 1);
}

void TestRecordSet::failedUpdateWritesNothingAndCanBeRetried()
{
    TestDatabase t;
    for (const QString l : {"A", "B"})
        QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES (?)", {l}));
    RecordSet rs = RecordSet::dynaset(t.db(), "tbLeague", "WHERE League = ?", {"B"});
    rs.edit();
    rs.setValue("League", "A");  // onto an existing key
    rs.setValue("City", "Somewhere");
    const StoreResult r = rs.update();
    QCOMPARE(r.kind, StoreResult::Kind::Constraint);
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague WHERE City = 'Somewhere'"), 0);
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague WHERE League = 'B'"), 1);

    const int size = rs.size("League");
    rs.edit();
    rs.setValue("League", QString(size + 1, 'z'));  // longer than its column
    QCOMPARE(rs.update().kind, StoreResult::Kind::Constraint);

    rs.edit();
    rs.setValue("League", "C");
    QVERIFY(rs.update().ok());
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague WHERE League = 'C'"), 1);
}

void TestRecordSet::deleteRemovesTheRow()
{
    TestDatabase t;
    for (const QString l : {"A", "B"})
        QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES (?)", {l}));
    RecordSet rs = RecordSet::dynaset(t.db(), "tbLeague", "WHERE League = ?", {"A"});
    QVERIFY(rs.deleteCurrent().ok());
    QCOMPARE(t.text("SELECT group_concat(League) FROM tbLeague"), QString("B"));
    QVERIFY(!rs.deleteCurrent().ok());  // nothing left to delete
}

void TestRecordSet::setsSurviveReopening()
{
    TestDatabase t;
    QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES ('A')"));
    RecordSet rs = RecordSet::dynaset(t.db(), "tbLeague", "WHERE League = 'A'");
    QVERIFY(t.db().reopen().ok());
    QCOMPARE(t.count("PRAGMA foreign_keys"), 1);
    QCOMPARE(rs.text("League"), QString("A"));
    rs.edit();
    rs.setValue("City", "Reopened");
    QVERIFY(rs.update().ok());
    QCOMPARE(t.text("SELECT City FROM tbLeague"), QString("Reopened"));
}

void TestRecordSet::transactionRollsBackUnlessCommitted()
{
    TestDatabase t;
    {
        Transaction tx(t.db());
        QVERIFY(tx.begun().ok());
        QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES ('Gone')"));
    }
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 0);
    {
        Transaction tx(t.db());
        QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES ('Kept')"));
        QVERIFY(tx.commit().ok());
    }
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 1);
}

QTEST_GUILESS_MAIN(TestRecordSet)
#include "tst_recordset.moc"
