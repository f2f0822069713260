// The database generator: what it writes must be records the program itself
// could have written, so that screens, reports and timings run on believable
// data. Each check reads the generated file back with SQL.
#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "gendb/Generator.h"
#include "shell/ModCommon.h"
#include "shell/Navigation.h"
#include "store/Database.h"
#include "store/ScheduleTable.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using velmora::store::ScheduleTable;
using velmora::tools::Generator;
using velmora::tools::GeneratorOptions;

namespace {

// Two leagues (one with a designated hitter, one without), an odd number of
// teams so that every round has a team without a game, and a bench of one.
GeneratorOptions fixtureOptions()
{
    // Fixed numbers and seed 7, so every run builds the same file. These give 10 teams, 4 fields,
    // 110 roster rows and 80 schedule rows.
    GeneratorOptions o;
    o.leagues = 2;
    o.teamsPerLeague = 5;
    o.fieldsPerLeague = 2;
    o.playersPerTeam = 11;
    o.gamesPerTeam = 8;
    o.playedPercent = 75;
    o.seed = 7;
    return o;
}

// Month abbreviations as they appear in the game text. Index plus one gives the month number, for
// example "Mar" at index 2 gives month 3.
const QStringList kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A digest of the roster, schedule and statistics rows of one database (a
// file or a server URL). The rows are sorted here, not by the engine, so that
// the two engines' orders of names that differ only in case do not matter.
QByteArray digestOf(const QString& path)
{
    // Each call opens its own named connection to the file or URL. An empty result means open or
    // query failed, which is why callers check for a non-empty digest.
    velmora::store::Database db(QStringLiteral("gendb-digest"));
    if (!db.open(path).ok())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    {
        QSqlQuery q(db.connection());
        for (const char* sql : {"SELECT * FROM tbRoster ORDER BY League, Team, Player",
                                "SELECT * FROM tbSchedule ORDER BY League, Team, Game",
                                "SELECT * FROM tbBatting ORDER BY League, Team, Game, Player",
                                "SELECT * FROM tbPitching ORDER BY League, Team, Game, Player",
                                "SELECT * FROM tbFielding ORDER BY League, Team, Game, Player, "
                                "Position"}) {
            // Any failed query makes the whole digest empty rather than a partial hash.
            if (!q.exec(QString::fromLatin1(sql)))
                return {};
            QList<QByteArray> rows;
            while (q.next()) {
                QByteArray row;
                // A server's table shows its row identity as a column of
                // its own, which a file keeps hidden.
                for (int c = 0; c < q.record().count(); ++c)
                    if (q.record().fieldName(c).compare(QLatin1String("rowid"), Qt::CaseInsensitive) != 0)
                        row += q.value(c).toString().toUtf8() + '\t';
                rows << row;
            }
            // Each field ends in a tab and each row in a newline, so rows and fields cannot run
            // together to give equal hashes for different data.
            std::sort(rows.begin(), rows.end());
            for (const QByteArray& row : std::as_const(rows))
                hash.addData(row + '\n');
        }
    }
    db.close();
    return hash.result();
}

}  // namespace

class TestGenDb : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void countsFollowTheOptions();
    void relationshipsHold_data();
    void relationshipsHold();
    void everyGameHasItsMirror();
    void gameTextsAgreeWithTheirColumns();
    void statisticsRowsCarryTheirGameDate_data();
    void statisticsRowsCarryTheirGameDate();
    void twoDigitCountsStayInTheirLists_data();
    void twoDigitCountsStayInTheirLists();
    void battingRowsPassTheScreenChecks();
    void pitchingRowsPassTheScreenChecks();
    void fieldingPositionsComeFromTheList();
    void gamesAgreeWithTheirResults_data();
    void gamesAgreeWithTheirResults();
    void seasonIsPartlyPlayed();
    void playerNamesAreComposed();
    void everyScreenIsOffered();

    void sameSeedGivesTheSameFile();
    void serverGetsTheSameRows();
    void refusesAnExistingFile();
    void refusesBadOptions_data();
    void refusesBadOptions();
    void toolCommandLine_data();
    void toolCommandLine();

private:
    // Runs a query that returns one number. On failure it warns and returns -1, so a broken query
    // fails a comparison with 0 instead of passing it.
    int count(const QString& sql);

    QTemporaryDir m_dir;
    QString m_path;
    // Kept beside the connection so tests can compare what was written against the options that
    // asked for it.
    GeneratorOptions m_options = fixtureOptions();
    // Totals the generator reported for the fixture file, compared against the rows actually
    // present.
    velmora::tools::GeneratedCounts m_counts;
    // Owned here: created in initTestCase, deleted in cleanupTestCase, and shared by every test in
    // between.
    velmora::store::Database* m_db = nullptr;
};

int TestGenDb::count(const QString& sql)
{
    QSqlQuery q(m_db->connection());
    if (!q.exec(sql) || !q.next()) {
        qWarning("query failed: %s\n%s", qPrintable(q.lastError().text()), qPrintable(sql));
        return -1;
    }
    return q.value(0).toInt();
}

// The fixture file is generated once for the whole suite. Every test that reads m_db sees the same
// data, and none of them writes to it.
void TestGenDb::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(QStringLiteral("fixture.mdb"));
    Generator generator(m_options);
    const auto result = generator.generate(m_path);
    QVERIFY2(result.ok(), qPrintable(result.message));
    m_counts = generator.counts();
    m_db = new velmora::store::Database(QStringLiteral("gendb-test"));
    const auto opened = m_db->open(m_path);
    QVERIFY2(opened.ok(), qPrintable(opened.message));
}

void TestGenDb::cleanupTestCase()
{
    delete m_db;
    m_db = nullptr;
}

// With the fixture options: 2 leagues, 10 teams, 4 fields, 110 roster rows and 80 schedule rows,
// with every team at exactly 8 games and 11 players.
void TestGenDb::countsFollowTheOptions()
{
    const int teams = m_options.leagues * m_options.teamsPerLeague;
    QCOMPARE(count("SELECT count(*) FROM tbLeague"), m_options.leagues);
    QCOMPARE(count("SELECT count(*) FROM tbTeam"), teams);
    QCOMPARE(count("SELECT count(*) FROM tbFields"), m_options.leagues * m_options.fieldsPerLeague);
    QCOMPARE(count("SELECT count(*) FROM tbRoster"), teams * m_options.playersPerTeam);
    // Every team plays its games: one schedule row per team and game.
    QCOMPARE(count("SELECT count(*) FROM tbSchedule"), teams * m_options.gamesPerTeam);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM (SELECT League, Team FROM tbSchedule "
                                  "GROUP BY League, Team HAVING count(*) <> %1)")
                       .arg(m_options.gamesPerTeam)),
             0);
    // The literal 11 matches playersPerTeam in fixtureOptions and must change with it.
    QCOMPARE(count("SELECT count(*) FROM (SELECT League, Team FROM tbRoster GROUP BY League, "
                   "Team HAVING count(*) <> 11)"),
             0);

    // What the generator reports is what it wrote.
    QCOMPARE(m_counts.leagues, qint64(m_options.leagues));
    QCOMPARE(m_counts.players, qint64(count("SELECT count(*) FROM tbRoster")));
    QCOMPARE(m_counts.scheduleRows, qint64(count("SELECT count(*) FROM tbSchedule")));
    QCOMPARE(m_counts.batting, qint64(count("SELECT count(*) FROM tbBatting")));
    QCOMPARE(m_counts.pitching, qint64(count("SELECT count(*) FROM tbPitching")));
    QCOMPARE(m_counts.fielding, qint64(count("SELECT count(*) FROM tbFielding")));
    // Each game has two schedule rows, one per team, so played games are counted once, on the home
    // side only.
    QCOMPARE(m_counts.playedGames,
             qint64(count("SELECT count(*) FROM tbSchedule WHERE HomeVisitors = 'Home' AND "
                          + ScheduleTable::playedGame())));
}

// Each entry in columns is either a name shared by child and parent, or child=parent where the
// names differ, as with Opponent=Team.
void TestGenDb::relationshipsHold_data()
{
    QTest::addColumn<QString>("child");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("columns");
    for (const char* stats : {"tbBatting", "tbPitching", "tbFielding"}) {
        QTest::addRow("%s in tbSchedule", stats) << stats << "tbSchedule" << "League,Team,Game";
        QTest::addRow("%s in tbRoster", stats) << stats << "tbRoster" << "League,Team,Player";
    }
    QTest::newRow("tbSchedule in tbTeam") << "tbSchedule" << "tbTeam" << "League,Team";
    QTest::newRow("tbSchedule in tbFields") << "tbSchedule" << "tbFields" << "League,Field";
    QTest::newRow("tbSchedule opponent in tbTeam") << "tbSchedule" << "tbTeam" << "League,Opponent=Team";
    QTest::newRow("tbRoster in tbTeam") << "tbRoster" << "tbTeam" << "League,Team";
    QTest::newRow("tbTeam in tbLeague") << "tbTeam" << "tbLeague" << "League";
    QTest::newRow("tbFields in tbLeague") << "tbFields" << "tbLeague" << "League";
}

void TestGenDb::relationshipsHold()
{
    QFETCH(QString, child);
    QFETCH(QString, parent);
    QFETCH(QString, columns);
    QStringList on;
    // "Opponent=Team" becomes "p.Team = c.Opponent", and plain "League" becomes "p.League =
    // c.League", because value(1, first) falls back to the same name.
    for (const QString& c : columns.split(',')) {
        const QStringList sides = c.split('=');
        on << QStringLiteral("p.%1 = c.%2").arg(sides.value(1, sides.first()), sides.first());
    }
    // The child table must have rows, or a count of zero orphans would prove nothing.
    QVERIFY(count(QStringLiteral("SELECT count(*) FROM %1").arg(child)) > 0);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 c WHERE NOT EXISTS "
                                  "(SELECT 1 FROM %2 p WHERE %3)")
                       .arg(child, parent, on.join(" AND "))),
             0);
    // The engine's own view of the declared relationships.
    QSqlQuery q(m_db->connection());
    QVERIFY(q.exec(QStringLiteral("PRAGMA foreign_key_check(%1)").arg(child)));
    QVERIFY2(!q.next(), "foreign_key_check reports a row");
}

void TestGenDb::everyGameHasItsMirror()
{
    // Game is the 21-character date-and-time text followed by the opponent, so the mirror row's
    // Game is that prefix followed by this row's Team.
    QVERIFY(count("SELECT count(*) FROM tbSchedule") > 0);
    // The other team's row: names, sides and runs exchanged, the same
    // 21-character date-and-time prefix, the same field and date.
    QCOMPARE(count("SELECT count(*) FROM tbSchedule s WHERE NOT EXISTS (SELECT 1 FROM tbSchedule m "
                   "WHERE m.League = s.League AND m.Team = s.Opponent AND m.Opponent = s.Team "
                   "AND m.Game = substr(s.Game, 1, 21) || s.Team "
                   "AND m.RunsFor = s.RunsAgainst AND m.RunsAgainst = s.RunsFor "
                   "AND m.HomeVisitors <> s.HomeVisitors AND m.Field = s.Field "
                   "AND m.Date = s.Date AND m.Time = s.Time)"),
             0);
    QCOMPARE(count("SELECT count(*) FROM tbSchedule WHERE HomeVisitors NOT IN ('Home', 'Visitors')"),
             0);
    QCOMPARE(count("SELECT count(*) FROM tbSchedule WHERE Team = Opponent"), 0);
    // No team, opponent or field is booked twice for the same time.
    QCOMPARE(count("SELECT count(*) FROM (SELECT Team FROM tbSchedule GROUP BY Team, Year, Month, "
                   "Day, Hour, Minute, AmPm HAVING count(*) > 1)"),
             0);
    // Two rows per field and time are allowed because one game puts both teams' schedule rows on
    // the same field at the same time. A third row would mean a double booking.
    QCOMPARE(count("SELECT count(*) FROM (SELECT Field FROM tbSchedule GROUP BY Field, Year, "
                   "Month, Day, Hour, Minute, AmPm HAVING count(*) > 2)"),
             0);
}

void TestGenDb::gameTextsAgreeWithTheirColumns()
{
    // The first 21 characters of Game: 4-digit year, dash, month abbreviation, dash, 2-digit day,
    // comma, 12-hour hour and minute, a space, AM or PM, and a closing comma.
    static const QRegularExpression prefix(QStringLiteral(
        "^(\\d{4})-(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)-(\\d\\d),"
        "(0[1-9]|1[0-2]):([0-5]\\d) (AM|PM),$"));
    QSqlQuery q(m_db->connection());
    QVERIFY(q.exec("SELECT Game, Opponent, Year, Month, Day, Hour, Minute, AmPm, Date, Time "
                   "FROM tbSchedule"));
    int rows = 0;
    while (q.next()) {
        ++rows;
        const QString game = q.value(0).toString();
        const QString head = game.left(21);
        const auto m = prefix.match(head);
        QVERIFY2(m.hasMatch(), qPrintable(game));
        // What follows the prefix must be exactly the Opponent column.
        QCOMPARE(game.mid(21), q.value(1).toString());
        QCOMPARE(q.value(2).toString(), m.captured(1));
        QCOMPARE(q.value(3).toString(), m.captured(2));
        QCOMPARE(q.value(4).toString(), m.captured(3));
        QCOMPARE(q.value(5).toString(), m.captured(4));
        QCOMPARE(q.value(6).toString(), m.captured(5));
        QCOMPARE(q.value(7).toString(), m.captured(6));

        // Builds the calendar date from the captures so that impossible dates, such as day 31 in a
        // 30-day month, are caught by isValid().
        const QDate date(m.captured(1).toInt(), int(kMonths.indexOf(m.captured(2))) + 1,
                         m.captured(3).toInt());
        QVERIFY2(date.isValid(), qPrintable(game));
        QCOMPARE(q.value(8).toString(), date.toString(QStringLiteral("yyyy-MM-dd")));
        const int hour12 = m.captured(4).toInt();
        // Converts to 24 hours: 12 AM gives 0, 12 PM gives 12, and 1 PM gives 1 + 12 = 13. The
        // Time column is then expected as that hour, the minute and ":00".
        const int hour24 = hour12 % 12 + (m.captured(6) == QLatin1String("PM") ? 12 : 0);
        QCOMPARE(q.value(9).toString(),
                 QStringLiteral("%1:%2:00").arg(hour24, 2, 10, QLatin1Char('0')).arg(m.captured(5)));
        const int year = m.captured(1).toInt();
        QVERIFY(year >= 1850 && year <= 2050);
    }
    // The loop must have seen every schedule row, so an empty or short result cannot pass
    // silently.
    QCOMPARE(rows, count("SELECT count(*) FROM tbSchedule"));
}

void TestGenDb::statisticsRowsCarryTheirGameDate_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("batting") << "tbBatting";
    QTest::newRow("pitching") << "tbPitching";
    QTest::newRow("fielding") << "tbFielding";
}

void TestGenDb::statisticsRowsCarryTheirGameDate()
{
    QFETCH(QString, table);
    QVERIFY(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)) > 0);
    // IS NOT treats two NULLs as equal and NULL against a value as different, so a missing date
    // counts as a mismatch.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 x JOIN tbSchedule s ON s.League = "
                                  "x.League AND s.Team = x.Team AND s.Game = x.Game "
                                  "WHERE x.Date IS NOT s.Date OR x.Time IS NOT s.Time")
                       .arg(table)),
             0);
}

void TestGenDb::twoDigitCountsStayInTheirLists_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    // Adds one data row per column, tagged "table.column", all with the same low and high bounds.
    auto rows = [](const char* table, const QStringList& columns, int low, int high) {
        for (const QString& c : columns)
            QTest::addRow("%s.%s", table, qPrintable(c)) << QString::fromLatin1(table) << c << low
                                                         << high;
    };
    rows("tbLeague", {"Innings"}, 1, 20);
    rows("tbSchedule", {"RunsFor", "RunsAgainst"}, 0, 50);
    rows("tbSchedule", {"Minute"}, 0, 59);
    rows("tbSchedule", {"Hour"}, 1, 12);
    rows("tbSchedule", {"Day"}, 1, 31);
    // An innings count of "00" is refused by the batting screen.
    rows("tbBatting", {"Innings"}, 1, 35);
    rows("tbBatting", {"AB", "B1", "B2", "B3", "HR", "BB", "SAC", "HBP", "OBE", "FC", "GO", "FO",
                       "K", "Runs", "RBI", "SB", "CS"},
         0, 15);
    rows("tbPitching", {"Innings"}, 0, 35);
    rows("tbPitching", {"Thirds"}, 0, 2);
    rows("tbPitching", {"BATTERS"}, 1, 75);
    rows("tbPitching", {"SO", "GO", "FO", "BB", "HBP", "OBE", "B1", "B2", "B3", "HR", "Runs", "ER",
                        "Balks", "WP"},
         0, 75);
    rows("tbFielding", {"ASSISTS", "PUTOUTS", "Errors"}, 0, 75);
}

void TestGenDb::twoDigitCountsStayInTheirLists()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(int, low);
    QFETCH(int, high);
    QVERIFY(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)) > 0);
    // The GLOB accepts only exactly two digit characters, for example '08' but not '8' or '100'.
    // The CAST then checks the numeric range.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE \"%2\" NOT GLOB '[0-9][0-9]' "
                                  "OR CAST(\"%2\" AS INTEGER) NOT BETWEEN %3 AND %4")
                       .arg(table, column)
                       .arg(low)
                       .arg(high)),
             0);
}

void TestGenDb::battingRowsPassTheScreenChecks()
{
    QVERIFY(count("SELECT count(*) FROM tbBatting") > 0);
    // At bats are the sum of everything but runs, runs batted in, stolen
    // bases and caught stealing; runs and runs batted in cover the homers.
    QCOMPARE(count("SELECT count(*) FROM tbBatting WHERE CAST(AB AS INTEGER) <> B1 + B2 + B3 + HR "
                   "+ BB + SAC + HBP + OBE + FC + GO + FO + K"),
             0);
    QCOMPARE(count("SELECT count(*) FROM tbBatting WHERE Innings = '00'"), 0);
    QCOMPARE(count("SELECT count(*) FROM tbBatting WHERE RBI < HR"), 0);
    QCOMPARE(count("SELECT count(*) FROM tbBatting WHERE Runs < HR"), 0);
    // The figures are not all alike: hits, walks and outs all occur.
    QVERIFY(count("SELECT count(*) FROM tbBatting WHERE HR > '00'") > 0);
    QVERIFY(count("SELECT count(*) FROM tbBatting WHERE BB > '00'") > 0);
    QVERIFY(count("SELECT count(*) FROM tbBatting WHERE K > '00'") > 0);
}

void TestGenDb::pitchingRowsPassTheScreenChecks()
{
    QVERIFY(count("SELECT count(*) FROM tbPitching") > 0);
    // A pitcher's row must also show at least one batter faced: a text value of '00' counts as a
    // failure.
    QCOMPARE(count("SELECT count(*) FROM tbPitching WHERE CAST(BATTERS AS INTEGER) <> SO + GO + FO "
                   "+ BB + HBP + OBE + B1 + B2 + B3 + HR OR BATTERS = '00'"),
             0);
    QCOMPARE(count("SELECT count(*) FROM tbPitching WHERE Runs < ER OR Runs < HR"), 0);
    // Exactly one of the five decision buttons is chosen.
    QCOMPARE(count("SELECT count(*) FROM tbPitching WHERE Win + Loss + Save + BlownSave + ND <> 1"),
             0);
    // A complete game needs both a start and a win or a loss.
    QCOMPARE(count("SELECT count(*) FROM tbPitching WHERE CompleteGame = 1 "
                   "AND (START = 0 OR (Win = 0 AND Loss = 0))"),
             0);
    QCOMPARE(count("SELECT count(*) FROM tbPitching WHERE Win NOT IN (0, 1) OR START NOT IN (0, 1)"),
             0);
    QVERIFY(count("SELECT count(*) FROM tbPitching WHERE ND = 1") > 0);
    QVERIFY(count("SELECT count(*) FROM tbPitching WHERE Thirds > '00'") > 0);
}

void TestGenDb::fieldingPositionsComeFromTheList()
{
    QVERIFY(count("SELECT count(*) FROM tbFielding") > 0);
    QCOMPARE(count("SELECT count(*) FROM tbFielding WHERE Position NOT IN ('Pitcher', 'Catcher', "
                   "'1st Base', '2nd Base', '3rd Base', 'Shortstop', 'Left Field', 'Left Center', "
                   "'Center Field', 'Right Center', 'Right Field', 'Rover', 'Other')"),
             0);
    // Every pitcher who pitched fielded as the pitcher.
    QCOMPARE(count("SELECT count(*) FROM tbPitching p WHERE NOT EXISTS (SELECT 1 FROM tbFielding f "
                   "WHERE f.League = p.League AND f.Team = p.Team AND f.Game = p.Game "
                   "AND f.Player = p.Player AND f.Position = 'Pitcher')"),
             0);
    QCOMPARE(count("SELECT count(*) FROM tbRoster WHERE MainPos NOT IN ('Pitcher', 'Catcher', "
                   "'1st Base', '2nd Base', '3rd Base', 'Shortstop', 'Left Field', 'Left Center', "
                   "'Center Field', 'Right Center', 'Right Field', 'Rover', 'Designated Hitter', "
                   "'Manager', 'Coach', 'Other')"),
             0);
}

void TestGenDb::gamesAgreeWithTheirResults_data()
{
    // Each rule of the game review, as a condition on one team's game that
    // must never hold. s is the schedule row, b, p and f the sums of its
    // batting, pitching and fielding rows.
    QTest::addColumn<QString>("broken");
    QTest::newRow("runs batted in above runs") << "b.runs < b.rbi";
    QTest::newRow("runs scored differ from the result") << "b.runs <> CAST(s.RunsFor AS INTEGER)";
    QTest::newRow("runs allowed differ from the result")
        << "p.runs <> CAST(s.RunsAgainst AS INTEGER)";
    QTest::newRow("earned runs above the result") << "p.er > CAST(s.RunsAgainst AS INTEGER)";
    // Outs are 3 per full inning plus the thirds, for example 8 innings and 2 thirds give 26 outs,
    // and each out needs a batter faced.
    QTest::newRow("batters faced below the outs") << "p.batters < 3 * p.innings + p.thirds";
    // 27 outs is 9 innings times 3, summed over all of the team's pitchers.
    QTest::newRow("nine innings pitched") << "3 * p.innings + p.thirds <> 27";
    QTest::newRow("one win or loss") << "p.wins + p.losses <> 1";
    QTest::newRow("one save at most") << "p.saves > 1";
    QTest::newRow("a save has a win") << "p.saves = 1 AND p.wins <> 1";
    QTest::newRow("a win for the winner") << "s.RunsFor > s.RunsAgainst AND p.wins <> 1";
    QTest::newRow("a loss for the loser") << "s.RunsFor < s.RunsAgainst AND p.losses <> 1";
    QTest::newRow("putouts are the ground and fly outs") << "f.putouts <> p.outs";
    QTest::newRow("errors cover the batters on by error") << "f.errors < p.obe";
}

void TestGenDb::gamesAgreeWithTheirResults()
{
    QFETCH(QString, broken);
    // The inner joins keep only games that have batting, pitching and fielding rows. Each
    // condition is then tested against the per-game sums.
    const QString sql = QStringLiteral(
        "SELECT count(*) FROM tbSchedule s "
        "JOIN (SELECT League, Team, Game, sum(Runs) AS runs, sum(RBI) AS rbi FROM tbBatting "
        "      GROUP BY League, Team, Game) b USING (League, Team, Game) "
        "JOIN (SELECT League, Team, Game, sum(Runs) AS runs, sum(ER) AS er, "
        "      sum(BATTERS) AS batters, sum(Innings) AS innings, sum(Thirds) AS thirds, "
        "      sum(Win) AS wins, sum(Loss) AS losses, sum(Save) AS saves, "
        "      sum(GO) + sum(FO) AS outs, sum(OBE) AS obe FROM tbPitching "
        "      GROUP BY League, Team, Game) p USING (League, Team, Game) "
        "JOIN (SELECT League, Team, Game, sum(PUTOUTS) AS putouts, sum(Errors) AS errors "
        "      FROM tbFielding GROUP BY League, Team, Game) f USING (League, Team, Game) "
        "WHERE %1");
    // The joins only mean something if they find the played games.
    QCOMPARE(count(sql.arg("1 = 1")), int(2 * m_counts.playedGames));
    QCOMPARE(count(sql.arg(broken)), 0);
}

void TestGenDb::seasonIsPartlyPlayed()
{
    const int played = count("SELECT count(*) FROM tbSchedule WHERE " + ScheduleTable::playedGame());
    // An unplayed game is stored with '00' runs on both sides. Every row must be either played or
    // unplayed.
    const int unplayed = count("SELECT count(*) FROM tbSchedule WHERE RunsFor = '00' AND RunsAgainst = '00'");
    QVERIFY(played > 0);
    QVERIFY(unplayed > 0);
    QVERIFY(played > unplayed);
    QCOMPARE(played + unplayed, count("SELECT count(*) FROM tbSchedule"));
    // A tie other than 00-00 would look like a played game with equal scores, and the generator
    // writes none.
    QCOMPARE(count("SELECT count(*) FROM tbSchedule WHERE RunsFor = RunsAgainst AND RunsFor <> '00'"),
             0);
    // Figures belong to played games only, and every played game has them.
    for (const char* table : {"tbBatting", "tbPitching", "tbFielding"}) {
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 x JOIN tbSchedule s USING (League, "
                                      "Team, Game) WHERE s.RunsFor = '00' AND s.RunsAgainst = '00'")
                           .arg(QLatin1String(table))),
                 0);
        // playedGame("s") gives the played-game condition for the alias s, and every such game
        // must have rows in this table.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tbSchedule s WHERE %1 AND NOT EXISTS "
                                      "(SELECT 1 FROM %2 x WHERE x.League = s.League "
                                      "AND x.Team = s.Team AND x.Game = s.Game)")
                           .arg(ScheduleTable::playedGame("s"), QLatin1String(table))),
                 0);
    }
    // Unplayed games come after the played ones, as in a season under way.
    QVERIFY(count("SELECT count(*) FROM tbSchedule u JOIN tbSchedule p ON p.League = u.League "
                  "WHERE u.RunsFor = '00' AND u.RunsAgainst = '00' AND "
                  + ScheduleTable::playedGame("p") + " AND p.Date > u.Date")
            == 0);
}

void TestGenDb::playerNamesAreComposed()
{
    // With an empty initial the composed name ends in a blank, for example "Last, First " with a
    // trailing space.
    QCOMPARE(count("SELECT count(*) FROM tbRoster WHERE Player <> LastName || ', ' || FirstName "
                   "|| ' ' || Initial"),
             0);
    // Both kinds occur: with an initial, and without one (a trailing blank).
    QVERIFY(count("SELECT count(*) FROM tbRoster WHERE Initial = '' AND Player LIKE '% '") > 0);
    QVERIFY(count("SELECT count(*) FROM tbRoster WHERE Initial <> ''") > 0);
    // Names the program's name boxes would refuse never appear.
    for (const char* column : {"tbRoster.Player", "tbTeam.Team", "tbFields.Field", "tbLeague.League"}) {
        const QStringList parts = QString::fromLatin1(column).split('.');
        // Inside the SQL string the doubled quote is one apostrophe, so the class matches a
        // hyphen, a tilde or an apostrophe anywhere in the name.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 GLOB '*[-~'']*'")
                           .arg(parts.at(0), parts.at(1))),
                 0);
    }
    // A telephone number is either empty or exactly 10 characters.
    QCOMPARE(count("SELECT count(*) FROM tbRoster WHERE Telephone <> '' AND length(Telephone) <> 10"),
             0);
    QCOMPARE(count("SELECT count(*) FROM tbRoster WHERE BirthYear <> '' AND (BirthMonth = '' "
                   "OR BirthDay = '')"),
             0);
}

void TestGenDb::everyScreenIsOffered()
{
    // Every navigation entry from 1 up to kScreenCount - 1 must be enabled, entry 0 must not be,
    // and every report menu must be on.
    const auto state = velmora::shell::computeNavigation(*m_db, 0);
    for (int i = 1; i < velmora::shell::kScreenCount; ++i)
        QVERIFY2(state.entries[size_t(i)], qPrintable(QStringLiteral("entry %1").arg(i)));
    QVERIFY(!state.entries[0]);
    for (bool menu : state.reportMenus)
        QVERIFY(menu);
}

void TestGenDb::sameSeedGivesTheSameFile()
{
    // The same seed must give the same digest, and a different seed must give a different one. The
    // digest covers the rows, not the file bytes.
    GeneratorOptions o = GeneratorOptions::small();
    o.seed = 42;
    const QString a = m_dir.filePath(QStringLiteral("seed-a.mdb"));
    const QString b = m_dir.filePath(QStringLiteral("seed-b.mdb"));
    const QString c = m_dir.filePath(QStringLiteral("seed-c.mdb"));
    QVERIFY(Generator(o).generate(a).ok());
    QVERIFY(Generator(o).generate(b).ok());
    o.seed = 43;
    QVERIFY(Generator(o).generate(c).ok());
    const QByteArray da = digestOf(a);
    QVERIFY(!da.isEmpty());
    QCOMPARE(digestOf(b), da);
    QVERIFY(digestOf(c) != da);
}

// On a server the tool fills an empty database with the rows it writes into
// a file, and refuses a database that already holds a league's tables.
void TestGenDb::serverGetsTheSameRows()
{
    // Runs only when the suite is pointed at its test server.
    if (!velmora::test::onServer())
        QSKIP("needs the test server (the suite's postgresql run)");
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-gendb");
    const QString file = m_dir.filePath(QStringLiteral("server-twin.mdb"));
    const QString url = velmora::test::makeServerDatabase(false);
    QVERIFY(!url.isEmpty());
    const QStringList options{QStringLiteral("--small"), QStringLiteral("--seed"),
                              QStringLiteral("5")};

    // The same command line is sent once to a file and once to the server URL, so the two digests
    // can be compared.
    for (const QString& where : {file, url}) {
        QProcess process;
        process.start(tool, QStringList{where} + options);
        QVERIFY(process.waitForFinished(120000));
        QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
        // The server's URL is shown without a password.
        QVERIFY(!process.readAllStandardOutput().contains("velmora-test-password"));
    }
    const QByteArray onFile = digestOf(file);
    QVERIFY(!onFile.isEmpty());
    QCOMPARE(digestOf(url), onFile);

    QProcess again;
    // A second run against the now-filled server database must fail with exit code 1, print an
    // error, and leave the rows as they were.
    again.start(tool, QStringList{url} + options + QStringList{QStringLiteral("--seed"),
                                                                 QStringLiteral("6")});
    QVERIFY(again.waitForFinished(120000));
    QCOMPARE(again.exitCode(), 1);
    QVERIFY(!again.readAllStandardError().isEmpty());
    QCOMPARE(digestOf(url), onFile);
}

void TestGenDb::refusesAnExistingFile()
{
    const QString path = m_dir.filePath(QStringLiteral("existing.mdb"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The content is a marker checked byte for byte afterwards.
        f.write("not to be touched");
    }
    Generator generator(GeneratorOptions::small());
    const auto result = generator.generate(path);
    QVERIFY(!result.ok());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("not to be touched"));
    // Batting count zero shows the refusal came before any statistics were written.
    QCOMPARE(generator.counts().batting, qint64(0));
}

void TestGenDb::refusesBadOptions_data()
{
    QTest::addColumn<int>("leagues");
    QTest::addColumn<int>("teams");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("games");
    // Columns: leagues, teams per league, players per team, games per team. Each row breaks one
    // rule and keeps the other values valid.
    QTest::newRow("no league") << 0 << 4 << 12 << 6;
    QTest::newRow("one team cannot play") << 1 << 1 << 12 << 6;
    QTest::newRow("too few players for a lineup") << 1 << 4 << 8 << 6;
    QTest::newRow("more players than uniform numbers") << 1 << 4 << 100 << 6;
    QTest::newRow("negative games") << 1 << 4 << 12 << -1;
}

void TestGenDb::refusesBadOptions()
{
    QFETCH(int, leagues);
    QFETCH(int, teams);
    QFETCH(int, players);
    QFETCH(int, games);
    GeneratorOptions o = GeneratorOptions::small();
    o.leagues = leagues;
    o.teamsPerLeague = teams;
    o.playersPerTeam = players;
    o.gamesPerTeam = games;
    QVERIFY(!Generator::checkOptions(o).isEmpty());
    // The data tag goes into the file name, so each row uses a path of its own and no earlier row
    // can leave a file behind.
    const QString path = m_dir.filePath(QStringLiteral("bad-%1.mdb").arg(QTest::currentDataTag()));
    QVERIFY(!Generator(o).generate(path).ok());
    // A refused generation must not leave a file at the path.
    QVERIFY(!QFile::exists(path));
}

void TestGenDb::toolCommandLine_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<int>("leagues");
    // The last column is the league count expected in the written file, and is 0 where the run
    // must fail.
    QTest::newRow("small") << QStringList{"--small"} << false << true << 1;
    QTest::newRow("small with two leagues") << QStringList{"--small", "--leagues", "2"} << false
                                            << true << 2;
    QTest::newRow("existing file") << QStringList{"--small"} << true << false << 0;
    QTest::newRow("not a number") << QStringList{"--small", "--leagues", "many"} << false << false
                                  << 0;
    QTest::newRow("too few players") << QStringList{"--small", "--players-per-team", "3"} << false
                                     << false << 0;
}

void TestGenDb::toolCommandLine()
{
    QFETCH(QStringList, options);
    QFETCH(bool, existing);
    QFETCH(bool, succeeds);
    QFETCH(int, leagues);
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-gendb");
    QVERIFY2(QFile::exists(tool), qPrintable(tool));

    const QString path = m_dir.filePath(QStringLiteral("tool-%1.mdb").arg(QTest::currentDataTag()));
    if (existing) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    QProcess process;
    process.start(tool, QStringList{path} + options);
    // Waits at most 60000 ms (one minute) for the tool to finish.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode() == 0, succeeds);
    if (!succeeds) {
        // A failing run must explain itself on standard error, keep an existing file unchanged,
        // and otherwise create no file.
        QVERIFY(!process.readAllStandardError().isEmpty());
        if (existing) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("keep"));
        } else {
            QVERIFY(!QFile::exists(path));
        }
        return;
    }
    velmora::store::Database db(QStringLiteral("gendb-tool"));
    QVERIFY(db.open(path).ok());
    {
        QSqlQuery q(db.connection());
        QVERIFY(q.exec("SELECT count(*) FROM tbLeague") && q.next());
        QCOMPARE(q.value(0).toInt(), leagues);
        QVERIFY(q.exec("SELECT count(*) FROM tbBatting") && q.next());
        QVERIFY(q.value(0).toInt() > 0);
    }
    db.close();
}

VELMORA_TEST_SUITE_GUILESS(TestGenDb)
#include "tst_gendb.moc"
