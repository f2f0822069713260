/*
 * Checks ReportQuery, a reader of query rows whose columns are found by name, in any letter case
 * and any string kind, or by index, and are read as text, integer or real. Each test builds a
 * TestDatabase, opens a ReportQuery on SQL text, and calls next() before reading a row. A query
 * that fails is reported through the Database failure handler. It leaves a reader that yields no
 * row and no column. setPartition groups rows by one column's value: nextPartition moves to the
 * next group, and next() then reads rows only until that group ends.
 */
#include <QtTest>
#include <cstdio>

#include "store/ReportQuery.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using namespace velmora::store;

namespace {

// One batting row whose counts all differ, so reading the wrong column
// shows.
void fill(test::TestDatabase& t)
{
    // Each insert supplies the parent the next one needs, since a batting row needs its roster
    // player and its scheduled game.
    t.exec("INSERT INTO tbLeague (League) VALUES ('L')");
    t.exec("INSERT INTO tbTeam (League, Team) VALUES ('L', 'T')");
    t.exec("INSERT INTO tbFields (League, Field) VALUES ('L', 'F')");
    t.exec("INSERT INTO tbRoster (League, Team, Player) VALUES ('L', 'T', 'P')");
    t.exec("INSERT INTO tbSchedule (League, Team, Game, Field) VALUES ('L', 'T', 'G', 'F')");
    // The counts are text with leading zeros, and integer() must still read '04' as 4.
    t.exec("INSERT INTO tbBatting (League, Team, Game, Player, B1, B2, B3, HR, Innings) "
           "VALUES ('L', 'T', 'G', 'P', '01', '02', '03', '04', '09')");
}

}  // namespace

class TestReportQuery : public QObject {
    Q_OBJECT

private slots:
    void namesBuiltAtRunTime();
    void namesOfEveryKind();
    void integersAndMissingColumns();
    void failingQuery();
    void partitions_data();
    void partitions();
};

// Names made in a loop, in one buffer whose address never changes: each
// must still read its own column.
void TestReportQuery::namesBuiltAtRunTime()
{
    test::TestDatabase t;
    fill(t);
    ReportQuery q(t.db(), "SELECT * FROM tbBatting");
    QVERIFY(q.next());

    // One buffer is rewritten each round, so a reader that kept the pointer instead of the text
    // would find every name reading B3.
    char name[8];
    QStringList fromBuffer;
    for (int i = 1; i <= 3; ++i) {
        std::snprintf(name, sizeof name, "B%d", i);
        fromBuffer << q.text(name);
    }
    QCOMPARE(fromBuffer, (QStringList{"01", "02", "03"}));

    QStringList fromStrings;
    for (int i = 1; i <= 3; ++i)
        fromStrings << q.text(QStringLiteral("b%1").arg(i));
    QCOMPARE(fromStrings, (QStringList{"01", "02", "03"}));

    QList<int> indexes;
    for (const QByteArray& n : QList<QByteArray>{"HR", "B3", "Innings"})
        indexes << q.column(QLatin1String(n));
    QCOMPARE(q.integer(indexes.at(0)), 4);
    QCOMPARE(q.integer(indexes.at(1)), 3);
    QCOMPARE(q.integer(indexes.at(2)), 9);
}

void TestReportQuery::namesOfEveryKind()
{
    test::TestDatabase t;
    fill(t);
    ReportQuery q(t.db(), "SELECT Team, Player FROM tbBatting");
    QVERIFY(q.next());
    const QString player = QStringLiteral("PLAYER");
    QCOMPARE(q.text("team"), QStringLiteral("T"));
    QCOMPARE(q.text(QLatin1String("Team")), QStringLiteral("T"));
    QCOMPARE(q.text(player), QStringLiteral("P"));
    // A char16_t literal, the fourth string kind, is also matched regardless of case.
    QCOMPARE(q.text(u"pLaYeR"), QStringLiteral("P"));
    // Indexes follow the select list, counting from 0.
    QCOMPARE(q.column("Team"), 0);
    QCOMPARE(q.column(player), 1);
}

void TestReportQuery::integersAndMissingColumns()
{
    test::TestDatabase t;
    fill(t);
    ReportQuery q(t.db(), "SELECT B2, Notes, 'x7' AS Odd, 41 AS Whole, 2.5 AS Half FROM tbBatting");
    QVERIFY(q.next());
    QCOMPARE(q.integer(q.column("B2")), 2);
    QCOMPARE(q.integer(q.column("Notes")), 0);  // the empty text
    // Text that is not a number reads as 0, not as the 7 inside it.
    QCOMPARE(q.integer(q.column("Odd")), 0);
    QCOMPARE(q.integer(q.column("Whole")), 41);
    QCOMPARE(q.real(q.column("Half")), 2.5);
    QCOMPARE(q.column("NoSuchColumn"), -1);
    // A missing column reads as a null QString rather than failing.
    QCOMPARE(q.text("NoSuchColumn"), QString());
    QCOMPARE(q.integer(-1), 0);
    // fill writes only one row, so the second next() finds none.
    QVERIFY(!q.next());
}

void TestReportQuery::failingQuery()
{
    test::TestDatabase t;
    QString failure;
    // The handler catches the message the failing query reports. It is cleared right after,
    // because the lambda holds a reference to a local that ends with this test.
    store::Database::setQueryFailureHandler([&](const QString& m) { failure = m; });
    ReportQuery bad(t.db(), "SELECT * FROM tbNoSuchTable");
    store::Database::setQueryFailureHandler({});
    QVERIFY(!bad.ok());
    // A failed query still answers next() and column(), with no row and -1.
    QVERIFY(!bad.next());
    QCOMPARE(bad.column("League"), -1);
    QVERIFY(failure.contains("tbNoSuchTable"));
}

void TestReportQuery::partitions_data()
{
    // Which rows of each group are read before the next group is asked
    // for: every one, or only the first few (the rest is passed over).
    QTest::addColumn<int>("readPerGroup");
    QTest::addColumn<QString>("expected");
    QTest::newRow("every row") << 99 << "A:1,2,3|B:4|C:5,6";
    QTest::newRow("the first row only") << 1 << "A:1|B:4|C:5";
    // Even with no row read, each group is found and named, so nextPartition must pass over the
    // rows left unread.
    QTest::newRow("no row") << 0 << "A:|B:|C:";
}

void TestReportQuery::partitions()
{
    QFETCH(int, readPerGroup);
    QFETCH(QString, expected);
    test::TestDatabase t;
    t.exec("INSERT INTO tbLeague (League, Innings) VALUES "
           "('A', '01'), ('A2', '02'), ('A3', '03'), ('B', '04'), ('C', '05'), ('C2', '06')");
    // Grouped by the first letter of the league: A (1, 2, 3), B (4), C (5, 6).
    ReportQuery q(t.db(), "SELECT substr(League, 1, 1) AS Letter, Innings FROM tbLeague ORDER BY League");
    // The partition is keyed by the index of Letter.
    q.setPartition(q.column("Letter"));
    QStringList groups;
    while (q.nextPartition()) {
        QStringList rows;
        // next() returns false at the end of the current group, which can end this loop before the
        // limit. For example, in "every row", group B stops after 4 although 99 were allowed.
        for (int i = 0; i < readPerGroup && q.next(); ++i)
            rows << QString::number(q.integer(1));
        groups << q.partitionValue() + ':' + rows.join(',');
    }
    QCOMPARE(groups.join('|'), expected);
    // Past the last group nothing more is read.
    QVERIFY(!q.nextPartition());
    QVERIFY(!q.next());

    // A query without rows has no group.
    ReportQuery none(t.db(), "SELECT League FROM tbLeague WHERE League = 'Z'");
    // Column 0 of a query that returned no rows.
    none.setPartition(0);
    QVERIFY(!none.nextPartition());
    QVERIFY(!none.next());
}

VELMORA_TEST_SUITE_GUILESS(TestReportQuery)
#include "tst_reportquery.moc"
