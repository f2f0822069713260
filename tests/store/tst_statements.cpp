#include <QtTest>

#include "reports/LeadersReports.h"
#include "reports/ReportCatalog.h"
#include "reports/StatisticsBlocks.h"
#include "store/LeadersTables.h"
#include "store/ReportQuery.h"
#include "store/ReportStatements.h"
#include "store/StatementCatalogue.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using namespace velmora::store;

namespace {

namespace statements = store::reportStatements;

// Whether the engine takes the statement as written for it: prepared,
// not run. The file engine compiles it; Qt's driver for the server has the
// server prepare it (PREPARE), which parses it, finds its tables and
// columns and settles the types of its values. Both refuse a statement
// there that names a table or a column the database lacks, or that they
// cannot parse. Empty when taken, else the engine's message.
QString refusal(const Database& db, const QString& sql)
{
    QSqlQuery q(db.connection());
    if (!q.prepare(sql))
        return q.lastError().text();
    return {};
}

QStringList texts(const QList<CataloguedStatement>& catalogue)
{
    QStringList out;
    for (const CataloguedStatement& s : catalogue)
        out << s.text;
    return out;
}

}  // namespace

class TestStatements : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyStatementIsTaken_data();
    void everyStatementIsTaken();
    void brokenStatementsAreRefused_data();
    void brokenStatementsAreRefused();
    void catalogueHoldsEveryReportList();
    void reportSumsAndRankingsAreTaken_data();
    void reportSumsAndRankingsAreTaken();
    void emptyCountsReadAsZero();
    void namesOrderWithoutRegardToCase();

private:
    std::unique_ptr<test::TestDatabase> m_db;
};

void TestStatements::initTestCase()
{
    m_db = std::make_unique<test::TestDatabase>();
    QVERIFY(m_db->db().isOpen());
}

void TestStatements::cleanupTestCase()
{
    m_db.reset();
}

void TestStatements::everyStatementIsTaken_data()
{
    QTest::addColumn<QString>("sql");
    const QList<CataloguedStatement> all = statementCatalogue(m_db->db().engine());
    QSet<QString> names;
    for (const CataloguedStatement& s : all) {
        // Each is named once, so that a failure tells which.
        QVERIFY2(!names.contains(s.name), qPrintable(s.name));
        names.insert(s.name);
        QTest::newRow(qPrintable(s.name)) << s.text;
    }
}

void TestStatements::everyStatementIsTaken()
{
    QFETCH(QString, sql);
    QVERIFY(!sql.isEmpty());
    const QString refused = refusal(m_db->db(), sql);
    QVERIFY2(refused.isEmpty(), qPrintable(refused + QStringLiteral("\n") + sql));
}

// A statement the engine cannot take is refused by the check above on
// either engine: a misspelt column or table, a clause out of place, the
// other engine's spelling of a case-blind order.
void TestStatements::brokenStatementsAreRefused_data()
{
    const Engine engine = test::testEngine();
    const Engine other = engine == Engine::SQLite ? Engine::PostgreSQL : Engine::SQLite;
    QTest::addColumn<QString>("sql");
    QTest::newRow("misspelt column")
        << statements::playersOfTeam(engine).replace(QStringLiteral("Team = ?"),
                                                     QStringLiteral("Teem = ?"));
    QTest::newRow("misspelt table")
        << statements::scheduleOfLeague(engine).replace(QStringLiteral("tbSchedule"),
                                                        QStringLiteral("tbSchedules"));
    QTest::newRow("misspelt column in a sum")
        << statements::seasonSums(engine, statements::Lines::Batting,
                                  statements::Shape::TeamSeasonGame, {{QStringLiteral("ABB")}});
    QTest::newRow("clause out of place")
        << statements::leagues(engine).replace(QStringLiteral("ORDER BY"), QStringLiteral("ORDER"));
    if (engine == Engine::PostgreSQL) {
        // The file's case-blind order names a collation the server lacks.
        QTest::newRow("the file's spelling") << statements::leagues(other);
    }
}

void TestStatements::brokenStatementsAreRefused()
{
    QFETCH(QString, sql);
    QVERIFY2(!refusal(m_db->db(), sql).isEmpty(), qPrintable(sql));
    // The connection stays usable for the next check.
    QVERIFY2(refusal(m_db->db(), statements::leagues(m_db->db().engine())).isEmpty(),
             "a sound statement after a refused one");
}

// Every selection list of every report reads by a statement of the
// catalogue: a list's statement added without it shows here.
void TestStatements::catalogueHoldsEveryReportList()
{
    const Engine engine = m_db->db().engine();
    const QStringList catalogued = texts(statementCatalogue(engine));
    int lists = 0;
    for (const reports::ReportDefinition& def : reports::allReports()) {
        for (const reports::ReportDefinition::Selector& s : def.selectors) {
            if (!s.listSql)
                continue;
            ++lists;
            const QString sql = s.listSql(engine);
            QVERIFY2(catalogued.contains(sql),
                     qPrintable(def.formName + QLatin1Char(' ') + s.objectName + QStringLiteral(": ")
                                + sql));
        }
    }
    QVERIFY(lists > 0);
}

// The sums and rankings the reports build from their own kinds and
// categories (the catalogue holds a few of each): every one is taken.
void TestStatements::reportSumsAndRankingsAreTaken_data()
{
    QTest::addColumn<QString>("sql");
    const Engine engine = m_db->db().engine();
    using statements::Lines;
    using statements::Shape;
    const QList<std::pair<Lines, reports::StatisticsKind>> kinds{
        {Lines::Batting, reports::battingKind()},
        {Lines::Pitching, reports::pitchingKind(9)},
        {Lines::Fielding, reports::fieldingKind()}};
    for (const auto& [lines, kind] : kinds) {
        const QString table = statements::linesTable(lines);
        const QList<statements::SummedCount> counts = reports::summedCounts(kind);
        for (Shape shape : {Shape::TeamSeasonPlayer, Shape::TeamSeasonGame})
            QTest::addRow("%s season sums %d", qPrintable(table), int(shape))
                << statements::seasonSums(engine, lines, shape, counts);
        QTest::addRow("%s sums of a player's lines", qPrintable(table))
            << QStringLiteral("SELECT Player, %1 FROM %2 GROUP BY Player")
                   .arg(statements::countSums(engine, counts).join(QStringLiteral(", ")), table);
    }
    const QList<std::pair<const char*, const char*>> leaders{
        {"frmRptBatLeaders", "tbBatLeaders"},
        {"frmRptPitLeaders", "tbPitLeaders"},
        {"frmRptFieldingLeaders", "tbFieldingLeaders"}};
    for (const auto& [form, table] : leaders) {
        const QList<reports::LeaderCategory> categories = reports::leaderCategories(form);
        QVERIFY(!categories.isEmpty());
        for (const reports::LeaderCategory& c : categories)
            QTest::addRow("%s by %s", form, qPrintable(c.column))
                << statements::leadersRows(engine, c.column).arg(QLatin1String(table));
    }
}

void TestStatements::reportSumsAndRankingsAreTaken()
{
    QFETCH(QString, sql);
    const QString refused = refusal(m_db->db(), sql);
    QVERIFY2(refused.isEmpty(), qPrintable(refused + QStringLiteral("\n") + sql));
}

// A count left empty (a line saved before it was counted) reads as 0 in
// every sum, on the server as on the file, where reading the text as a
// number would refuse it.
void TestStatements::emptyCountsReadAsZero()
{
    test::TestDatabase t(QStringLiteral("empty-counts"));
    QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES ('L')"));
    QVERIFY(t.exec("INSERT INTO tbTeam (League, Team) VALUES ('L', 'T')"));
    QVERIFY(t.exec("INSERT INTO tbRoster (League, Team, Player) VALUES ('L', 'T', 'P')"));
    QVERIFY(t.exec("INSERT INTO tbFields (League, Field) VALUES ('L', 'F')"));
    QVERIFY(t.exec("INSERT INTO tbSchedule (League, Team, Game, Field, Date) "
                   "VALUES ('L', 'T', 'G1', 'F', '1997-06-01'), ('L', 'T', 'G2', 'F', '1997-06-02')"));
    QVERIFY(t.exec("INSERT INTO tbBatting (League, Team, Game, Player, AB, HR) "
                   "VALUES ('L', 'T', 'G1', 'P', '', '02'), ('L', 'T', 'G2', 'P', '03', '')"));
    const Engine engine = t.db().engine();
    using statements::Sum;
    const QList<statements::SummedCount> counts{{QStringLiteral("AB"), Sum::Value},
                                                {QStringLiteral("HR"), Sum::Thrice}};
    {
        ReadScope scope(t.db());
        ReportQuery q(t.db(),
                      statements::seasonSums(engine, statements::Lines::Batting,
                                             statements::Shape::TeamSeasonGame, counts),
                      {QStringLiteral("L"), QStringLiteral("T")});
        QVERIFY(q.next());
        QCOMPARE(q.text(QStringLiteral("Game")), QStringLiteral("G1"));
        QCOMPARE(q.integer(q.column(QStringLiteral("AB"))), 0);
        QCOMPARE(q.integer(q.column(QStringLiteral("HR"))), 2);
        QVERIFY(q.next());
        QCOMPARE(q.integer(q.column(QStringLiteral("AB"))), 3);
        QCOMPARE(q.integer(q.column(QStringLiteral("HR"))), 0);
        QVERIFY(!q.next());
        QVERIFY2(scope.firstFailure().ok(), qPrintable(scope.firstFailure().message));
    }
    {
        // The leaders' sums: whole innings count thrice.
        ReadScope scope(t.db());
        ReportQuery q(t.db(),
                      QStringLiteral("SELECT %1 FROM tbBatting WHERE League = ?")
                          .arg(statements::countSums(engine, counts).join(QStringLiteral(", "))),
                      {QStringLiteral("L")});
        QVERIFY(q.next());
        QCOMPARE(q.integer(0), 3);
        QCOMPARE(q.integer(1), 6);
        QVERIFY2(scope.firstFailure().ok(), qPrintable(scope.firstFailure().message));
    }
    {
        // A league without a game length reads 0.
        ReadScope scope(t.db());
        ReportQuery q(t.db(), QStringLiteral("SELECT ") + statements::leagueInningsValue(engine),
                      {QStringLiteral("L")});
        QVERIFY(q.next());
        QCOMPARE(q.integer(0), 0);
        QVERIFY2(scope.firstFailure().ok(), qPrintable(scope.firstFailure().message));
    }
}

// Names go alphabetically whatever their letter case, the same on both
// engines.
void TestStatements::namesOrderWithoutRegardToCase()
{
    test::TestDatabase t(QStringLiteral("name-order"));
    QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES ('Zebras'), ('apes'), ('Bears'), ('bees')"));
    QStringList shown;
    ReportQuery q(t.db(), statements::leagues(t.db().engine()));
    while (q.next())
        shown << q.text(QStringLiteral("League"));
    QCOMPARE(shown, (QStringList{"apes", "Bears", "bees", "Zebras"}));
}

VELMORA_TEST_SUITE(TestStatements)
#include "tst_statements.moc"
