// The league and team schedules, the standings and the team record, built
// from schedule records written as the Schedule and Results screens write
// them, and printed.
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "support/CapturePrinter.h"
#include "reports/PrintReport.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportGrid.h"
#include "reports/ScheduleReports.h"
#include "store/StandingsTable.h"
#include "support/FileLock.h"
#include "support/PrintChecks.h"
#include "support/ScheduleFixture.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using namespace velmora::reports;

namespace {

// Checks the four schedule reports (league schedule, team schedule, standings and team record) by
// storing leagues, teams, fields and games in a test database. Each report is then run through its
// catalog definition with a fixed today, and the grid it returns is compared row by row. The
// helpers below build that data: leagues() sets up a second league whose rows must stay out of
// League A's reports, parseGame() and game() make games, and body() and repeated() turn grid rows
// into comparable strings. The standings tests also read tbStandings and block writes to it with
// triggers and a file lock, to check that a failed fill leaves the old rows and that showing
// unchanged standings writes nothing. The last test prints every report onto captured pages and
// checks the layout of each page.
const QDate kToday(2024, 5, 1);
// kToday as the third title row of every report writes it; each report's cell (2, 0) is compared
// against this text.
const QString kAsOf = QStringLiteral("as of Wednesday,May01,2024");
const QString kLeague = QStringLiteral("League A");
// League B holds rows that League A's reports must leave out.
const QString kOther = QStringLiteral("League B");

// Rows from the first row after the title rows, each as its cells joined
// by "|" without the empty cells at its end.
QStringList body(const ReportGrid& grid, int from = 4)
{
    // Example: a grid row {"a", "", "b", "", ""} becomes "a||b"; empty cells inside the row keep
    // their separators, and only the trailing ones are dropped. The default from = 4 skips the
    // title, selection, heading and blank rows.
    QStringList out;
    for (int r = from; r < grid.rowCount(); ++r) {
        QStringList cells = grid.row(r);
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        out << cells.join('|');
    }
    return out;
}

// Builds what body() makes of a separator row whose every cell holds the same line; for example,
// repeated('-', 3, 2) gives "---|---".
QString repeated(char c, int n, int cells)
{
    return QStringList(cells, QString(n, QLatin1Char(c))).join('|');
}

using test::game;

// Stores a game of League A.
bool add(test::TestDatabase& t, const test::ScheduledGame& g)
{
    // Returns whether the store succeeded, so callers can wrap it in QVERIFY.
    return test::scheduleGame(t, kLeague, g);
}

QDateTime at(int day, int hour, int minute = 0)
{
    // Every game the tests build with at() falls in one fixed month, so only the day and the time
    // vary; for example, at(2, 12, 30) is day 2 at 12:30.
    return QDateTime(QDate(1997, 6, day), QTime(hour, minute));
}

// Two leagues: League A with the given teams and the fields "North Park",
// "South Park" and "east field"; League B with the team "Hawks", its own
// "North Park" and a game of its own on the first of June.
void leagues(test::TestDatabase& t, const QStringList& teams)
{
    // Both leagues exist even when a test uses only League A, so that any report that leaks League
    // B's rows fails.
    for (const QString& league : {kLeague, kOther})
        t.exec("INSERT INTO tbLeague (League) VALUES (?)", {league});
    for (const QString& team : teams)
        t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {kLeague, team});
    for (const char* field : {"North Park", "South Park", "east field"})
        t.exec("INSERT INTO tbFields (League, Field) VALUES (?, ?)", {kLeague, field});
    // Hawks is a team only of League B. A League A game against Hawks therefore counts for the
    // League A team alone, as the "outside opponents" standings row checks.
    t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, 'Hawks')", {kOther});
    t.exec("INSERT INTO tbFields (League, Field) VALUES (?, 'North Park')", {kOther});
    // Outsiders is no team of either league, so this game is stored as a single record (the count
    // of 5 in standingsWorkTable counts it). QVERIFY here returns only from this helper on
    // failure.
    QVERIFY(test::scheduleGame(t, kOther,
                               game("Hawks", "Outsiders", "North Park", at(1, 13), true, 9, 1)));
}

// A game given as "Cubs 5-3 Bears": the first team's runs, the second's.
test::ScheduledGame parseGame(const QString& text, int n)
{
    // Example: "Cubs 5-3 Bears" splits into {"Cubs", "5-3", "Bears"}, giving team Cubs with 5 runs
    // and opponent Bears with 3. A missing part yields an empty name or 0 runs through value().
    const QStringList parts = text.split(' ');
    const QStringList runs = parts.value(1).split('-');
    test::ScheduledGame g;
    g.team = parts.value(0);
    g.opponent = parts.value(2);
    g.field = QStringLiteral("North Park");
    // Game n is played n days after the first, always at 13:00 on North Park, so each game of a
    // list gets its own day and the grid keeps the list's order.
    g.start = QDateTime(QDate(1997, 5, 1).addDays(n), QTime(13, 0));
    g.teamRuns = runs.value(0).toInt();
    g.opponentRuns = runs.value(1).toInt();
    return g;
}

ReportRun run(test::TestDatabase& t, const QString& form, const QStringList& selection)
{
    // findReport() is dereferenced without a check, so the form must be one the catalog holds;
    // definitions() checks each form used here.
    return runReport(*findReport(form), t.db(), selection, kToday);
}

// The work table, a row a line, in the order stored.
QStringList standingsTable(test::TestDatabase& t)
{
    QSqlQuery q(t.db().connection());
    // Ordering by rowid gives the rows in the order the fill inserted them, so a comparison also
    // checks that order.
    q.exec("SELECT League, Team, Wins, Losses, GamesBehind, Pct FROM tbStandings ORDER BY rowid");
    QStringList out;
    while (q.next())
        out << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString(), q.value(5).toString()}
                   .join('/');
    return out;
}

// The dash line that closes every standings list, even an empty one; this is why the standings
// have five rows in noGamesLeft.
const QString kStandingsEnd = QString(48, QLatin1Char('-'));

}  // namespace

// QtTest runs each private slot as a test; a slot whose name ends in _data supplies the rows that
// the slot of the same name runs once each.
class TestScheduleReports : public QObject {
    Q_OBJECT

private slots:
    void definitions_data();
    void definitions();

    void standings_data();
    void standings();
    void standingsWorkTable();
    void standingsWithoutLimitOfTeams();
    void standingsWriteRefused();
    void standingsFileLocked();
    void standingsShownAgain_data();
    void standingsShownAgain();
    void standingsCostOneStatementAsTheirPlainQuery();

    void leagueSchedule();
    void leagueScheduleOfOneTeamsGames();
    void teamSchedule();
    void teamScheduleNotes();

    void teamRecord_data();
    void teamRecord();

    void noGamesLeft_data();
    void noGamesLeft();

    void printedInsideThePage_data();
    void printedInsideThePage();
};

void TestScheduleReports::definitions_data()
{
    // Each row gives a report's selector captions and its column widths. The league reports have
    // one selector, and the team reports have a second selector for the team.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("league schedule") << "frmRptScheduleLeague" << QStringList{"Games By League :"}
                                     << QList<int>{4000, 3500, 3500};
    QTest::newRow("team schedule") << "frmRptScheduleTeam" << QStringList{"League :", "Team :"}
                                   << QList<int>{4000, 3500, 3500};
    QTest::newRow("standings") << "frmRptStandingsLeague" << QStringList{"Standings By League :"}
                               << QList<int>{4000, 1500, 1500, 1500, 1500};
    QTest::newRow("team record") << "frmRptTeamRecord" << QStringList{"League :", "Team :"}
                                 << QList<int>{4000, 3500, 3500};
}

void TestScheduleReports::definitions()
{
    QFETCH(QString, form);
    QFETCH(QStringList, captions);
    QFETCH(QList<int>, widths);
    const ReportDefinition* d = findReport(form);
    QVERIFY(d);
    // All four definitions share the same band colour, Cancel close button and first printed row;
    // only the selectors and the widths differ.
    QCOMPARE(d->band, QColor(255, 192, 192));
    QStringList shown;
    for (const auto& s : d->selectors)
        shown << s.caption;
    QCOMPARE(shown, captions);
    // The first selector is always the league box, and the second, where one exists, is the team
    // box; the selection lists passed to run() follow that order.
    QCOMPARE(d->selectors.first().objectName, QStringLiteral("cboLeague"));
    if (d->selectors.size() > 1)
        QCOMPARE(d->selectors.at(1).objectName, QStringLiteral("cboTeam"));
    QCOMPARE(d->columnWidths, widths);
    QVERIFY(d->closeButton == ReportDefinition::CloseButton::Cancel);
    // Printing starts at grid row 4, past the title rows; printedInsideThePage checks that the
    // page header draws those rows in its own way.
    QCOMPARE(d->print.firstRow, 4);
}

void TestScheduleReports::standings_data()
{
    QTest::addColumn<QStringList>("teams");
    QTest::addColumn<QStringList>("games");
    QTest::addColumn<QStringList>("expected");

    // Pct is wins over decided games: Cubs 3 / 4 = 0.750. Games behind is half the sum of the
    // leader's lead in wins and in losses: Bears (3 - 2 + 2 - 1) / 2 = 1.0 and Ants (3 - 1 + 3 -
    // 1) / 2 = 2.0.
    QTest::newRow("3-1, 2-2 and 1-3")
        << QStringList{"Ants", "Bears", "Cubs"}
        << QStringList{"Cubs 5-3 Bears", "Cubs 2-1 Ants", "Ants 0-4 Cubs", "Bears 6-2 Cubs",
                       "Bears 3-2 Ants", "Ants 7-5 Bears"}
        << QStringList{"  Cubs|  003|  001|  0.750|  00.0", "  Bears|  002|  002|  0.500|  01.0",
                       "  Ants|  001|  003|  0.250|  02.0", kStandingsEnd};
    // Owls at 3-1 and Hawks at 4-2 both have two more wins than losses, so both are 00.0 behind.
    // Owls still lead on Pct: 0.750 against 4 / 6 = 0.667.
    QTest::newRow("4-2 and 3-1, equal difference")
        << QStringList{"Hawks", "Owls"}
        << QStringList{"Hawks 2-1 Outsiders", "Hawks 2-1 Outsiders", "Hawks 2-1 Outsiders",
                       "Hawks 2-1 Outsiders", "Hawks 1-2 Outsiders", "Hawks 1-2 Outsiders",
                       "Owls 10-0 Outsiders", "Owls 10-0 Outsiders", "Owls 10-0 Outsiders",
                       "Owls 0-10 Outsiders"}
        << QStringList{"  Owls|  003|  001|  0.750|  00.0", "  Hawks|  004|  002|  0.667|  00.0",
                       kStandingsEnd};
    // Tied games count as neither a win nor a loss. With every Pct equal, the rows follow the
    // names without regard to case: Apes, bears, Cats.
    QTest::newRow("no game decided, by name")
        << QStringList{"bears", "Cats", "Apes"}
        << QStringList{"Apes 0-0 bears", "Cats 3-3 Apes", "bears 0-0 Cats"}
        << QStringList{"  Apes|  000|  000|  0.000|  00.0", "  bears|  000|  000|  0.000|  00.0",
                       "  Cats|  000|  000|  0.000|  00.0", kStandingsEnd};
    // With no team above .500, games behind is counted from an even record: Reds (4 losses) 4 / 2
    // = 2.0 and Blues 6 / 2 = 3.0. At equal Pct, the team fewer games behind is listed first, so
    // Reds come ahead of Blues.
    QTest::newRow("only losses")
        << QStringList{"Reds", "Blues"}
        << QStringList{"Reds 0-1 Outsiders", "Reds 1-2 Outsiders", "Reds 2-3 Outsiders",
                       "Reds 3-4 Outsiders", "Blues 0-1 Outsiders", "Blues 0-1 Outsiders",
                       "Blues 0-1 Outsiders", "Blues 0-1 Outsiders", "Blues 0-1 Outsiders",
                       "Blues 0-1 Outsiders"}
        << QStringList{"  Reds|  000|  004|  0.000|  02.0", "  Blues|  000|  006|  0.000|  03.0",
                       kStandingsEnd};
    // Hawks is a team of League B: a game against it counts for Cubs only,
    // and Hawks is never listed here.
    QTest::newRow("outside opponents")
        << QStringList{"Bears", "Cubs"}
        << QStringList{"Cubs 5-1 Bears", "Cubs 2-7 Hawks", "Bears 4-0 Outsiders",
                       "Bears 0-3 Outsiders"}
        << QStringList{"  Cubs|  001|  001|  0.500|  00.0", "  Bears|  001|  002|  0.333|  00.5",
                       kStandingsEnd};
    // Aces 3-0 and Bats 1-1 (the 0-0 game is not decided): (3 - 1 + 1 - 0) / 2 = 1.5 games behind.
    QTest::newRow("a game and a half behind")
        << QStringList{"Aces", "Bats"}
        << QStringList{"Aces 3-0 Outsiders", "Aces 3-0 Outsiders", "Aces 3-0 Outsiders",
                       "Bats 1-0 Outsiders", "Bats 0-1 Outsiders", "Bats 0-0 Outsiders"}
        << QStringList{"  Aces|  003|  000|  1.000|  00.0", "  Bats|  001|  001|  0.500|  01.5",
                       kStandingsEnd};
    // Runs are compared as numbers: as text, "10" sorts before "9" and "50" before "49", which
    // would turn both Ants wins into losses.
    QTest::newRow("runs of two digits")
        << QStringList{"Ants", "Bears"}
        << QStringList{"Ants 10-9 Bears", "Ants 50-49 Bears", "Bears 12-2 Ants"}
        << QStringList{"  Ants|  002|  001|  0.667|  00.0", "  Bears|  001|  002|  0.333|  01.0",
                       kStandingsEnd};
}

void TestScheduleReports::standings()
{
    QFETCH(QStringList, teams);
    QFETCH(QStringList, games);
    QFETCH(QStringList, expected);
    test::TestDatabase t;
    leagues(t, teams);
    for (int i = 0; i < games.size(); ++i)
        QVERIFY(add(t, parseGame(games.at(i), i)));

    // The league selector takes the league name as its only selection.
    const ReportRun r = run(t, "frmRptStandingsLeague", {kLeague});
    QVERIFY2(r.result.ok(), qPrintable(r.result.message));
    QCOMPARE(r.grid.columnCount(), 5);
    QCOMPARE(r.grid.cell(0, 0), QStringLiteral("Velmora Standings report for"));
    QCOMPARE(r.grid.cell(1, 0), kLeague);
    // The as-of text shares row 2 with the column headings, and row 3 is a blank separator; body()
    // skips all four of these rows.
    QCOMPARE(r.grid.row(2), (QStringList{kAsOf, "Wins", "Losses", "PCT.", "GB"}));
    QCOMPARE(r.grid.row(3), QStringList(5, QString()));
    QCOMPARE(body(r.grid), expected);
}

void TestScheduleReports::standingsWorkTable()
{
    test::TestDatabase t;
    leagues(t, {"Ants", "Bears", "Cubs"});
    QVERIFY(add(t, parseGame("Cubs 5-3 Bears", 0)));
    QVERIFY(add(t, parseGame("Ants 0-0 Cubs", 1)));
    // Filling for League B first leaves only its Hawks row, 1 win, 0 losses, 0 behind and Pct 1.
    QVERIFY(run(t, "frmRptStandingsLeague", {kOther}).result.ok());
    QCOMPARE(standingsTable(t), QStringList{"League B/Hawks/1/0/0/1"});

    // Each fill replaces every row, of every league; a team without a game
    // of its own has no row.
    QVERIFY(run(t, "frmRptStandingsLeague", {kLeague}).result.ok());
    // The stored GamesBehind is negative and counted from the leader, as (wins - losses - leader's
    // difference) / 2. With Cubs 1-0 as leader, Bears at 0-1 get (-1 - 1) / 2 = -1 and Ants at 0-0
    // get (0 - 1) / 2 = -0.5. Ants have a row because their tie is a game of their own.
    QCOMPARE(standingsTable(t),
             (QStringList{"League A/Ants/0/0/-0.5/0", "League A/Bears/0/1/-1/0",
                          "League A/Cubs/1/0/0/1"}));
    QVERIFY(run(t, "frmRptStandingsLeague", {kLeague}).result.ok());
    // Filling the same league again replaces its rows rather than adding to them: still 3 rows.
    QCOMPARE(t.count("SELECT COUNT(*) FROM tbStandings"), 3);
    // The schedule is only read.
    QCOMPARE(t.count("SELECT COUNT(*) FROM tbSchedule"), 5);
}

void TestScheduleReports::standingsWithoutLimitOfTeams()
{
    test::TestDatabase t;
    QStringList teams;
    // Team00 to Team59: the two-digit names sort in the same order as the numbers.
    for (int i = 0; i < 60; ++i)
        teams << QStringLiteral("Team%1").arg(i, 2, 10, QLatin1Char('0'));
    leagues(t, teams);
    // One transaction around the 3540 inserts keeps the setup from committing each game on its
    // own.
    QVERIFY(t.db().connection().transaction());
    // Team n wins n of its games against the outsiders and loses the rest
    // of 59.
    for (int i = 0; i < teams.size(); ++i)
        for (int g = 0; g < 59; ++g) {
            test::ScheduledGame game = parseGame(teams.at(i) + " 1-0 Outsiders", g);
            // For g < i the team keeps the 1-0 win; from g = i on, the runs are swapped into a
            // loss. Team i thus goes i and 59 - i.
            if (g >= i)
                std::swap(game.teamRuns, game.opponentRuns);
            QVERIFY(add(t, game));
        }
    QVERIFY(t.db().connection().commit());

    const ReportRun r = run(t, "frmRptStandingsLeague", {kLeague});
    QVERIFY(r.result.ok());
    const QStringList rows = body(r.grid);
    // 61 rows are the 60 teams plus the closing dash line: no cap on the number of teams is
    // applied.
    QCOMPARE(rows.size(), 61);
    QCOMPARE(rows.first(), QStringLiteral("  Team59|  059|  000|  1.000|  00.0"));
    // Team00 at 0-59 trails Team59 at 59-0 by (59 + 59) / 2 = 59.0 games, which still fits the
    // two-digit column.
    QCOMPARE(rows.at(59), QStringLiteral("  Team00|  000|  059|  0.000|  59.0"));
    // Team58 at 58-1: Pct 58 / 59 = 0.983, and (59 - 58 + 1 - 0) / 2 = 1.0 behind.
    QCOMPARE(rows.at(1), QStringLiteral("  Team58|  058|  001|  0.983|  01.0"));
}

void TestScheduleReports::standingsWriteRefused()
{
    // RAISE(ABORT, ...) in a trigger is the file engine's syntax, so a server run skips this test.
    if (velmora::test::onServer())
        QSKIP("a refused write is made with a trigger of the file engine");
    test::TestDatabase t;
    leagues(t, {"Ants", "Bears"});
    QVERIFY(add(t, parseGame("Ants 5-3 Bears", 0)));
    // Seeds the table with League B's single row, which a failed League A fill must not remove.
    QVERIFY(run(t, "frmRptStandingsLeague", {kOther}).result.ok());
    const QStringList before = standingsTable(t);
    QCOMPARE(before.size(), 1);

    // The old rows are deleted before the new ones are refused: the
    // deletion must not stay.
    QVERIFY(t.exec("CREATE TRIGGER refuse BEFORE INSERT ON tbStandings "
                   "BEGIN SELECT RAISE(ABORT, 'no room for standings'); END"));
    const ReportRun r = run(t, "frmRptStandingsLeague", {kLeague});
    // The trigger's message must reach the report result, so the user sees why the standings could
    // not be shown.
    QVERIFY(!r.result.ok());
    QVERIFY2(r.result.message.contains("no room for standings"), qPrintable(r.result.message));
    QCOMPARE(standingsTable(t), before);
    // Calling the store's refill directly gives the same message and the same untouched table, so
    // the rollback lies in the refill itself and not in the report around it.
    QCOMPARE(store::StandingsTable::refill(t.db(), kLeague).message, r.result.message);
    QCOMPARE(standingsTable(t), before);

    // No transaction was left open: the next fill works.
    QVERIFY(t.exec("DROP TRIGGER refuse"));
    QVERIFY(run(t, "frmRptStandingsLeague", {kLeague}).result.ok());
    // After the trigger is dropped, the fill runs: if a transaction had been left open, this would
    // fail or not persist. The two rows are Ants and Bears.
    QCOMPARE(standingsTable(t).size(), 2);
}

void TestScheduleReports::standingsFileLocked()
{
    test::TestDatabase t;
    leagues(t, {"Ants", "Bears"});
    QVERIFY(add(t, parseGame("Ants 5-3 Bears", 0)));
    QVERIFY(run(t, "frmRptStandingsLeague", {kOther}).result.ok());
    const QStringList before = standingsTable(t);
    {
        // The lock on the database file is held for the block only; its release at the closing
        // brace lets the run after it succeed.
        test::FileLock lock(t.path());
        QVERIFY(lock.held());
        const ReportRun r = run(t, "frmRptStandingsLeague", {kLeague});
        QVERIFY(!r.result.ok());
        // The refusal is reported with "locked" in its message rather than as a silent empty
        // report.
        QVERIFY2(r.result.message.contains("locked"), qPrintable(r.result.message));
    }
    // The failed fill changed nothing: the table still holds League B's row.
    QCOMPARE(standingsTable(t), before);
    QVERIFY(run(t, "frmRptStandingsLeague", {kLeague}).result.ok());
}

void TestScheduleReports::standingsShownAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("league");
    QTest::addColumn<bool>("rewritten");
    // Each row names an SQL change made after the first show, the league shown again, and whether
    // that show has to write the table.
    QTest::newRow("nothing changed") << "" << kLeague << false;
    // Scores the second game (n = 1, the 0-0 tie) for both records: Ants lose 2-7, which makes
    // them 1-1. The runs are stored as two-digit text.
    QTest::newRow("a result entered")
        << "UPDATE tbSchedule SET RunsFor = CASE Team WHEN 'Ants' THEN '02' ELSE '07' END, "
           "RunsAgainst = CASE Team WHEN 'Ants' THEN '07' ELSE '02' END WHERE Day = '02'"
        << kLeague << true;
    // The table holds League A's rows, so showing League B has to rewrite it.
    QTest::newRow("another league") << "" << kOther << true;
    // A row of another league left in the table counts as a difference: a fill keeps only the
    // shown league's rows, as the count check after the rewrite shows.
    QTest::newRow("a stray row")
        << "INSERT INTO tbStandings (League, Team, Wins, Losses, GamesBehind, Pct) "
           "VALUES ('League B', 'Hawks', 1, 0, 0, 1)"
        << kLeague << true;
    QTest::newRow("a row changed") << "UPDATE tbStandings SET Pct = 0.5 WHERE Team = 'Ants'"
                                   << kLeague << true;
}

void TestScheduleReports::standingsShownAgain()
{
    if (velmora::test::onServer())
        QSKIP("the writes are watched with triggers of the file engine");
    // Showing the same standings again writes nothing; anything else that
    // the table does not hold yet is written.
    QFETCH(QString, change);
    QFETCH(QString, league);
    QFETCH(bool, rewritten);
    test::TestDatabase t;
    leagues(t, {"Ants", "Bears"});
    QVERIFY(add(t, parseGame("Ants 5-3 Bears", 0)));
    QVERIFY(add(t, parseGame("Ants 0-0 Bears", 1)));
    const ReportRun first = run(t, "frmRptStandingsLeague", {kLeague});
    QVERIFY(first.result.ok());
    if (!change.isEmpty())
        QVERIFY(t.exec(change));
    const QStringList before = standingsTable(t);
    // Blocking both deletes and inserts turns any write into a failed run, so the outcome shows
    // whether the second show tried to write.
    for (const char* what : {"DELETE", "INSERT"})
        QVERIFY(t.exec(QStringLiteral("CREATE TRIGGER refuse%1 BEFORE %1 ON tbStandings "
                                      "BEGIN SELECT RAISE(ABORT, 'no writing'); END")
                           .arg(what)));

    const ReportRun again = run(t, "frmRptStandingsLeague", {league});
    // Whether or not the write was refused, the table is as it was before.
    QCOMPARE(standingsTable(t), before);
    if (rewritten) {
        QVERIFY(!again.result.ok());
        QVERIFY2(again.result.message.contains("no writing"), qPrintable(again.result.message));
    } else {
        QVERIFY2(again.result.ok(), qPrintable(again.result.message));
        // When nothing differs, the second show is read from the unchanged table and gives the
        // first grid row for row.
        QCOMPARE(again.grid.rows(), first.grid.rows());
    }

    // Without the triggers the table is written and the standings follow.
    for (const char* what : {"DELETE", "INSERT"})
        QVERIFY(t.exec(QStringLiteral("DROP TRIGGER refuse%1").arg(what)));
    const ReportRun written = run(t, "frmRptStandingsLeague", {league});
    QVERIFY(written.result.ok());
    // After a rewrite, the table holds only the shown league's rows.
    QCOMPARE(t.count("SELECT COUNT(*) FROM tbStandings WHERE League <> ?", {league}), 0);
    // After the scored tie, Ants are 1-1 at 0.500, and Bears share their record, so Ants still
    // lead by name.
    if (change.startsWith("UPDATE tbSchedule"))
        QCOMPARE(body(written.grid).first(), QStringLiteral("  Ants|  001|  001|  0.500|  00.0"));
}

void TestScheduleReports::standingsCostOneStatementAsTheirPlainQuery()
{
    // Only on a server does each statement cost a round trip, so the count is checked there.
    if (!velmora::test::onServer())
        QSKIP("a statement is a trip to the server and back only on a server");
    // On a line of some milliseconds the trips are the report's cost: the
    // work table is filled and read back by one statement on the server,
    // as many as a plain query of the same rows; the table holds them.
    test::TestDatabase t;
    leagues(t, {"Ants", "Bears", "Cubs"});
    QVERIFY(add(t, parseGame("Ants 5-3 Bears", 0)));
    QVERIFY(add(t, parseGame("Cubs 2-7 Ants", 1)));
    // Shown twice: the first time the table is filled, and the second time it already matches;
    // both runs must take a single statement.
    for (int shown = 0; shown < 2; ++shown) {
        const qint64 before = t.db().statementsRun();
        const ReportRun r = run(t, "frmRptStandingsLeague", {kLeague});
        QVERIFY2(r.result.ok(), qPrintable(r.result.message));
        QCOMPARE(t.db().statementsRun() - before, qint64(1));
        // Ants won 5-3 and 7-2 and lead at 2-0.
        QCOMPARE(body(r.grid).first(), QStringLiteral("  Ants|  002|  000|  1.000|  00.0"));
        // The three League A teams keep their rows in the table after the one statement.
        QCOMPARE(t.count("SELECT COUNT(*) FROM tbStandings WHERE League = ?", {kLeague}), 3);
    }
}

void TestScheduleReports::leagueSchedule()
{
    test::TestDatabase t;
    leagues(t, {"Ants", "Bears", "Cubs"});
    // A double-header on North Park; a game on a field whose name sorts
    // first without regard to case; an opponent from outside; the next day
    // a game written from the visitors' side.
    QVERIFY(add(t, game("Cubs", "Bears", "North Park", at(1, 13), true, 5, 3)));
    // home = false makes the opponent the home side: this game is listed as Bears at home against
    // Cubs.
    QVERIFY(add(t, game("Cubs", "Bears", "North Park", at(1, 19), false)));
    QVERIFY(add(t, game("Ants", "Outsiders", "east field", at(1, 13), true)));
    QVERIFY(add(t, game("Bears", "Ants", "South Park", at(2, 12, 30), false)));

    const ReportRun r = run(t, "frmRptScheduleLeague", {kLeague});
    QVERIFY(r.result.ok());
    QCOMPARE(r.grid.columnCount(), 3);
    QCOMPARE(r.grid.cell(0, 0), QStringLiteral("Velmora Schedule report for"));
    QCOMPARE(r.grid.cell(1, 0), kLeague);
    QCOMPARE(r.grid.row(2), (QStringList{kAsOf, "Home", "Visitor"}));
    QCOMPARE(r.grid.row(3), QStringList(3, QString()));
    // Fields sort without regard to case, so "east field" comes before "North Park"; within a
    // field, games run by time. A row of 33 underscores per cell separates days, and 55 dashes per
    // cell end the list.
    QCOMPARE(body(r.grid),
             (QStringList{"Sunday,June01,1997", "   east field", "      01:00 PM|Ants|Outsiders",
                          "   North Park", "      01:00 PM|Cubs|Bears",
                          "      07:00 PM|Bears|Cubs", repeated('_', 33, 3),
                          "Monday,June02,1997", "   South Park", "      12:30 PM|Ants|Bears",
                          repeated('-', 55, 3)}));
}

void TestScheduleReports::leagueScheduleOfOneTeamsGames()
{
    // Every game once, whichever of its two records the database gives
    // first; the teams of League B never appear.
    test::TestDatabase t;
    leagues(t, {"Ants", "Bears", "Cubs"});
    // Each game between two League A teams is stored as two mirrored records, which makes the 6
    // counted below.
    QVERIFY(add(t, game("Ants", "Bears", "North Park", at(3, 10), true)));
    QVERIFY(add(t, game("Cubs", "Ants", "North Park", at(3, 11), false)));
    QVERIFY(add(t, game("Bears", "Cubs", "North Park", at(3, 12), true)));
    QCOMPARE(t.count("SELECT COUNT(*) FROM tbSchedule WHERE League = ?", {kLeague}), 6);
    const ReportRun r = run(t, "frmRptScheduleLeague", {kLeague});
    // Each game is listed once, with its home side first: the Cubs-Ants game was stored with Cubs
    // as visitors, so it reads Ants against Cubs.
    QCOMPARE(body(r.grid),
             (QStringList{"Tuesday,June03,1997", "   North Park", "      10:00 AM|Ants|Bears",
                          "      11:00 AM|Ants|Cubs", "      12:00 PM|Bears|Cubs",
                          repeated('-', 55, 3)}));
}

void TestScheduleReports::teamSchedule()
{
    test::TestDatabase t;
    leagues(t, {"Ants", "Bears", "Cubs"});
    QVERIFY(add(t, game("Cubs", "Bears", "North Park", at(1, 13), true)));
    // Ants against Outsiders is not a Bears game and must not appear in Bears' schedule.
    QVERIFY(add(t, game("Ants", "Outsiders", "North Park", at(1, 15), true)));
    QVERIFY(add(t, game("Ants", "Bears", "South Park", at(4, 18), true)));

    // Bears' own records: home and visitors as each says.
    const ReportRun r = run(t, "frmRptScheduleTeam", {kLeague, "Bears"});
    QVERIFY(r.result.ok());
    QCOMPARE(r.grid.cell(0, 0), QStringLiteral("Velmora Schedule report for"));
    // The selection row names the team and its league.
    QCOMPARE(r.grid.cell(1, 0), QStringLiteral("Bears of League A"));
    QCOMPARE(r.grid.row(2), (QStringList{kAsOf, "Home", "Visitor"}));
    QCOMPARE(body(r.grid),
             (QStringList{"Sunday,June01,1997", "   North Park", "      01:00 PM|Cubs|Bears",
                          repeated('_', 33, 3), "Wednesday,June04,1997", "   South Park",
                          "      06:00 PM|Ants|Bears", repeated('-', 55, 3)}));
}

void TestScheduleReports::teamScheduleNotes()
{
    test::TestDatabase t;
    leagues(t, {"Bears", "Cubs"});
    const QString notes = QStringLiteral(
        "Bring the blue shirts and both bags of bats to the game; the bus leaves the school at "
        "five sharp and comes back at nine.");
    // The length is pinned so that the wrapping below stays a test of a note longer than one line.
    QCOMPARE(notes.size(), 120);
    test::ScheduledGame g = game("Cubs", "Bears", "North Park", at(1, 13), true);
    g.notes = notes;
    QVERIFY(add(t, g));
    QVERIFY(add(t, game("Cubs", "Bears", "North Park", at(2, 13), true)));

    const ReportRun r = run(t, "frmRptScheduleTeam", {kLeague, "Cubs"});
    // The notes follow the game after a "   " row, wrapped at word boundaries into lines that each
    // start with a space.
    QCOMPARE(body(r.grid),
             (QStringList{"Sunday,June01,1997", "   North Park", "      01:00 PM|Cubs|Bears",
                          "   ", " Bring the blue shirts and both bags of bats to the game; ",
                          " the bus leaves the school at five sharp and comes back at ",
                          " nine.", repeated('_', 33, 3), "Monday,June02,1997",
                          "   North Park", "      01:00 PM|Cubs|Bears", repeated('-', 55, 3)}));

    // The notes are the team's own: the opponent's schedule has none.
    const ReportRun bears = run(t, "frmRptScheduleTeam", {kLeague, "Bears"});
    // Eight rows: a day, a field and a game for each of the two days, the underscore separator and
    // the closing dashes, with no note lines.
    QCOMPARE(body(bears.grid).size(), 8);
    QVERIFY(!body(bears.grid).join('\n').contains("shirts"));
}

void TestScheduleReports::teamRecord_data()
{
    QTest::addColumn<QString>("team");
    QTest::addColumn<QStringList>("expected");
    // The team record closes with 39-dash lines around its summary, not the 55 of the schedules.
    const QString dashes = repeated('-', 39, 3);
    // Cubs: won 5-3, lost 2-6, tied 4-4 (not listed, nor is its day), and won 10-0 with a second
    // note. Pct is 2 / 3 = .667, with no leading zero. The day separator here is a single "___"
    // cell.
    QTest::newRow("won and lost")
        << "Cubs"
        << QStringList{"Sunday,June01,1997", "   North Park", "      01:00 PM|     05|          03",
                       "      ------ WIN ------", "      07:00 PM|     02|          06",
                       "      ------ LOSS ------", "___", "Tuesday,June03,1997", "   South Park",
                       "      01:00 PM|     10|          00", "      ------ WIN ------",
                       " Shortened to seven innings", " ", dashes,
                       "Team Record    Pct = .667|Wins = 2|Losses = 1", dashes};
    // The mirror records: the runs exchanged, the notes not.
    QTest::newRow("the other side")
        << "Bears"
        << QStringList{"Sunday,June01,1997", "   North Park", "      01:00 PM|     03|          05",
                       "      ------ LOSS ------", "      07:00 PM|     06|          02",
                       "      ------ WIN ------", " ", dashes,
                       "Team Record    Pct = .500|Wins = 1|Losses = 1", dashes};
    // Ants have a 4-4 tie and an unscored game, so no day is listed and Pct is .000 over no
    // decided games.
    QTest::newRow("only tied or unplayed games")
        << "Ants"
        << QStringList{" ", dashes, "Team Record    Pct = .000|Wins = 0|Losses = 0", dashes};
    // Pct 1 / 1 is printed as 1.000, the only case with a digit before the point.
    QTest::newRow("every game won")
        << "Owls"
        << QStringList{"Monday,June02,1997", "   East Park", "      01:00 PM|     04|          01",
                       "      ------ WIN ------", " ", dashes,
                       "Team Record    Pct = 1.000|Wins = 1|Losses = 0", dashes};
}

void TestScheduleReports::teamRecord()
{
    QFETCH(QString, team);
    QFETCH(QStringList, expected);
    test::TestDatabase t;
    leagues(t, {"Ants", "Bears", "Cubs", "Owls"});
    t.exec("INSERT INTO tbFields (League, Field) VALUES (?, 'East Park')", {kLeague});
    QVERIFY(add(t, game("Cubs", "Bears", "North Park", at(1, 13), true, 5, 3)));
    QVERIFY(add(t, game("Cubs", "Bears", "North Park", at(1, 19), false, 2, 6)));
    QVERIFY(add(t, game("Cubs", "Ants", "South Park", at(2, 13), true, 4, 4)));
    test::ScheduledGame won = game("Cubs", "Outsiders", "South Park", at(3, 13), true, 10, 0);
    // Only the second note field is shown on the team record; the first field (notes) shown by
    // teamSchedule does not appear here.
    won.notesII = QStringLiteral("Shortened to seven innings");
    QVERIFY(add(t, won));
    // Stored without runs, this game is unplayed and appears in no team's record.
    QVERIFY(add(t, game("Ants", "Bears", "East Park", at(4, 13), true)));
    QVERIFY(add(t, game("Owls", "Outsiders", "East Park", at(2, 13), true, 4, 1)));

    const ReportRun r = run(t, "frmRptTeamRecord", {kLeague, team});
    QVERIFY(r.result.ok());
    QCOMPARE(r.grid.cell(0, 0), QStringLiteral("Velmora Team Record for"));
    QCOMPARE(r.grid.cell(1, 0), team + " of League A");
    // The team record's headings are the two runs columns rather than Home and Visitor.
    QCOMPARE(r.grid.row(2), (QStringList{kAsOf, "Runs For", "Runs Against"}));
    QCOMPARE(body(r.grid), expected);
}

void TestScheduleReports::noGamesLeft_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<int>("rows");
    // League C was never stored, and the team Idle has no games: each report must still build its
    // title rows.
    QTest::newRow("league schedule") << "frmRptScheduleLeague" << QStringList{"League C"} << 4;
    QTest::newRow("team schedule") << "frmRptScheduleTeam" << QStringList{kLeague, "Idle"} << 4;
    QTest::newRow("team record") << "frmRptTeamRecord" << QStringList{kLeague, "Idle"} << 4;
    // The standings' fifth row is the closing dash line, kept even when the list is empty.
    QTest::newRow("standings") << "frmRptStandingsLeague" << QStringList{"League C"} << 5;
}

void TestScheduleReports::noGamesLeft()
{
    // Games deleted after the lists were filled: the title rows only (the
    // standings also close their empty list).
    QFETCH(QString, form);
    QFETCH(QStringList, selection);
    QFETCH(int, rows);
    test::TestDatabase t;
    leagues(t, {"Idle"});
    const ReportRun r = run(t, form, selection);
    QVERIFY(r.result.ok());
    QCOMPARE(r.grid.rowCount(), rows);
    QVERIFY(!r.grid.cell(0, 0).isEmpty());
    QVERIFY(r.grid.cell(2, 0).startsWith("as of "));
}

void TestScheduleReports::printedInsideThePage_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("page");
    // Each heading entry is "column:text", split on ':' in printedInsideThePage to find where the
    // word must be drawn.
    QTest::addColumn<QStringList>("heading");  // column:text
    for (const auto& [form, heading] : QList<std::pair<QString, QStringList>>{
             {"frmRptScheduleLeague", {"45:Home", "90:Visitors"}},
             {"frmRptScheduleTeam", {"45:Home", "90:Visitors"}},
             {"frmRptStandingsLeague", {"45:Wins", "65:Losses", "85:PCT", "105:GB"}},
             {"frmRptTeamRecord", {"70:Runs For", "115:Runs Against"}}}) {
        // Each report is printed on both A4 and Letter, so the layout must fit the narrower and
        // the shorter of the two pages.
        QTest::newRow(qPrintable(form + " A4")) << form << int(QPageSize::A4) << heading;
        QTest::newRow(qPrintable(form + " Letter")) << form << int(QPageSize::Letter) << heading;
    }
}

void TestScheduleReports::printedInsideThePage()
{
    // Names as long as the file holds, in wide capitals, notes that run
    // over the page, and enough games for several pages.
    QFETCH(QString, form);
    QFETCH(int, page);
    QFETCH(QStringList, heading);
    test::TestDatabase t;
    const QString wide = QStringLiteral("MWWM").repeated(10);
    // Thirty characters of wide capitals with a distinct last letter, so a name clipped at the
    // page edge loses its H or V.
    const QString home = wide.left(29) + 'H';
    const QString away = wide.left(29) + 'V';
    const QString field = wide.left(39) + 'F';
    leagues(t, {home, away});
    t.exec("INSERT INTO tbFields (League, Field) VALUES (?, ?)", {kLeague, field});
    for (int i = 0; i < 40; ++i) {
        // Games 0 to 27 fall on days 1 to 28 at 13:00, and games 28 to 39 on days 1 to 12 at
        // 14:00. The home side alternates, and the runs i % 7 against i % 5 give wins, losses and
        // ties.
        test::ScheduledGame g = game(home, away, field, at(1 + i % 28, 13 + i / 28), i % 2 == 0,
                              i % 7, i % 5);
        // A note with no spaces over 120 characters cannot be wrapped at a word boundary and has
        // to be broken to stay inside the page.
        g.notes = QStringLiteral("https://example.org/") + QString("abcdefghij").repeated(12);
        g.notesII = QString("The home team's pitcher left in the third inning. ").repeated(3);
        QVERIFY(add(t, g));
    }
    const ReportDefinition& def = *findReport(form);
    const QStringList selection =
        def.selectors.size() > 1 ? QStringList{kLeague, home} : QStringList{kLeague};
    const ReportRun r = runReport(def, t.db(), selection, kToday);
    QVERIFY(r.result.ok());

    CapturePrinter p(test::pdfPage(QPageSize::PageSizeId(page)));
    QVERIFY(printReport(r.grid, def.print, p, kToday));
    // Forty games and their notes need at least two pages; the standings of two teams can fit on
    // one.
    QVERIFY(p.pageCount() >= (form == "frmRptStandingsLeague" ? 1 : 2));
    const QStringList faults = test::geometryFaults(p);
    // Only the first five faults are shown, to keep a failure message readable.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join('\n')));

    // Every page: the header, then the printed heading words at their
    // columns (not the grid's heading row), then an empty line.
    for (int n = 1; n <= p.pageCount(); ++n) {
        const QList<CapturePrinter::Line> lines = p.page(n);
        QVERIFY(lines.size() > 6);
        // The header repeats the grid's title at column 2 with the page number at column 110, and
        // the selection at column 2 with today's date at column 100.
        QCOMPARE(lines.at(1).textAt(2), r.grid.cell(0, 0));
        QCOMPARE(lines.at(1).textAt(110), QStringLiteral("Page %1").arg(n));
        QCOMPARE(lines.at(2).textAt(2), r.grid.cell(1, 0));
        QCOMPARE(lines.at(2).textAt(100), QStringLiteral("Wednesday,May01,2024"));
        // The printed heading holds exactly the listed words, which differ from the grid's own
        // headings (for example Visitors against Visitor and PCT against PCT.).
        QCOMPARE(lines.at(4).texts.size(), heading.size());
        for (const QString& h : heading)
            QCOMPARE(lines.at(4).textAt(h.section(':', 0, 0).toInt()), h.section(':', 1));
        QVERIFY(lines.at(5).texts.isEmpty());
        QVERIFY(lines.at(6).textAt(2) != kAsOf);
    }
}

// Defines the test program's entry point for this class; the moc include below supplies the slot
// metadata QtTest needs.
VELMORA_TEST_SUITE(TestScheduleReports)
#include "tst_schedulereports.moc"
