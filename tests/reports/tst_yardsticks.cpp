// The benchmark's yardsticks (support/ReportYardsticks.h) give the rows of
// their reports, on the 1997 season: the same number of rows, the same
// keys in the same order and, for the leaders, the same teams. And the
// leaders' work tables, filled by the engine, hold the figures the
// program's own arithmetic gives for their counts, to the last bit.
#include <QtTest>

#include "reports/ReportCatalog.h"
#include "reports/ReportExport.h"
#include "reports/StatisticsFigures.h"
#include "store/Database.h"
#include "store/ReportQuery.h"
#include "support/ReportYardsticks.h"
#include "support/Sample1997.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;

// One test database, loaded once with the sample season, is shared by every slot; each slot only
// reads reports from it or runs them, so the order of the slots does not matter.
class TestYardsticks : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void sameRows_data();
    void sameRows();
    void leaderFiguresAsComputed_data();
    void leaderFiguresAsComputed();
    void oneStatementOnAServer_data();
    void oneStatementOnAServer();

private:
    // Created in initTestCase and released in cleanupTestCase; the data functions run after
    // initTestCase, so they can already query its engine.
    std::unique_ptr<test::TestDatabase> m_db;
};

void TestYardsticks::initTestCase()
{
    m_db = std::make_unique<test::TestDatabase>();
    // A failure here fails initTestCase, and QtTest then runs none of the slots, so no comparison
    // is made against a half-loaded season.
    const store::StoreResult loaded = test::loadSample1997(m_db->db());
    QVERIFY2(loaded.ok(), qPrintable(loaded.message));
}

void TestYardsticks::cleanupTestCase()
{
    // Drops the database before the test object goes away, closing it while the application is
    // still running.
    m_db.reset();
}

void TestYardsticks::sameRows_data()
{
    // Only the position is stored in each row; sameRows asks reportYardsticks for the list again
    // and takes the same position, so that function must return the yardsticks in the same order
    // on every call for the same engine.
    QTest::addColumn<int>("index");
    const QList<test::Yardstick> all = test::reportYardsticks(m_db->db().engine());
    for (int i = 0; i < all.size(); ++i)
        QTest::newRow(qPrintable(all.at(i).form)) << i;
}

void TestYardsticks::sameRows()
{
    QFETCH(int, index);
    // Reads the yardstick fresh from the list, at the index this data row carries.
    const test::Yardstick y = test::reportYardsticks(m_db->db().engine()).at(index);
    const QStringList selection = test::yardstickSelection(m_db->db(), y);
    // A yardstick with no mostSql may pass with an empty selection; one that has mostSql must find
    // rows in the season to choose from.
    QVERIFY2(y.mostSql.isEmpty() || !selection.isEmpty(), "the season has rows to choose from");
    int rows = 0;
    // An empty string means the report and its yardstick agree; otherwise the text says where they
    // part, and it becomes the failure message. The row count is written through the pointer.
    const QString differs = test::yardstickDiffers(m_db->db(), y, selection, &rows);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    // Without this, two empty results would count as agreeing and the test would prove nothing.
    QVERIFY2(rows > 0, "the yardstick is compared on rows");
}

void TestYardsticks::leaderFiguresAsComputed_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("category");
    // One leaders form per kind of figure, each run on one category in the American League only.
    QTest::newRow("batting") << "frmRptBatLeaders" << "Batting Average";
    QTest::newRow("pitching") << "frmRptPitLeaders" << "Earned Run Average";
    QTest::newRow("fielding") << "frmRptFieldingLeaders" << "Fielding Average";
}

void TestYardsticks::leaderFiguresAsComputed()
{
    QFETCH(QString, form);
    QFETCH(QString, category);
    const reports::ReportDefinition* def = reports::findReport(form);
    QVERIFY(def);
    const QString league = QStringLiteral("American League");
    // Running the report fills the form's work table, which is read below; the date is passed as
    // the report date.
    const reports::ReportRun run =
        reports::runReport(*def, m_db->db(), {league, category}, QDate(1997, 10, 1));
    QVERIFY2(run.result.ok(), qPrintable(run.result.message));
    const store::Engine engine = m_db->db().engine();
    // The league's innings per game, converted by storedCount for the engine in use, feed
    // computePitchingFigures just as the engine's own fill uses them.
    const int innings = m_db->count(
        QStringLiteral("SELECT %1 FROM tbLeague WHERE League = ?")
            .arg(store::dialect::storedCount(engine, QStringLiteral("Innings"))),
        {league});
    QVERIFY(innings > 0);

    int rows = 0;
    if (form == QLatin1String("frmRptBatLeaders")) {
        store::ReportQuery q(m_db->db(), "SELECT * FROM tbBatLeaders WHERE League = ?", {league});
        while (q.next()) {
            ++rows;
            const qint32 hits = q.integer(q.column("Hits"));
            const qint32 oab = q.integer(q.column("OAB"));
            const qint32 ab = q.integer(q.column("AB"));
            // Hits must be the sum of the four kinds of hit and TB their weighted sum: for example
            // B1 1, B2 1, B3 0 and HR 1 give Hits 3 and TB 1 + 2 + 4 = 7.
            QCOMPARE(hits, q.integer(q.column("B1")) + q.integer(q.column("B2")) + q.integer(q.column("B3")) + q.integer(q.column("HR")));
            QCOMPARE(q.integer(q.column("TB")),
                     q.integer(q.column("B1")) + 2 * q.integer(q.column("B2")) + 3 * q.integer(q.column("B3")) + 4 * q.integer(q.column("HR")));
            // Batting average divides by OAB and is 0.0 when OAB is 0, so a player without those
            // at bats gets no division by zero; 3 hits over OAB 10 give 0.3.
            QCOMPARE(q.real(q.column("BatAvg")), oab > 0 ? double(hits) / oab : 0.0);
            // The on-base figure adds walks and hit-by-pitches to the hits and divides by AB; any
            // AB below 1 gives 0.0.
            QCOMPARE(q.real(q.column("OBAvg")),
                     ab >= 1 ? double(hits + q.integer(q.column("BB")) + q.integer(q.column("HBP"))) / ab : 0.0);
            // Slugging is TB over AB under the same AB rule; TB 7 over AB 10 gives 0.7.
            QCOMPARE(q.real(q.column("SLG")), ab >= 1 ? double(q.integer(q.column("TB"))) / ab : 0.0);
        }
    } else if (form == QLatin1String("frmRptPitLeaders")) {
        // The lines' outs, summed per player, against the table's figures.
        store::ReportQuery q(
            m_db->db(),
            QStringLiteral("SELECT w.*, (SELECT 3 * SUM(%1) + SUM(%2) "
                           "FROM tbPitching p WHERE p.League = w.League AND p.Player = w.Player) AS Outs "
                           "FROM tbPitLeaders w WHERE w.League = ?")
                .arg(store::dialect::storedCount(engine, QStringLiteral("p.Innings")),
                     store::dialect::storedCount(engine, QStringLiteral("p.Thirds"))),
            {league});
        // Outs come from the subquery over tbPitching, three per whole inning plus the thirds,
        // summed for that player and league: 7 innings and 2 thirds make 23 outs. They are not
        // read from the work table, so the table's Innings figure is checked against the source
        // lines.
        while (q.next()) {
            ++rows;
            // Every other count comes from the work table itself; its ERs column goes into the ER
            // slot.
            reports::PitchingCounts c;
            c[reports::PitchingSlot::Outs] = q.integer(q.column("Outs"));
            c[reports::PitchingSlot::Wins] = q.integer(q.column("Wins"));
            c[reports::PitchingSlot::Losses] = q.integer(q.column("Losses"));
            c[reports::PitchingSlot::ER] = q.integer(q.column("ERs"));
            c[reports::PitchingSlot::B1] = q.integer(q.column("B1"));
            c[reports::PitchingSlot::B2] = q.integer(q.column("B2"));
            c[reports::PitchingSlot::B3] = q.integer(q.column("B3"));
            c[reports::PitchingSlot::HR] = q.integer(q.column("HR"));
            // The program's own arithmetic on these counts must give the table's innings, win
            // percentage, ERA and hits.
            const reports::PitchingFigures f = reports::computePitchingFigures(c, innings);
            QCOMPARE(q.real(q.column("Innings")), f.innings);
            QCOMPARE(q.real(q.column("WinPct")), f.winPct);
            QCOMPARE(q.real(q.column("ERA")), f.era);
            QCOMPARE(q.integer(q.column("Hits")), f.hits);
        }
    } else {
        store::ReportQuery q(m_db->db(), "SELECT * FROM tbFieldingLeaders WHERE League = ?",
                             {league});
        while (q.next()) {
            ++rows;
            reports::FieldingCounts c;
            c[reports::FieldingSlot::Assists] = q.integer(q.column("ASSISTS"));
            c[reports::FieldingSlot::Putouts] = q.integer(q.column("PUTOUTS"));
            c[reports::FieldingSlot::Errors] = q.integer(q.column("Errors"));
            // The fielding average is recomputed from assists, putouts and errors alone and
            // compared with the stored figure.
            QCOMPARE(q.real(q.column("FieldingAverage")), reports::fieldingAverage(c));
        }
    }
    // Guards against an empty work table, which would let every comparison above pass unseen.
    QVERIFY(rows > 0);
}

void TestYardsticks::oneStatementOnAServer_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("workTable");
    QTest::addColumn<QString>("source");
    // Each row names the work table the report fills and the source table whose distinct players
    // of the league the filled table must match.
    QTest::newRow("batting") << "frmRptBatLeaders" << "Hits" << "tbBatLeaders" << "tbBatting";
    QTest::newRow("pitching") << "frmRptPitLeaders" << "Earned Run Average" << "tbPitLeaders"
                              << "tbPitching";
    QTest::newRow("fielding") << "frmRptFieldingLeaders" << "Errors" << "tbFieldingLeaders"
                              << "tbFielding";
}

// A leaders report on a server is one statement, as its yardstick is: the
// work table emptied, filled and read in one trip, the table holding the
// rows afterwards; filled again, the same.
void TestYardsticks::oneStatementOnAServer()
{
    // Only on PostgreSQL is statementsRun a count of round trips, so other engines skip this test.
    if (m_db->db().engine() != store::Engine::PostgreSQL)
        QSKIP("a statement is a trip to the server and back only on a server");
    QFETCH(QString, form);
    QFETCH(QString, category);
    QFETCH(QString, workTable);
    QFETCH(QString, source);
    const reports::ReportDefinition* def = reports::findReport(form);
    QVERIFY(def);
    const QString league = QStringLiteral("National League");
    // The second pass runs on a work table the first pass left full; an equal count then shows
    // that the table is emptied before it is filled.
    for (int shown = 0; shown < 2; ++shown) {
        const qint64 before = m_db->db().statementsRun();
        const reports::ReportRun run =
            reports::runReport(*def, m_db->db(), {league, category}, QDate(1997, 10, 1));
        QVERIFY2(run.result.ok(), qPrintable(run.result.message));
        // The counter's difference across the run must be exactly one: emptying, filling and
        // reading are one statement.
        QCOMPARE(m_db->db().statementsRun() - before, qint64(1));
        // The grid must show more than four rows, so the report really returned data in that one
        // statement.
        QVERIFY(run.grid.rowCount() > 4);
        // The table holds a row per player of the league, and nothing else.
        const int players = m_db->count(
            QStringLiteral("SELECT COUNT(DISTINCT Player) FROM %1 WHERE League = ?").arg(source),
            {league});
        QVERIFY(players > 0);
        // The whole work table is counted with no league filter, so rows of another league or rows
        // left over from the first pass would make the counts differ.
        QCOMPARE(m_db->count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(workTable)), players);
    }
}

VELMORA_TEST_SUITE(TestYardsticks)
#include "tst_yardsticks.moc"
