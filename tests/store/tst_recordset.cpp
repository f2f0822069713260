// Record sets and transactions: reading, adding, changing and deleting rows
// with every value bound, whatever it holds.
#include <QtTest>

#include "store/RecordSet.h"
#include "store/Transaction.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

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
    void writingAColumnTheSetLacksFails();
    void failedReadIsTheSetsStatus();
    void deleteRemovesTheRow();
    void setsSurviveReopening();
    void transactionRollsBackUnlessCommitted();
};

void TestRecordSet::snapshotWalksInOrder()
{
    TestDatabase t;
    // The leagues go in out of order, so the walk below can come out sorted only through the
    // query's ORDER BY.
    for (const QString l : {"Central", "Atlantic", "Pacific"})
        QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES (?)", {l}));
    // A snapshot is opened from full SQL text. A dynaset, used below, takes a table name and a
    // WHERE clause with its bound values.
    RecordSet rs = RecordSet::snapshot(t.db(), "SELECT * FROM tbLeague ORDER BY League");
    QCOMPARE(rs.recordCount(), 3);
    QStringList seen;
    for (; !rs.eof(); rs.moveNext())
        seen << rs.text("league");  // column names ignore case
    QCOMPARE(seen, QStringList({"Atlantic", "Central", "Pacific"}));
    // moveFirst returns to the first row after eof was reached, so a set can be walked more than
    // once.
    rs.moveFirst();
    QCOMPARE(rs.text("League"), QString("Atlantic"));
    // size reports the column's declared width, which later tests use to build a value one
    // character too long.
    QVERIFY(rs.size("League") > 0);
    // An empty text column reads as the empty text.
    QCOMPARE(rs.value("City"), QVariant(QString("")));
}

void TestRecordSet::valuesRoundTrip_data()
{
    // Each row is one value that would misbehave if it were pasted into SQL text: quotes, a
    // statement, LIKE wildcards, a trailing blank, or characters outside ASCII.
    QTest::addColumn<QString>("name");
    QTest::newRow("apostrophe") << "O'Brien's League";
    // With its quote and semicolon, this would end the statement and drop the table if spliced in.
    // Bound, it is only a name.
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
    // A neighbouring row whose City must still be Dayton after every write below.
    QVERIFY(t.exec("INSERT INTO tbLeague (League, City) VALUES ('Neighbour', 'Dayton')"));
    // The whole schema as one string. On the server it lists every column of the public tables
    // with its type; on the file it is the CREATE text of every table and index in sqlite_master.
    // Any table dropped or altered by the value would change it.
    const QString schema =
        velmora::test::onServer()
            ? "SELECT string_agg(table_name || '.' || column_name || ' ' || data_type, ';' "
              "ORDER BY table_name, ordinal_position) FROM information_schema.columns "
              "WHERE table_schema = 'public'"
            : "SELECT group_concat(sql, ';') FROM sqlite_master";
    const QString schemaBefore = t.text(schema);
    RecordSet add = RecordSet::newRow(t.db(), "tbLeague");
    add.setValue("League", name);
    add.setValue("City", name);
    // 2048 characters is the most a Notes column must hold, so the longest text rides along with
    // each odd name.
    add.setValue("Notes", QString(2048, 'n'));
    QVERIFY(add.update().ok());

    // Found by the value itself, bound into the WHERE clause.
    RecordSet found = RecordSet::dynaset(t.db(), "tbLeague", "WHERE League = ?", {name});
    // One row, not zero or two: the bound value matched itself exactly, quotes and wildcards
    // included.
    QCOMPARE(found.recordCount(), 1);
    QCOMPARE(found.text("League"), name);
    QCOMPARE(found.text("City"), name);
    QCOMPARE(found.text("Notes").size(), 2048);
    // Whatever the value held, it changed nothing else: the other row and
    // every table and index of the file are as they were.
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 2);
    QCOMPARE(t.text("SELECT City FROM tbLeague WHERE League = 'Neighbour'"), QString("Dayton"));
    QCOMPARE(t.text(schema), schemaBefore);

    // Changed through the set as well.
    found.edit();
    // Doubling the name makes a new value that still carries all its odd characters into an
    // UPDATE.
    found.setValue("Notes", name + name);
    QVERIFY(found.update().ok());
    QCOMPARE(t.text("SELECT Notes FROM tbLeague WHERE League = ?", {name}), name + name);
    QCOMPARE(t.text("SELECT City FROM tbLeague WHERE League = 'Neighbour'"), QString("Dayton"));
}

void TestRecordSet::updateChangesOnlyItsRow()
{
    TestDatabase t;
    for (const QString l : {"A", "B"})
        QVERIFY(t.exec("INSERT INTO tbLeague (League, City) VALUES (?, 'Old')", {l}));
    // Only B is read into the set. A is the row that must not change.
    RecordSet rs = RecordSet::dynaset(t.db(), "tbLeague", "WHERE League = ?", {"B"});
    rs.edit();
    rs.setValue("City", "New");
    // The key itself changes in the same edit, so the update must reach row B even though its new
    // values no longer name it.
    rs.setValue("League", "B2");
    // The set shows the new value before update writes it.
    QCOMPARE(rs.text("City"), QString("New"));
    QVERIFY(rs.update().ok());
    QCOMPARE(t.text("SELECT City FROM tbLeague WHERE League = 'A'"), QString("Old"));
    QCOMPARE(t.text("SELECT City FROM tbLeague WHERE League = 'B2'"), QString("New"));
    // After the update, the set holds the changed key, not the one it was read with.
    QCOMPARE(rs.text("League"), QString("B2"));
}

void TestRecordSet::nullTextIsStoredEmpty()
{
    TestDatabase t;
    RecordSet add = RecordSet::newRow(t.db(), "tbLeague");
    add.setValue("League", "A");
    // A null QString must be stored as the empty text rather than NULL, so the count on State = ''
    // finds it.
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
    // League A already exists, so this edit breaks the primary key.
    rs.setValue("League", "A");  // onto an existing key
    rs.setValue("City", "Somewhere");
    const StoreResult r = rs.update();
    QCOMPARE(r.kind, StoreResult::Kind::Constraint);
    // Neither column of the refused edit reached the file: City is not written, and B keeps its
    // key.
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague WHERE City = 'Somewhere'"), 0);
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague WHERE League = 'B'"), 1);

    // The width comes from the set. For example, a width of 30 gives a 31-character value below,
    // and the message must then name League, 30 and 31.
    const int size = rs.size("League");
    rs.edit();
    rs.setValue("League", QString(size + 1, 'z'));  // longer than its column
    const StoreResult tooLong = rs.update();
    // Refused as too long, naming the column and its size, not as a clash.
    QCOMPARE(tooLong.kind, StoreResult::Kind::TooLong);
    QVERIFY2(tooLong.message.contains("League") && tooLong.message.contains(QString::number(size))
                 && tooLong.message.contains(QString::number(size + 1)),
             qPrintable(tooLong.message));
    // No row of z's was written by the refused update.
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague WHERE League LIKE 'zz%'"), 0);

    // After two refusals, the same set still takes a fresh edit and writes it.
    rs.edit();
    rs.setValue("League", "C");
    QVERIFY(rs.update().ok());
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague WHERE League = 'C'"), 1);
}

void TestRecordSet::writingAColumnTheSetLacksFails()
{
    TestDatabase t;
    RecordSet add = RecordSet::newRow(t.db(), "tbLeague");
    add.setValue("League", "A");
    // tbLeague has no column of this name, so the update must fail and name it.
    add.setValue("Comissioner", "Somebody");  // no such column
    const StoreResult r = add.update();
    QVERIFY(!r.ok());
    QVERIFY2(r.message.contains("Comissioner"), qPrintable(r.message));
    // The whole row is refused, League included.
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 0);

    // A new try without the column goes through.
    add.addNew();
    add.setValue("League", "A");
    QVERIFY(add.update().ok());
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 1);

    RecordSet rs = RecordSet::dynaset(t.db(), "tbLeague", "WHERE League = ?", {"A"});
    rs.edit();
    rs.setValue("City", "Dayton");
    // A valid column beside an unknown one. The count below shows that the valid City is not
    // written either.
    rs.setValue("Citty", "Dayton");
    QVERIFY(!rs.update().ok());
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague WHERE City = 'Dayton'"), 0);
}

void TestRecordSet::failedReadIsTheSetsStatus()
{
    TestDatabase t;
    RecordSet good = RecordSet::snapshot(t.db(), "SELECT * FROM tbLeague");
    QVERIFY(good.status().ok());
    // A dynaset on a table that does not exist. The set is still made, and the failure is kept as
    // its status.
    RecordSet bad = RecordSet::dynaset(t.db(), "tbNoSuchTable");
    QVERIFY(!bad.status().ok());
    QVERIFY2(bad.status().message.contains("tbNoSuchTable", Qt::CaseInsensitive),
             qPrintable(bad.status().message));
    // A failed read holds no rows.
    QCOMPARE(bad.recordCount(), 0);
    // Writing through a set whose read failed fails with that read.
    bad.addNew();
    bad.setValue("League", "A");
    // The update returns the read's own message rather than a new one.
    QCOMPARE(bad.update().message, bad.status().message);
}

void TestRecordSet::deleteRemovesTheRow()
{
    TestDatabase t;
    for (const QString l : {"A", "B"})
        QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES (?)", {l}));
    RecordSet rs = RecordSet::dynaset(t.db(), "tbLeague", "WHERE League = ?", {"A"});
    // The set was read with only A's row, so the current row is A.
    QVERIFY(rs.deleteCurrent().ok());
    QCOMPARE(t.texts("SELECT League FROM tbLeague"), QStringList{"B"});
    QVERIFY(!rs.deleteCurrent().ok());  // nothing left to delete
}

void TestRecordSet::setsSurviveReopening()
{
    TestDatabase t;
    QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES ('A')"));
    RecordSet rs = RecordSet::dynaset(t.db(), "tbLeague", "WHERE League = 'A'");
    // The connection is reopened while the set is still alive, and the set must keep reading and
    // writing through it.
    QVERIFY(t.db().reopen().ok());
    // Foreign-key enforcement must be on again for the new connection, not only for the first.
    QVERIFY(velmora::test::relationshipsEnforced(t.db()));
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
        // There is no commit: leaving the block destroys the transaction, which must roll the
        // insert back.
        Transaction tx(t.db());
        QVERIFY(tx.begun().ok());
        QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES ('Gone')"));
    }
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 0);
    {
        Transaction tx(t.db());
        // The insert runs through t, not tx, yet it joins the open transaction on the same
        // database, as the first block shows.
        QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES ('Kept')"));
        // After commit, the destructor at the end of the block leaves the row in place.
        QVERIFY(tx.commit().ok());
    }
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 1);
}

VELMORA_TEST_SUITE_GUILESS(TestRecordSet)
#include "tst_recordset.moc"
