/*
 * Tests the leaders reports against a small database that holds two leagues, their teams,
 * schedule, roster and batting, pitching and fielding lines. init builds a fresh database for each
 * test, and cleanup drops it, so every test starts from the same data. Each test runs a report
 * through run(). It then reads the printed grid through headings() and fields(), and reads the
 * work tables through workRows() or count queries. The later tests check that failed runs leave
 * the work tables as they were, and that a later run on the same connection still succeeds.
 */
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "reports/LeadersReports.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportGrid.h"
#include "store/Schema.h"
#include "support/FileLock.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using namespace velmora::reports;

namespace {

// Passed to every report run as the report date; the grid's second row begins "as of".
const QDate kToday(2024, 5, 1);
const QString kLeague = QStringLiteral("League A");
// The Tigers' and the Bears' June games need distinct game keys; kJune is also reused for League
// B's only game.
const QString kJune = QStringLiteral("1997-Jun-01,01:00 PM,Bears");
const QString kJuneBears = QStringLiteral("1997-Jun-01,01:00 PM,Tigers");
const QString kJuly = QStringLiteral("1997-Jul-01,01:00 PM,Tigers");

// Writes roster and statistics rows into kLeague only; League B rows are inserted with literal SQL
// in fill().
class Fixture {
public:
    explicit Fixture(test::TestDatabase& t) : m_t(t) {}

    void player(const QString& team, const QString& key, const QString& first, const QString& last)
    {
        m_t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName) "
                 "VALUES (?,?,?,?,?)",
                 {kLeague, team, key, first, last});
    }
    // Builds one INSERT from the six key columns plus the given extra columns, with one
    // placeholder per column. For example, {{"AB","01"},{"B1","01"}} gives eight columns and eight
    // "?".
    void row(const QString& table, const QString& team, const QString& game, const QString& player,
             const QList<std::pair<QString, QVariant>>& values)
    {
        QStringList columns{"League", "Team", "Game", "Player", "Date", "Time"};
        // Only kJuly rows get the July date. That makes Trade's Bears line his latest game, which
        // battingTwoTeams relies on.
        QVariantList binds{kLeague, team, game, player,
                           game == kJuly ? "1997-07-01" : "1997-06-01", "13:00:00"};
        for (const auto& [c, v] : values) {
            columns << c;
            binds << v;
        }
        // The table and column names are spliced into the SQL text, and the values are bound.
        m_t.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, columns.join(", "), QStringList(columns.size(), "?").join(", ")),
                 binds);
    }

private:
    test::TestDatabase& m_t;
};

// League A has nine innings and League B seven. Statistics are given as zero-padded text such as
// "01".
void fill(test::TestDatabase& t)
{
    t.exec("INSERT INTO tbLeague (League, Innings) VALUES (?, '09')", {kLeague});
    t.exec("INSERT INTO tbLeague (League, Innings) VALUES ('League B', '07')");
    t.exec("INSERT INTO tbFields (League, Field) VALUES (?, 'Park')", {kLeague});
    t.exec("INSERT INTO tbFields (League, Field) VALUES ('League B', 'Park')");
    for (const char* team : {"Tigers", "Bears"})
        t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {kLeague, team});
    t.exec("INSERT INTO tbTeam (League, Team) VALUES ('League B', 'Owls')");
    auto game = [&](const QString& league, const QString& team, const QString& g,
                    const QString& date) {
        t.exec("INSERT INTO tbSchedule (League, Team, Game, Field, Date, Time, RunsFor) "
               "VALUES (?,?,?, 'Park', ?, '13:00:00', '04')",
               {league, team, g, date});
    };
    // Every game that a statistics row names gets a schedule row here.
    game(kLeague, "Tigers", kJune, "1997-06-01");
    game(kLeague, "Bears", kJuneBears, "1997-06-01");
    game(kLeague, "Bears", kJuly, "1997-07-01");
    game("League B", "Owls", kJune, "1997-06-01");

    Fixture f(t);
    // "Trade, Tom " is on both League A teams, which gives the two-team batting case.
    for (const auto& [team, key, first, last] :
         QList<std::tuple<QString, QString, QString, QString>>{
             {"Tigers", "Baker, Al ", "Al", "Baker"},
             {"Tigers", "Cole, Cy ", "Cy", "Cole"},
             {"Bears", "Able, Ed ", "Ed", "Able"},
             {"Tigers", "Walker, Wally ", "Wally", "Walker"},
             {"Tigers", "Trade, Tom ", "Tom", "Trade"},
             {"Bears", "Trade, Tom ", "Tom", "Trade"}})
        f.player(team, key, first, last);

    // Batting: one hit in one at bat; two at 0.2500; a player of two teams;
    // a player who only walked.
    f.row("tbBatting", "Tigers", kJune, "Baker, Al ", {{"AB", "01"}, {"B1", "01"}});
    // Cole's 1 for 4 and Able's 2 for 8 are both 0.2500, so their order falls to the roster key.
    f.row("tbBatting", "Tigers", kJune, "Cole, Cy ", {{"AB", "04"}, {"B1", "01"}, {"GO", "03"}});
    f.row("tbBatting", "Bears", kJuneBears, "Able, Ed ", {{"AB", "08"}, {"B1", "02"}, {"FO", "06"}});
    // His three at bats are all walks. The tests expect a 0.0000 average and a 1.0000 on-base
    // figure for him.
    f.row("tbBatting", "Tigers", kJune, "Walker, Wally ", {{"AB", "03"}, {"BB", "03"}});
    // Trade's two lines sum to 4 AB, 2 hits and 1 + 4 = 5 total bases with one home run.
    // battingTwoTeams checks exactly these figures.
    f.row("tbBatting", "Tigers", kJune, "Trade, Tom ", {{"AB", "02"}, {"B1", "01"}, {"GO", "01"}});
    f.row("tbBatting", "Bears", kJuly, "Trade, Tom ", {{"AB", "02"}, {"HR", "01"}, {"K", "01"}});

    // Pitching in a 9-inning league.
    for (const auto& [key, first, last] :
         QList<std::tuple<QString, QString, QString>>{{"Ace, Al ", "Al", "Ace"},
                                                      {"Bum, Bo ", "Bo", "Bum"},
                                                      {"Inn, Ian ", "Ian", "Inn"},
                                                      {"Innes, Ira ", "Ira", "Innes"}})
        f.player("Tigers", key, first, last);
    f.player("Bears", "Wild, Will ", "Will", "Wild");
    // One inning, no earned runs and a save: an ERA of 000.00 and a 0.0000 win share with one
    // save.
    f.row("tbPitching", "Tigers", kJune, "Ace, Al ", {{"Innings", "01"}, {"Save", 1}});
    // 3 earned runs in 9 innings of a 9-inning league: 3 * 9 / 9 = 003.00.
    f.row("tbPitching", "Tigers", kJune, "Bum, Bo ",
          {{"Innings", "09"}, {"ER", "03"}, {"Win", 1}, {"START", 1}});
    // 4 earned runs in 2 innings: 4 * 9 / 2 = 018.00, the highest ERA.
    f.row("tbPitching", "Bears", kJuneBears, "Wild, Will ",
          {{"Innings", "02"}, {"ER", "04"}, {"Loss", 1}});
    // 13 innings and 2 thirds prints as 013.7, and Innes's 13 and 1 third as 013.3. Both rank
    // above Bum's 9 innings.
    f.row("tbPitching", "Tigers", kJune, "Inn, Ian ", {{"Innings", "13"}, {"Thirds", "02"}});
    f.row("tbPitching", "Tigers", kJune, "Innes, Ira ", {{"Innings", "13"}, {"Thirds", "01"}});

    // Fielding.
    for (const auto& [key, first, last] :
         QList<std::tuple<QString, QString, QString>>{{"Glove, Gil ", "Gil", "Glove"},
                                                      {"Reg, Rex ", "Rex", "Reg"},
                                                      {"None, Ned ", "Ned", "None"},
                                                      {"Multi, Mo ", "Mo", "Multi"}})
        f.player("Tigers", key, first, last);
    // Pads each count to two digits, so 3 becomes "03".
    auto fld = [&](const QString& key, const QString& position, int a, int po, int e) {
        f.row("tbFielding", "Tigers", kJune, key,
              {{"Position", position},
               {"ASSISTS", QString::number(a).rightJustified(2, '0')},
               {"PUTOUTS", QString::number(po).rightJustified(2, '0')},
               {"Errors", QString::number(e).rightJustified(2, '0')}});
    };
    // One putout and no error gives a fielding average of 1.000.
    fld("Glove, Gil ", "Left Field", 0, 1, 0);
    // 20 assists and 29 putouts with 1 error: 49 / 50 = 0.980.
    fld("Reg, Rex ", "Shortstop", 20, 29, 1);
    // No chances at all prints 0.000 and lists last.
    fld("None, Ned ", "Right Field", 0, 0, 0);
    // Multi's two positions sum to 4 assists, 3 putouts and 3 errors: 7 / 10 = 0.700. His 3 errors
    // lead the Errors list.
    fld("Multi, Mo ", "Shortstop", 3, 2, 1);
    fld("Multi, Mo ", "2nd Base", 1, 1, 2);

    // League B: one batter.
    t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName) "
           "VALUES ('League B', 'Owls', 'Owl, Oz ', 'Oz', 'Owl')");
    // League B's one batter. It checks that a League B run leaves only its own rows, and it is the
    // "+ 1" in the large-league counts.
    t.exec("INSERT INTO tbBatting (League, Team, Game, Player, Date, Time, AB, B1) "
           "VALUES ('League B', 'Owls', ?, 'Owl, Oz ', '1997-06-01', '13:00:00', '01', '01')",
           {kJune});
}

// The form must name a known report, because findReport's result is dereferenced directly. The two
// selector values are the league and the category.
ReportRun run(test::TestDatabase& t, const QString& form, const QString& league,
              const QString& category)
{
    return runReport(*findReport(form), t.db(), {league, category}, kToday);
}

// The heading rows of a leaders list (every third row from row 4).
QStringList headings(const ReportGrid& grid)
{
    // Rows 0 to 3 are the title, date and column headings. Each player then takes three rows: a
    // heading, a statistics line and a rule. For example, player 0 uses rows 4, 5 and 6.
    QStringList out;
    for (int r = 4; r < grid.rowCount(); r += 3)
        out << grid.cell(r, 0);
    return out;
}

// The fields of the statistics line of the n-th player listed.
QStringList fields(const ReportGrid& grid, int n)
{
    // Player n's statistics line is row 4 + 3n + 1, so n = 2 reads row 11. Splitting on spaces
    // numbers the printed columns from 0.
    return grid.cell(4 + 3 * n + 1, 0).split(' ', Qt::SkipEmptyParts);
}

// The rows of a work table, for checks that a failed fill changed nothing.
QStringList workRows(test::TestDatabase& t, const QString& table)
{
    QSqlQuery q(t.db().connection());
    // The table name is concatenated into the query; only the test's own work-table names are
    // passed.
    q.exec("SELECT League, Player, Team FROM " + table + " ORDER BY Player");
    QStringList out;
    while (q.next())
        out << q.value(0).toString() + '/' + q.value(1).toString() + '/' + q.value(2).toString();
    return out;
}

}  // namespace

class TestLeadersReports : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void categories_data();
    void categories();
    void battingAverage();
    void battingTwoTeams();
    void strikeoutsHighestFirst();
    void pitchingEarnedRunAverage();
    void pitchingInnings();
    void fieldingAverage();
    void fieldingErrors();
    void sameListTwice();
    void otherLeagueReplacesEveryRow();
    void unknownCategoryTouchesNothing_data();
    void unknownCategoryTouchesNothing();
    void playerWithoutRosterRow();
    void refusedRowChangesNothing();
    void lockedFileChangesNothing();
    void countsPastSixteenBits();
    void everyPlayerOfALargeLeague();

private:
    // Recreated by init and released by cleanup for every test function.
    std::unique_ptr<test::TestDatabase> m_db;
};

void TestLeadersReports::init()
{
    m_db = std::make_unique<test::TestDatabase>();
    fill(*m_db);
}

void TestLeadersReports::cleanup()
{
    m_db.reset();
}

// Each row gives a report form, its work table, the number of categories, and the first and last
// category entries.
void TestLeadersReports::categories_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("workTable");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::newRow("batting") << "frmRptBatLeaders" << "tbBatLeaders" << 21 << "At Bats"
                             << "Caught Stealing";
    QTest::newRow("pitching") << "frmRptPitLeaders" << "tbPitLeaders" << 25 << "Innings" << "Balks";
    QTest::newRow("fielding") << "frmRptFieldingLeaders" << "tbFieldingLeaders" << 4 << "PutOuts"
                              << "Fielding Average";
}

void TestLeadersReports::categories()
{
    QFETCH(QString, form);
    QFETCH(QString, workTable);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    const QList<LeaderCategory> categories = leaderCategories(form);
    QCOMPARE(categories.size(), count);
    QCOMPARE(categories.first().entry, first);
    QCOMPARE(categories.last().entry, last);

    // The list shows the entries in the same order, and every entry sorts
    // by a column its work table has.
    const ReportDefinition* def = findReport(form);
    QVERIFY(def);
    QCOMPARE(def->selectors.size(), 2);
    QStringList entries;
    const store::TableDef* table = store::findTable(workTable);
    QVERIFY(table);
    for (const LeaderCategory& c : categories) {
        entries << c.entry;
        bool found = false;
        // Column names are matched without regard to case.
        for (const store::ColumnDef& col : table->columns)
            found = found || col.name.compare(c.column, Qt::CaseInsensitive) == 0;
        QVERIFY2(found, qPrintable(c.entry + " -> " + c.column));
    }
    // The second selector offers the categories as fixed entries, in the same order as
    // leaderCategories returns them.
    QCOMPARE(def->selectors.at(1).fixedEntries, entries);
    QCOMPARE(def->selectors.at(1).objectName, QStringLiteral("cboCategory"));

    // Every category gives a list of every player of the league.
    for (const LeaderCategory& c : categories) {
        const ReportRun r = run(*m_db, form, kLeague, c.entry);
        QVERIFY2(r.result.ok(), qPrintable(c.entry + ": " + r.result.message));
        // The title ends with the chosen entry, after " for the Category - ".
        QCOMPARE(r.grid.cell(0, 0).section(" for the Category - ", 1), c.entry);
        // Four heading rows, then whole groups of three rows per player.
        QCOMPARE((r.grid.rowCount() - 4) % 3, 0);
        QVERIFY(r.grid.rowCount() > 4);
    }
}

void TestLeadersReports::battingAverage()
{
    const ReportRun r = run(*m_db, "frmRptBatLeaders", kLeague, "Batting Average");
    QVERIFY(r.result.ok());
    QCOMPARE(r.grid.cell(0, 0),
             QStringLiteral("Velmora - Batting Leaders of the League A for the Category - "
                            "Batting Average"));
    QVERIFY(r.grid.cell(1, 0).startsWith("as of "));
    // The column headings start after 17 spaces.
    QVERIFY(r.grid.cell(2, 0).startsWith(QString(17, ' ') + "Inn    AB"));
    // One hit in one at bat leads; equal averages by roster key; the walker
    // (no official at bat) last; every player once.
    QCOMPARE(headings(r.grid),
             (QStringList{"Al  Baker of the Tigers", "Tom  Trade of the Bears",
                          "Ed  Able of the Bears", "Cy  Cole of the Tigers",
                          "Wally  Walker of the Tigers"}));
    // Baker's 1 for 1 gives 1.0000, the top average.
    QCOMPARE(fields(r.grid, 0).at(4), QStringLiteral("1.0000"));
    QCOMPARE(fields(r.grid, 2).at(4), QStringLiteral("0.2500"));
    QCOMPARE(fields(r.grid, 3).at(4), QStringLiteral("0.2500"));
    QCOMPARE(fields(r.grid, 4).at(4), QStringLiteral("0.0000"));
    QCOMPARE(fields(r.grid, 4).at(5), QStringLiteral("1.0000"));  // on base every time
    // Row 6 is the rule under the first player, 114 underscores wide for batting.
    QCOMPARE(r.grid.cell(6, 0), QString(114, '_'));
    // Only the five players with batting lines are listed. The pitchers and fielders on the Tigers
    // roster do not appear.
    QCOMPARE(r.grid.rowCount(), 4 + 5 * 3);
}

void TestLeadersReports::battingTwoTeams()
{
    const ReportRun r = run(*m_db, "frmRptBatLeaders", kLeague, "Hits");
    QVERIFY(r.result.ok());
    // Listed once, his two teams' games summed, under the team of his
    // latest game.
    const int trade = int(headings(r.grid).indexOf("Tom  Trade of the Bears"));
    QVERIFY(trade >= 0);
    QCOMPARE(headings(r.grid).filter("Trade").size(), 1);
    const QStringList f = fields(r.grid, trade);
    QCOMPARE(f.at(1), QStringLiteral("004"));  // AB
    QCOMPARE(f.at(3), QStringLiteral("002"));  // hits
    QCOMPARE(f.at(6), QStringLiteral("005"));  // total bases
    QCOMPARE(f.at(11), QStringLiteral("001"));  // home runs
    // The work table also holds him once, under the team of his latest game.
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM tbBatLeaders WHERE Player = 'Trade, Tom '"), 1);
    QCOMPARE(m_db->text("SELECT Team FROM tbBatLeaders WHERE Player = 'Trade, Tom '"),
             QStringLiteral("Bears"));
}

void TestLeadersReports::strikeoutsHighestFirst()
{
    const ReportRun r = run(*m_db, "frmRptBatLeaders", kLeague, "Strikeouts");
    QVERIFY(r.result.ok());
    // Trade's one strikeout leads. The others, with none, follow in roster-key order.
    QCOMPARE(headings(r.grid),
             (QStringList{"Tom  Trade of the Bears", "Ed  Able of the Bears",
                          "Al  Baker of the Tigers", "Cy  Cole of the Tigers",
                          "Wally  Walker of the Tigers"}));
}

void TestLeadersReports::pitchingEarnedRunAverage()
{
    const ReportRun r = run(*m_db, "frmRptPitLeaders", kLeague, "Earned Run Average");
    QVERIFY(r.result.ok());
    QCOMPARE(r.grid.cell(0, 0),
             QStringLiteral("Velmora - Pitching Leaders of the League A for the Category - "
                            "Earned Run Average"));
    // Highest first, as every category; pitchers without an earned run
    // last, by roster key.
    QCOMPARE(headings(r.grid),
             (QStringList{"Will  Wild of the Bears", "Bo  Bum of the Tigers",
                          "Al  Ace of the Tigers", "Ian  Inn of the Tigers",
                          "Ira  Innes of the Tigers"}));
    QCOMPARE(fields(r.grid, 0).at(11), QStringLiteral("018.00"));
    QCOMPARE(fields(r.grid, 1).at(11), QStringLiteral("003.00"));
    QCOMPARE(fields(r.grid, 2).at(11), QStringLiteral("000.00"));
    // A reliever with a save and no decision.
    QCOMPARE(fields(r.grid, 2).at(6), QStringLiteral("0.0000"));
    QCOMPARE(fields(r.grid, 2).at(7), QStringLiteral("001"));
    // No totals and no closing blank row.
    QCOMPARE(r.grid.rowCount(), 4 + 5 * 3);
    QCOMPARE(r.grid.cell(r.grid.rowCount() - 1, 0), QString(114, '_'));
}

void TestLeadersReports::pitchingInnings()
{
    const ReportRun r = run(*m_db, "frmRptPitLeaders", kLeague, "Innings");
    QVERIFY(r.result.ok());
    // Only the top three are fixed here: 13⅔, then 13⅓, then 9 innings.
    QCOMPARE(headings(r.grid).mid(0, 3),
             (QStringList{"Ian  Inn of the Tigers", "Ira  Innes of the Tigers",
                          "Bo  Bum of the Tigers"}));
    QCOMPARE(fields(r.grid, 0).at(0), QStringLiteral("013.7"));
    QCOMPARE(fields(r.grid, 1).at(0), QStringLiteral("013.3"));
}

void TestLeadersReports::fieldingAverage()
{
    const ReportRun r = run(*m_db, "frmRptFieldingLeaders", kLeague, "Fielding Average");
    QVERIFY(r.result.ok());
    QCOMPARE(r.grid.cell(0, 0),
             QStringLiteral("Velmora - Fielding Leaders of the League A for the Category - "
                            "Fielding Average"));
    // Ordered 1.000, 0.980, 0.700, then 0.000.
    QCOMPARE(headings(r.grid),
             (QStringList{"Gil  Glove of the Tigers", "Rex  Reg of the Tigers",
                          "Mo  Multi of the Tigers", "Ned  None of the Tigers"}));
    QCOMPARE(fields(r.grid, 0), (QStringList{"000", "001", "000", "1.000"}));
    QCOMPARE(fields(r.grid, 1), (QStringList{"020", "029", "001", "0.980"}));
    // Two positions summed into one row.
    QCOMPARE(fields(r.grid, 2), (QStringList{"004", "003", "003", "0.700"}));
    QCOMPARE(fields(r.grid, 3), (QStringList{"000", "000", "000", "0.000"}));
    // The fielding rule is 37 underscores wide.
    QCOMPARE(r.grid.cell(6, 0), QString(37, '_'));
}

void TestLeadersReports::fieldingErrors()
{
    const ReportRun r = run(*m_db, "frmRptFieldingLeaders", kLeague, "Errors");
    QVERIFY(r.result.ok());
    // Errors 3, 1, 0, 0; Glove and None tie and fall to roster-key order.
    QCOMPARE(headings(r.grid),
             (QStringList{"Mo  Multi of the Tigers", "Rex  Reg of the Tigers",
                          "Gil  Glove of the Tigers", "Ned  None of the Tigers"}));
}

void TestLeadersReports::sameListTwice()
{
    // A second run of the same list must give identical rows and still leave five work rows, not
    // ten.
    const ReportRun first = run(*m_db, "frmRptBatLeaders", kLeague, "Runs");
    const ReportRun second = run(*m_db, "frmRptBatLeaders", kLeague, "Runs");
    QVERIFY(first.result.ok() && second.result.ok());
    QCOMPARE(second.grid.tabbedRows(), first.grid.tabbedRows());
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM tbBatLeaders"), 5);
}

void TestLeadersReports::otherLeagueReplacesEveryRow()
{
    // A League A run first fills the work table, and the League B run must then leave only League
    // B's row.
    QVERIFY(run(*m_db, "frmRptBatLeaders", kLeague, "Hits").result.ok());
    const ReportRun r = run(*m_db, "frmRptBatLeaders", "League B", "Hits");
    QVERIFY(r.result.ok());
    QCOMPARE(headings(r.grid), QStringList{"Oz  Owl of the Owls"});
    QCOMPARE(workRows(*m_db, "tbBatLeaders"), QStringList{"League B/Owl, Oz /Owls"});
}

void TestLeadersReports::unknownCategoryTouchesNothing_data()
{
    QTest::addColumn<QString>("category");
    // Each row must be refused. "case differs" shows that category names match case-sensitively.
    QTest::newRow("a column name") << "BatAvg";
    QTest::newRow("SQL") << "AB; DELETE FROM tbBatting";
    QTest::newRow("another report's category") << "Earned Run Average";
    QTest::newRow("case differs") << "batting average";
}

void TestLeadersReports::unknownCategoryTouchesNothing()
{
    QFETCH(QString, category);
    // A prior good run leaves rows in the work table, so that a change would show.
    QVERIFY(run(*m_db, "frmRptBatLeaders", kLeague, "Hits").result.ok());
    const QStringList before = workRows(*m_db, "tbBatLeaders");
    const ReportRun r = run(*m_db, "frmRptBatLeaders", "League B", category);
    QVERIFY(!r.result.ok());
    QVERIFY(r.result.message.contains(category));
    // A refused category prints only the four heading rows.
    QCOMPARE(r.grid.rowCount(), 4);
    QCOMPARE(workRows(*m_db, "tbBatLeaders"), before);
    // Six League A batting lines plus League B's one; the SQL-like category deleted nothing.
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM tbBatting"), 7);
}

void TestLeadersReports::playerWithoutRosterRow()
{
    if (velmora::test::onServer())
        QSKIP("a line without its roster row cannot be stored on a server, which always checks relationships");
    // Foreign keys are switched off only long enough to remove a roster row that a fielding line
    // still names.
    m_db->exec("PRAGMA foreign_keys = OFF");
    m_db->exec("DELETE FROM tbRoster WHERE Player = 'Glove, Gil '");
    m_db->exec("PRAGMA foreign_keys = ON");
    const ReportRun r = run(*m_db, "frmRptFieldingLeaders", kLeague, "Fielding Average");
    QVERIFY(r.result.ok());
    // With no roster names, the heading falls back to the roster key itself.
    QCOMPARE(headings(r.grid).first(), QStringLiteral("Glove, Gil  of the Tigers"));
}

void TestLeadersReports::refusedRowChangesNothing()
{
    if (velmora::test::onServer())
        QSKIP("a refused write is made with a trigger of the file engine");
    QVERIFY(run(*m_db, "frmRptPitLeaders", kLeague, "Wins").result.ok());
    const QStringList before = workRows(*m_db, "tbPitLeaders");
    QCOMPARE(before.size(), 5);
    // The work table refuses new rows after the old ones are deleted: the
    // deletion must not stay.
    QVERIFY(m_db->exec("CREATE TRIGGER refuse BEFORE INSERT ON tbPitLeaders "
                       "BEGIN SELECT RAISE(ABORT, 'no room for leaders'); END"));
    const ReportRun r = run(*m_db, "frmRptPitLeaders", kLeague, "Losses");
    QVERIFY(!r.result.ok());
    QVERIFY2(r.result.message.contains("no room for leaders"), qPrintable(r.result.message));
    QCOMPARE(workRows(*m_db, "tbPitLeaders"), before);
    // Calling refillLeaders directly gives the same message and also leaves the old rows.
    QCOMPARE(refillLeaders(m_db->db(), "frmRptPitLeaders", kLeague).message, r.result.message);
    QCOMPARE(workRows(*m_db, "tbPitLeaders"), before);
    // The connection is usable afterwards: no transaction was left open.
    QVERIFY(m_db->exec("DROP TRIGGER refuse"));
    QVERIFY(run(*m_db, "frmRptPitLeaders", kLeague, "Losses").result.ok());
}

void TestLeadersReports::lockedFileChangesNothing()
{
    QVERIFY(run(*m_db, "frmRptFieldingLeaders", kLeague, "Errors").result.ok());
    const QStringList before = workRows(*m_db, "tbFieldingLeaders");
    {
        // The file stays locked until the end of this block. The run inside must fail with a
        // message containing "locked".
        test::FileLock lock(m_db->path());
        QVERIFY(lock.held());
        const ReportRun r = run(*m_db, "frmRptFieldingLeaders", kLeague, "Errors");
        QVERIFY(!r.result.ok());
        QVERIFY2(r.result.message.contains("locked"), qPrintable(r.result.message));
    }
    // After the lock is released, the rows are unchanged and a new run succeeds.
    QCOMPARE(workRows(*m_db, "tbFieldingLeaders"), before);
    QVERIFY(run(*m_db, "frmRptFieldingLeaders", kLeague, "Errors").result.ok());
}

void TestLeadersReports::countsPastSixteenBits()
{
    // 2200 games of 15 at bats for one player.
    QVERIFY(m_db->db().connection().transaction());
    // 2200 games of 15 at bats plus Cole's original 4 makes 33004. That is past 32767, the largest
    // signed 16-bit value.
    for (int i = 0; i < 2200; ++i) {
        // Every game needs its own key, so the loop index is part of it.
        const QString game = QStringLiteral("2001-Jan-01,01:00 PM,Game %1").arg(i);
        m_db->exec("INSERT INTO tbSchedule (League, Team, Game, Field) VALUES (?, 'Tigers', ?, 'Park')",
                   {kLeague, game});
        m_db->exec("INSERT INTO tbBatting (League, Team, Game, Player, AB, B1, GO) "
                   "VALUES (?, 'Tigers', ?, 'Cole, Cy ', '15', '05', '10')",
                   {kLeague, game});
    }
    QVERIFY(m_db->db().connection().commit());
    const ReportRun r = run(*m_db, "frmRptBatLeaders", kLeague, "At Bats");
    QVERIFY(r.result.ok());
    QCOMPARE(headings(r.grid).first(), QStringLiteral("Cy  Cole of the Tigers"));
    QCOMPARE(fields(r.grid, 0).at(1), QStringLiteral("33004"));
    QCOMPARE(m_db->count("SELECT AB FROM tbBatLeaders WHERE Player = 'Cole, Cy '"), 33004);
}

// More players than the work table takes in one statement: each of them
// listed once, with his own figures, in one league.
void TestLeadersReports::everyPlayerOfALargeLeague()
{
    // 237 players in one league, all on the Owls.
    constexpr int kPlayers = 237;
    QVERIFY(m_db->db().connection().transaction());
    for (int i = 1; i <= kPlayers; ++i) {
        const QString key = QStringLiteral("Player%1, Pat ").arg(i, 3, 10, QLatin1Char('0'));
        m_db->exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName) "
                   "VALUES ('League B', 'Owls', ?, 'Pat', ?)",
                   {key, key.section(',', 0, 0)});
        m_db->exec("INSERT INTO tbBatting (League, Team, Game, Player, Date, Time, AB, Runs) "
                   "VALUES ('League B', 'Owls', ?, ?, '1997-06-01', '13:00:00', '04', ?)",
                   {kJune, key, QStringLiteral("%1").arg(i % 10, 2, 10, QLatin1Char('0'))});
    }
    QVERIFY(m_db->db().connection().commit());

    const ReportRun r = run(*m_db, "frmRptBatLeaders", "League B", "Runs");
    QVERIFY2(r.result.ok(), qPrintable(r.result.message));
    // The 237 new players plus Owl, each in exactly one row.
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM tbBatLeaders"), kPlayers + 1);
    QCOMPARE(m_db->count("SELECT COUNT(DISTINCT Player) FROM tbBatLeaders"), kPlayers + 1);
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM tbBatLeaders WHERE League <> 'League B'"), 0);
    // Players 1 to 230 make 23 full tens of 0 to 9, 45 runs each, which is 1035. Players 231 to
    // 237 add 1 to 7, which is 28. Owl adds none, for a total of 1063.
    QCOMPARE(m_db->count("SELECT SUM(Runs) FROM tbBatLeaders"), (kPlayers / 10) * 45 + 28);
    // 199 mod 10 = 9, so this checks that each row has its own player's figure.
    QCOMPARE(m_db->count("SELECT Runs FROM tbBatLeaders WHERE Player = 'Player199, Pat '"), 9);
    QCOMPARE(m_db->count("SELECT AB FROM tbBatLeaders WHERE Player = 'Player101, Pat '"), 4);
    QCOMPARE(headings(r.grid).size(), kPlayers + 1);
}

VELMORA_TEST_SUITE_GUILESS(TestLeadersReports)
#include "tst_leadersreports.moc"
