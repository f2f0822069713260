/*
 * Runs the statistics reports end to end against a test database. fill stores a fixture of
 * leagues, teams, roster rows, scheduled games, and batting, pitching and fielding rows through
 * Fixture, and init rebuilds it before every test. Each test looks up a report definition with
 * findReport, runs buildReport for a selection of league, team and sometimes a player or game, and
 * compares the tabbed rows. The expected rows are built from the same formatBattingLine,
 * formatPitchingLine and formatFieldingLine functions, so these tests pin down grouping, order,
 * totals, notes and headings rather than the arithmetic. Further slots check selector lists, the
 * fixed properties of each definition, rows without a roster row, and totals past 16 bits.
 */
#include <QtTest>

#include "reports/GridRules.h"
#include "reports/PrintReport.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportGrid.h"
#include "reports/StatisticsFigures.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using namespace velmora::reports;

namespace {

using B = BattingSlot;
using P = PitchingSlot;
using F = FieldingSlot;

// A fixed report day is passed to buildReport, so the "as of" text does not depend on the clock.
const QDate kToday(2024, 5, 1);
const QString kLeague = QStringLiteral("League A");
const QString kTeam = QStringLiteral("Tigers");
// The separator rows under each block: 114 underscores in batting and pitching reports, 37 in
// fielding reports.
const QString kBatSeparator(114, '_');
const QString kFieldSeparator(37, '_');

// Three games of the Tigers: two on one day (the later one entered first)
// and one a fortnight later.
const QString kLate = QStringLiteral("1997-Jun-15,07:30 PM,Bears");
const QString kEarly = QStringLiteral("1997-Jun-15,01:05 PM,Bears");
const QString kJuly = QStringLiteral("1997-Jul-02,07:00 PM,Wolves");

// Roster keys of players without an initial end in a blank, and the reports must carry that blank
// through.
const QString kSmith = QStringLiteral("Smith, John ");
const QString kLee = QStringLiteral("Lee, Ann B");
const QString kAdams = QStringLiteral("adams, Zed ");  // a key typed in lower case

// 60 characters with a blank at position 58.
const QString kSixtyNotes = QString(57, 'a') + QStringLiteral(" bc");

// Fixture writes rows through the test database. stat copies Date and Time from the tbSchedule row
// of the same game, so a game must be inserted before any statistics row that refers to it.
class Fixture {
public:
    explicit Fixture(test::TestDatabase& t) : m_t(t) {}

    void league(const QString& name, const QString& innings)
    {
        m_t.exec("INSERT INTO tbLeague (League, Innings) VALUES (?, ?)", {name, innings});
        // Every league also gets a field named Park, which each game row refers to.
        m_t.exec("INSERT INTO tbFields (League, Field) VALUES (?, 'Park')", {name});
    }
    void team(const QString& league, const QString& team)
    {
        m_t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {league, team});
    }
    void player(const QString& league, const QString& team, const QString& key,
                const QString& first, const QString& initial, const QString& last)
    {
        m_t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, Initial, LastName) "
                 "VALUES (?,?,?,?,?,?)",
                 {league, team, key, first, initial, last});
    }
    void game(const QString& league, const QString& team, const QString& game,
              const QString& date, const QString& time)
    {
        m_t.exec("INSERT INTO tbSchedule (League, Team, Game, Field, Date, Time, RunsFor) "
                 "VALUES (?,?,?, 'Park', ?, ?, '05')",
                 {league, team, game, date, time});
    }
    // A statistics row: the key, then column = value pairs.
    void stat(const QString& table, const QString& league, const QString& team,
              const QString& game, const QString& player,
              const QList<std::pair<QString, QVariant>>& values)
    {
        // The key columns come first. Each value is then appended together with its column, so
        // columns and binds stay aligned for the placeholders.
        QStringList columns{"League", "Team", "Game", "Player", "Date", "Time"};
        QVariantList binds{league, team, game, player, dateOf(game), timeOf(game)};
        for (const auto& [c, v] : values) {
            columns << c;
            // Texts are never stored as null.
            binds << (v.typeId() == QMetaType::QString && v.toString().isNull() ? QVariant(QString(""))
                                                                                 : v);
        }
        // One "?" placeholder is built for each column, so the statement matches however many
        // pairs were given.
        m_t.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(table, columns.join(", "),
                          QStringList(columns.size(), "?").join(", ")),
                 binds);
    }

private:
    QString dateOf(const QString& game) const
    {
        // The lookup goes by Game alone. The fixture's game names differ across teams, so each
        // finds one row.
        return m_t.text("SELECT Date FROM tbSchedule WHERE Game = ?", {game});
    }
    QString timeOf(const QString& game) const
    {
        return m_t.text("SELECT Time FROM tbSchedule WHERE Game = ?", {game});
    }
    test::TestDatabase& m_t;
};

// The two-digit text of a count.
QString two(int n)
{
    // The count is zero-padded to two digits, the text form the statistics tables hold. A count of
    // 100 or more would give three digits.
    return QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
}

BattingCounts batting(std::initializer_list<std::pair<int, int>> counts)
{
    BattingCounts c;
    for (const auto& [s, v] : counts)
        c[s] = v;
    return c;
}

QList<std::pair<QString, QVariant>> battingColumns(const BattingCounts& c)
{
    // The 18 names follow BattingSlot order, and the loop runs to B::Count, so the names and slots
    // must stay in step for each column to get its count.
    static const char* names[] = {"Innings", "AB", "B1", "B2", "B3",   "HR",  "BB", "SAC", "HBP",
                                  "OBE",     "FC", "GO", "FO", "K",    "Runs", "RBI", "SB", "CS"};
    QList<std::pair<QString, QVariant>> out;
    for (int i = 0; i < B::Count; ++i)
        out.append({names[i], two(c[i])});
    return out;
}

QString batLine(const BattingCounts& c)
{
    return formatBattingLine(c, computeBattingFigures(c));
}

FieldingCounts fielding(int assists, int putouts, int errors)
{
    FieldingCounts c;
    c[F::Assists] = assists;
    c[F::Putouts] = putouts;
    c[F::Errors] = errors;
    return c;
}

QString fieldLine(const FieldingCounts& c)
{
    return formatFieldingLine(c, fieldingAverage(c));
}

QStringList noteRows(const QStringList& pieces)
{
    // A notes block is a blank row, the "Notes - " row, each piece indented by seven blanks, and a
    // closing blank row.
    QStringList out{"  ", "Notes - "};
    for (const QString& p : pieces)
        out << "       " + p;
    out << "  ";
    return out;
}

// The season's counts of the fixture, by player and game.
const BattingCounts kSmithLate = batting({{B::Innings, 5}, {B::AB, 4}, {B::B1, 1}, {B::HR, 1},
                                          {B::BB, 1}, {B::K, 1}, {B::Runs, 1}, {B::RBI, 2}});
const BattingCounts kSmithEarly =
    batting({{B::Innings, 4}, {B::AB, 3}, {B::B2, 1}, {B::GO, 2}, {B::SB, 1}});
const BattingCounts kLeeEarly =
    batting({{B::Innings, 9}, {B::AB, 5}, {B::B1, 2}, {B::FO, 2}, {B::OBE, 1}, {B::CS, 1}});
const BattingCounts kAdamsJuly = batting({{B::Innings, 9}, {B::AB, 2}, {B::BB, 2}});

// Fills in dependency order: leagues, then teams, roster rows and games, and only then the
// statistics rows that copy from tbSchedule.
void fill(test::TestDatabase& t)
{
    Fixture f(t);
    // League A plays 7-inning games, so its ERAs scale by 7. League B has a team but no statistics
    // rows.
    f.league(kLeague, "07");
    f.league("League B", "09");
    // The lower-case "bears" checks that team lists sort without regard to case.
    for (const char* team : {"Tigers", "bears", "Wolves"})
        f.team(kLeague, team);
    f.team("League B", "Owls");
    f.player(kLeague, kTeam, kSmith, "John", "", "Smith");
    f.player(kLeague, kTeam, kLee, "Ann", "B", "Lee");
    f.player(kLeague, kTeam, kAdams, "Zed", "", "adams");
    f.player(kLeague, "bears", "Bruin, Ben ", "Ben", "", "Bruin");
    // The later game on the day is stored first, so reports must order by date and time rather
    // than by insertion.
    f.game(kLeague, kTeam, kLate, "1997-06-15", "19:30:00");
    f.game(kLeague, kTeam, kEarly, "1997-06-15", "13:05:00");
    f.game(kLeague, kTeam, kJuly, "1997-07-02", "19:00:00");
    f.game(kLeague, "bears", "1997-Jun-15,01:05 PM,Tigers", "1997-06-15", "13:05:00");

    // Each batting row gets a Notes column; the default null notes reach the table as an empty
    // text through stat.
    auto bat = [&](const QString& game, const QString& player, const BattingCounts& c,
                   const QString& notes = QString()) {
        auto values = battingColumns(c);
        values.append({"Notes", notes});
        f.stat("tbBatting", kLeague, kTeam, game, player, values);
    };
    bat(kLate, kSmith, kSmithLate, kSixtyNotes);
    bat(kEarly, kSmith, kSmithEarly);
    bat(kEarly, kLee, kLeeEarly);
    bat(kJuly, kAdams, kAdamsJuly);
    // The bears row only gives that team a batting row for the selector lists; it appears in no
    // Tigers report.
    f.stat("tbBatting", kLeague, "bears", "1997-Jun-15,01:05 PM,Tigers", "Bruin, Ben ",
           battingColumns(batting({{B::AB, 1}, {B::K, 1}})));

    // Pitching: Smith's two starts of the worked case, Lee in relief.
    auto pit = [&](const QString& game, const QString& player,
                   const QList<std::pair<QString, QVariant>>& values) {
        f.stat("tbPitching", kLeague, kTeam, game, player, values);
    };
    // Smith's two rows match the games of the pitching worked case: 7 innings with a complete-game
    // win, and 6 innings 2 thirds with a loss.
    pit(kLate, kSmith,
        {{"Innings", "07"}, {"Thirds", "00"}, {"START", 1}, {"CompleteGame", 1}, {"Win", 1},
         {"ER", "02"}, {"Runs", "03"}, {"B1", "04"}, {"B2", "01"}, {"B3", "00"}, {"HR", "01"},
         {"SO", "06"}, {"BB", "02"}, {"HBP", "01"}, {"GO", "05"}, {"FO", "07"}, {"OBE", "01"},
         {"WP", "01"}, {"Balks", "00"}, {"Notes", "Threw 101 pitches."}});
    pit(kEarly, kSmith,
        {{"Innings", "06"}, {"Thirds", "02"}, {"START", 1}, {"Loss", 1}, {"ER", "03"},
         {"Runs", "04"}, {"B1", "05"}, {"B2", "02"}, {"B3", "01"}, {"HR", "00"}, {"SO", "03"},
         {"BB", "03"}, {"HBP", "00"}, {"GO", "06"}, {"FO", "05"}, {"OBE", "00"}, {"WP", "00"},
         {"Balks", "01"}});
    // The relief row is 2 innings and 1 third, or 7 thirds, with a save and no decision.
    pit(kEarly, kLee, {{"Innings", "02"}, {"Thirds", "01"}, {"Save", 1}, {"SO", "03"}});

    // Fielding: Smith at short and on the mound, Lee and adams in left,
    // Lee at two positions in one game.
    auto fld = [&](const QString& game, const QString& player, const QString& position,
                   const FieldingCounts& c, const QString& notes = QString()) {
        f.stat("tbFielding", kLeague, kTeam, game, player,
               {{"Position", position}, {"ASSISTS", two(c[F::Assists])},
                {"PUTOUTS", two(c[F::Putouts])}, {"Errors", two(c[F::Errors])}, {"Notes", notes}});
    };
    // Lee fields two positions in kEarly, which produces the player and game totals rows in the
    // fielding reports.
    fld(kLate, kSmith, "Shortstop", fielding(2, 5, 1));
    fld(kEarly, kSmith, "Pitcher", fielding(0, 1, 0));
    fld(kLate, kLee, "Left Field", fielding(0, 3, 0));
    fld(kEarly, kLee, "Catcher", fielding(1, 6, 1), "Passed ball in the third.");
    fld(kEarly, kLee, "1st Base", fielding(0, 2, 0));
    fld(kJuly, kAdams, "Left Field", fielding(0, 2, 1));
}

QStringList rows(test::TestDatabase& t, const QString& form, const QStringList& selection)
{
    // An unknown form yields a one-row list naming it, so the comparison fails with a readable
    // message instead of dereferencing null.
    const ReportDefinition* def = findReport(form);
    if (!def)
        return {"no report " + form};
    return buildReport(*def, t.db(), selection, kToday).tabbedRows();
}

}  // namespace

class TestStatisticsReports : public QObject {
    Q_OBJECT

private slots:
    void init();

    void battingTeamSeasonByPlayer();
    void battingTeamSeasonByGame();
    void battingPlayerSeasonByGame();
    void battingGameByPlayer();
    void pitchingTeamSeasonByPlayer();
    void pitchingScalesToTheLeaguesGame();
    void pitchingGameByPlayer();
    void fieldingTeamSeasonByPlayer();
    void fieldingTeamSeasonByGame();
    void fieldingPlayerSeasonByGame();
    void fieldingGameByPlayer();
    void playerWithoutRosterRow_data();
    void playerWithoutRosterRow();
    void noRowsLeavesTitles_data();
    void noRowsLeavesTitles();
    void lists_data();
    void lists();
    void definitions_data();
    void definitions();
    void grandTotalsPastSixteenBits();

private:
    std::unique_ptr<test::TestDatabase> m_db;
    QString m_asOf;
};

void TestStatisticsReports::init()
{
    // The previous database is released before a fresh one is made, so each test starts from the
    // same fill.
    m_db.reset();
    m_db = std::make_unique<test::TestDatabase>();
    fill(*m_db);
    // The "as of" text of a fill, whatever the system's long date form.
    const ReportGrid g = buildReport(*findReport("frmRptBatTeamSeasonPlayer"), m_db->db(),
                                     {kLeague, kTeam}, kToday);
    // The subtitle starts with the "as of" text, and everything before " for the " is kept for
    // building expected subtitles.
    m_asOf = g.cell(1, 0).section(" for the ", 0, 0);
    QVERIFY(m_asOf.startsWith("as of "));
}

void TestStatisticsReports::battingTeamSeasonByPlayer()
{
    // Smith batted in two games, so his block line is the sum of both.
    BattingCounts smith = kSmithLate;
    smith += kSmithEarly;
    BattingCounts grand = smith;
    grand += kLeeEarly;
    grand += kAdamsJuly;
    // Players by roster key without regard to case: adams, Lee, Smith.
    const QStringList expected{
        "Velmora - Team Season Summary for Batting by Player",
        m_asOf + " for the Tigers of the League A",
        battingGridHeading(),
        "",
        "Zed  adams", batLine(kAdamsJuly), kBatSeparator,
        "Ann B Lee", batLine(kLeeEarly), kBatSeparator,
        "John  Smith", batLine(smith), kBatSeparator,
        "Grand Totals", batLine(grand)};
    QCOMPARE(rows(*m_db, "frmRptBatTeamSeasonPlayer", {kLeague, kTeam}), expected);
    // The grand line's average is total hits over total official at bats,
    // not an average of the players' averages.
    QCOMPARE(batLine(grand).simplified().split(' ').at(4),
             formatFigure(double(2 + 1 + 2) / (3 + 3 + 5), 1, 4));
}

void TestStatisticsReports::battingTeamSeasonByGame()
{
    BattingCounts early = kSmithEarly;
    early += kLeeEarly;
    BattingCounts grand = early;
    grand += kSmithLate;
    grand += kAdamsJuly;
    // Two games on one day: the earlier first.
    const QStringList expected{"Velmora - Team Season Summary for Batting by Game",
                               m_asOf + " for the Tigers of the League A",
                               battingGridHeading(),
                               "",
                               kEarly, batLine(early), kBatSeparator,
                               kLate, batLine(kSmithLate), kBatSeparator,
                               kJuly, batLine(kAdamsJuly), kBatSeparator,
                               "Grand Totals", batLine(grand)};
    QCOMPARE(rows(*m_db, "frmRptBatTeamSeasonGame", {kLeague, kTeam}), expected);
}

void TestStatisticsReports::battingPlayerSeasonByGame()
{
    BattingCounts season = kSmithEarly;
    season += kSmithLate;
    // The 60-character note cut after its blank at position 58.
    const QStringList expected = QStringList{"Velmora - John  Smith Season Batting by Game ",
                                             m_asOf + " for the Tigers of the League A",
                                             battingGridHeading(),
                                             "",
                                             kEarly, batLine(kSmithEarly), kBatSeparator,
                                             kLate}
                                 + noteRows({QString(57, 'a') + " ", "bc"})
                                 + QStringList{batLine(kSmithLate), kBatSeparator, "Grand Totals",
                                               batLine(season)};
    QCOMPARE(rows(*m_db, "frmRptBatPlayerSeasonByGame", {kLeague, kTeam, kSmith}), expected);
}

void TestStatisticsReports::battingGameByPlayer()
{
    BattingCounts game = kLeeEarly;
    game += kSmithEarly;
    // The game report is titled with the game name, and its subtitle ends in "by Player ",
    // trailing blank included.
    const QStringList expected{"Velmora - Game Batting - " + kEarly,
                               m_asOf + " for the Tigers of the League A by Player ",
                               battingGridHeading(),
                               "",
                               "Ann B Lee", batLine(kLeeEarly), kBatSeparator,
                               "John  Smith", batLine(kSmithEarly), kBatSeparator,
                               "Grand Totals", batLine(game)};
    QCOMPARE(rows(*m_db, "frmRptBatGameByPlayer", {kLeague, kTeam, kEarly}), expected);
}

void TestStatisticsReports::pitchingTeamSeasonByPlayer()
{
    const QStringList got = rows(*m_db, "frmRptPitTeamSeasonPlayer", {kLeague, kTeam});
    // 13 rows: four heading rows, a name, line and separator for each of the two pitchers, then
    // Grand Totals, its line and a final single-blank row.
    QCOMPARE(got.size(), 4 + 3 + 3 + 3);
    QCOMPARE(got.at(0), QStringLiteral("Velmora - Team Season Summary for Pitching by Player"));
    QCOMPARE(got.at(2), pitchingGridHeading());
    QCOMPARE(got.at(4), QStringLiteral("Ann B Lee"));
    QCOMPARE(got.at(7), QStringLiteral("John  Smith"));
    // The worked case in a league of 7-inning games.
    QCOMPARE(got.at(8).split(' ', Qt::SkipEmptyParts),
             (QStringList{"013.7", "002", "002", "001", "001", "001", "0.5000", "000", "000",
                          "007", "005", "002.56", "014", "009", "003", "001", "001", "009", "005",
                          "001", "011", "012", "001", "001", "001"}));
    // The pitching reports use the same 114-underscore separator as batting.
    QCOMPARE(got.at(9), kBatSeparator);
    QCOMPARE(got.at(10), QStringLiteral("Grand Totals"));
    // The team: 41 + 7 outs, one win and one loss, one save; every count
    // the sum of the block lines.
    const QStringList grand = got.at(11).split(' ', Qt::SkipEmptyParts);
    // 41 of Smith's thirds plus 7 of Lee's make 48 thirds, or 16.0 innings.
    QCOMPARE(grand.at(0), QStringLiteral("016.0"));
    // Appearances are 2 for Smith plus 1 for Lee.
    QCOMPARE(grand.at(1), QStringLiteral("003"));
    QCOMPARE(grand.at(6), QStringLiteral("0.5000"));
    // Field 7 carries the saves: Lee's one save.
    QCOMPARE(grand.at(7), QStringLiteral("001"));
    // Field 17 carries the strikeouts: 6 + 3 + 3 = 12.
    QCOMPARE(grand.at(17), QStringLiteral("012"));
    // A reliever with a save and no decision.
    QCOMPARE(got.at(5).split(' ', Qt::SkipEmptyParts).mid(0, 8),
             (QStringList{"002.3", "001", "000", "000", "000", "000", "0.0000", "001"}));
    // Pitching reports close with a single-blank row after the grand line.
    QCOMPARE(got.last(), QStringLiteral(" "));
}

void TestStatisticsReports::pitchingScalesToTheLeaguesGame()
{
    // In a 9-inning league the earlier game gives 3 × 9 / (20/3) = 4.05 and the later one 2 × 9 /
    // 7 = 2.57. The season gives 5 × 9 / (41/3) = 3.29.
    m_db->exec("UPDATE tbLeague SET Innings = '09' WHERE League = ?", {kLeague});
    const QStringList got = rows(*m_db, "frmRptPitPlayerSeasonByGame", {kLeague, kTeam, kSmith});
    QCOMPARE(got.at(0), QStringLiteral("Velmora - John  Smith Season Pitching by Game "));
    // The earlier game first: its ERA alone, then the later one with its
    // note, then the season.
    QCOMPARE(got.at(4), kEarly);
    QCOMPARE(got.at(5).split(' ', Qt::SkipEmptyParts).at(11),
             formatFigure(9.0 * 3 / (20.0 / 3), 3, 2));
    // Rows 7 to 11 hold the later game's name followed by its four note rows.
    QCOMPARE(got.mid(7, 5), QStringList{kLate} + noteRows({"Threw 101 pitches."}));
    QCOMPARE(got.at(12).split(' ', Qt::SkipEmptyParts).at(11), QStringLiteral("002.57"));
    QCOMPARE(got.at(got.size() - 3), QStringLiteral("Grand Totals"));
    QCOMPARE(got.at(got.size() - 2).split(' ', Qt::SkipEmptyParts).at(11), QStringLiteral("003.29"));
    QCOMPARE(got.last(), QStringLiteral(" "));
}

void TestStatisticsReports::pitchingGameByPlayer()
{
    const QStringList got = rows(*m_db, "frmRptPitGameByPlayer", {kLeague, kTeam, kEarly});
    QCOMPARE(got.at(0), "Velmora - Pitching Summary for game - " + kEarly);
    QCOMPARE(got.at(1), m_asOf + " for the Tigers of the League A by Player ");
    // After the four heading rows come three rows per pitcher, two grand total rows and the final
    // blank row.
    QCOMPARE(got.mid(4).size(), 3 + 3 + 2 + 1);
    QCOMPARE(got.at(4), QStringLiteral("Ann B Lee"));
    QCOMPARE(got.at(7), QStringLiteral("John  Smith"));
    // Lee's 7 thirds plus Smith's 20 make 27 thirds, or 9.0 innings.
    QCOMPARE(got.at(11).split(' ', Qt::SkipEmptyParts).at(0), QStringLiteral("009.0"));
}

void TestStatisticsReports::fieldingTeamSeasonByPlayer()
{
    // Lee played left field only in kLate, so that position's line holds one game.
    FieldingCounts leeLeft = fielding(0, 3, 0);
    FieldingCounts leeTotal = leeLeft;
    leeTotal += fielding(1, 6, 1);
    leeTotal += fielding(0, 2, 0);
    FieldingCounts smithTotal = fielding(2, 5, 1);
    smithTotal += fielding(0, 1, 0);
    FieldingCounts grand = leeTotal;
    grand += smithTotal;
    grand += fielding(0, 2, 1);
    // Positions in alphabetical order; two left fielders each with their
    // own figures; totals only for a player of several positions.
    const QStringList expected{"Velmora - Team Season Summary for Fielding by Player",
                               m_asOf + " for the Tigers of the League A",
                               fieldingGridHeading(),
                               "",
                               "Zed  adams",
                               "    Left Field", fieldLine(fielding(0, 2, 1)),
                               kFieldSeparator,
                               "Ann B Lee",
                               "    1st Base", fieldLine(fielding(0, 2, 0)),
                               "    Catcher", fieldLine(fielding(1, 6, 1)),
                               "    Left Field", fieldLine(leeLeft),
                               "Player Totals", fieldLine(leeTotal),
                               kFieldSeparator,
                               "John  Smith",
                               "    Pitcher", fieldLine(fielding(0, 1, 0)),
                               "    Shortstop", fieldLine(fielding(2, 5, 1)),
                               "Player Totals", fieldLine(smithTotal),
                               kFieldSeparator,
                               " ",
                               "Grand Totals", fieldLine(grand)};
    QCOMPARE(rows(*m_db, "frmRptFieldingTeamSeasonPlayer", {kLeague, kTeam}), expected);
    // Collapsing the blanks shows the plain fields of the fielding worked line.
    QCOMPARE(fieldLine(fielding(2, 5, 1)).simplified(), QStringLiteral("002 005 001 0.875"));
}

void TestStatisticsReports::fieldingTeamSeasonByGame()
{
    // The earlier game sums Smith at pitcher with Lee at catcher and first base. The later one
    // sums Smith at shortstop with Lee in left.
    FieldingCounts early = fielding(0, 1, 0);
    early += fielding(1, 6, 1);
    early += fielding(0, 2, 0);
    FieldingCounts late = fielding(2, 5, 1);
    late += fielding(0, 3, 0);
    FieldingCounts grand = early;
    grand += late;
    grand += fielding(0, 2, 1);
    const QStringList expected{"Velmora - Team Season Summary for Fielding by Game",
                               m_asOf + " for the Tigers of the League A",
                               fieldingGridHeading(),
                               "",
                               kEarly, fieldLine(early), kFieldSeparator,
                               kLate, fieldLine(late), kFieldSeparator,
                               kJuly, fieldLine(fielding(0, 2, 1)), kFieldSeparator,
                               " ",
                               "Grand Totals", fieldLine(grand)};
    QCOMPARE(rows(*m_db, "frmRptFieldingTeamSeasonGame", {kLeague, kTeam}), expected);
}

void TestStatisticsReports::fieldingPlayerSeasonByGame()
{
    // Two positions in the earlier game: "Game Totals"; one in the later.
    FieldingCounts early = fielding(0, 2, 0);
    early += fielding(1, 6, 1);
    FieldingCounts season = early;
    season += fielding(0, 3, 0);
    // The subtitle names the player by first name, initial and last name.
    QStringList expected{"Velmora - Player Season Summary for Fielding by Game",
                         m_asOf + " for Ann B Lee of the Tigers of the League A",
                         fieldingGridHeading(),
                         "",
                         kEarly,
                         "    1st Base", fieldLine(fielding(0, 2, 0)),
                         "    Catcher", fieldLine(fielding(1, 6, 1))};
    // The catcher row's note follows that position's line, before the game totals.
    expected += noteRows({"Passed ball in the third."});
    expected += QStringList{"Game Totals", fieldLine(early), kFieldSeparator,
                            kLate, "    Left Field", fieldLine(fielding(0, 3, 0)), kFieldSeparator,
                            "Grand Totals", fieldLine(season)};
    QCOMPARE(rows(*m_db, "frmRptFieldingPlayerSeasonByGame", {kLeague, kTeam, kLee}), expected);

    // The two positions in the last game listed still get their totals.
    m_db->exec("DELETE FROM tbFielding WHERE Game = ?", {kLate});
    const QStringList last = rows(*m_db, "frmRptFieldingPlayerSeasonByGame", {kLeague, kTeam, kLee});
    // The last five rows must still hold the game totals, separator and grand totals, equal here
    // since only one game is left.
    QCOMPARE(last.mid(last.size() - 5),
             (QStringList{"Game Totals", fieldLine(early), kFieldSeparator, "Grand Totals",
                          fieldLine(early)}));
}

void TestStatisticsReports::fieldingGameByPlayer()
{
    FieldingCounts lee = fielding(0, 2, 0);
    lee += fielding(1, 6, 1);
    FieldingCounts game = lee;
    game += fielding(0, 1, 0);
    // Players are headed by their roster keys; a note follows its
    // position's line.
    QStringList expected{"Velmora - Game Summary for Fielding by Player for the " + kEarly + " game",
                         m_asOf + " for Tigers of the League A",
                         fieldingGridHeading(),
                         "",
                         kLee,
                         "    1st Base", fieldLine(fielding(0, 2, 0)),
                         "    Catcher", fieldLine(fielding(1, 6, 1))};
    expected += noteRows({"Passed ball in the third."});
    expected += QStringList{"Player Totals", fieldLine(lee), kFieldSeparator,
                            kSmith, "    Pitcher", fieldLine(fielding(0, 1, 0)), kFieldSeparator,
                            "Grand Totals", fieldLine(game)};
    QCOMPARE(rows(*m_db, "frmRptFieldingGameByPlayer", {kLeague, kTeam, kEarly}), expected);
}

void TestStatisticsReports::playerWithoutRosterRow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("third");  // 0: none, 1: the player, 2: the game
    QTest::addColumn<int>("headingRow");
    // headingRow 4 is the first block heading. The roster key "Aaron, Gus " sorts ahead of every
    // fixture key without regard to case, so it heads that block. headingRow 0 checks the title
    // instead.
    QTest::newRow("batting by player") << "frmRptBatTeamSeasonPlayer" << "tbBatting" << 0 << 4;
    QTest::newRow("batting game") << "frmRptBatGameByPlayer" << "tbBatting" << 2 << 4;
    QTest::newRow("batting player season") << "frmRptBatPlayerSeasonByGame" << "tbBatting" << 1
                                           << 0;
    QTest::newRow("pitching by player") << "frmRptPitTeamSeasonPlayer" << "tbPitching" << 0 << 4;
    QTest::newRow("fielding by player") << "frmRptFieldingTeamSeasonPlayer" << "tbFielding" << 0
                                        << 4;
}

void TestStatisticsReports::playerWithoutRosterRow()
{
    if (velmora::test::onServer())
        QSKIP("a line without its roster row cannot be stored on a server, which always checks relationships");
    QFETCH(QString, form);
    QFETCH(QString, table);
    QFETCH(int, third);
    QFETCH(int, headingRow);
    // A row left behind without its roster row, as an older or damaged
    // file may hold: the report shows the roster key and does not fail.
    const QString ghost = QStringLiteral("Aaron, Gus ");
    // Foreign keys are off only around the single insert and turned back on before the report
    // runs.
    m_db->exec("PRAGMA foreign_keys = OFF");
    // Only the key columns and, for fielding, the Position column are given. Every count keeps its
    // column default.
    m_db->exec(QStringLiteral("INSERT INTO %1 (League, Team, Game, Player, Date, Time%2) "
                              "VALUES (?, ?, ?, ?, '1997-07-02', '19:00:00'%3)")
                   .arg(table, table == "tbFielding" ? ", Position" : "",
                        table == "tbFielding" ? ", 'Catcher'" : ""),
               {kLeague, kTeam, kJuly, ghost});
    m_db->exec("PRAGMA foreign_keys = ON");
    QStringList selection{kLeague, kTeam};
    // third selects which third selector, if any, the report takes: the ghost player or the July
    // game.
    if (third == 1)
        selection << ghost;
    if (third == 2)
        selection << kJuly;
    const QStringList got = rows(*m_db, form, selection);
    if (headingRow == 0)
        QCOMPARE(got.value(0), "Velmora - " + ghost + " Season Batting by Game ");
    else
        QCOMPARE(got.value(headingRow), ghost);
    // The report still runs to its grand totals with the orphan row included.
    QVERIFY(got.contains("Grand Totals"));
}

void TestStatisticsReports::noRowsLeavesTitles_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("selection");
    // The Wolves have no batting or pitching rows in the fixture.
    QTest::newRow("team without batting") << "frmRptBatTeamSeasonPlayer"
                                          << QStringList{kLeague, "Wolves"};
    QTest::newRow("team without pitching") << "frmRptPitTeamSeasonGame"
                                           << QStringList{kLeague, "Wolves"};
    // "Nobody, No " has no roster or fielding rows.
    QTest::newRow("player without fielding") << "frmRptFieldingPlayerSeasonByGame"
                                             << QStringList{kLeague, kTeam, "Nobody, No "};
    // The bears have no game named kJuly.
    QTest::newRow("game without batting") << "frmRptBatGameByPlayer"
                                          << QStringList{kLeague, "bears", kJuly};
}

void TestStatisticsReports::noRowsLeavesTitles()
{
    QFETCH(QString, form);
    QFETCH(QStringList, selection);
    const QStringList got = rows(*m_db, form, selection);
    // With no rows only the title, subtitle, column heading and one empty row remain.
    QCOMPARE(got.size(), 4);
    QVERIFY(got.at(0).startsWith("Velmora - "));
    QCOMPARE(got.at(3), QString());
}

void TestStatisticsReports::lists_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QStringList>("entries");
    // Only leagues and teams with rows of the report's table; names in
    // alphabetical order whatever their case.
    QTest::newRow("batting leagues") << "frmRptBatTeamSeasonPlayer" << 0 << QStringList{}
                                     << QStringList{kLeague};
    // "bears" sorts before "Tigers" without regard to case.
    QTest::newRow("batting teams") << "frmRptBatTeamSeasonGame" << 1 << QStringList{kLeague}
                                   << QStringList{"bears", "Tigers"};
    // The bears have only batting rows, so pitching lists just the Tigers.
    QTest::newRow("pitching teams") << "frmRptPitTeamSeasonGame" << 1 << QStringList{kLeague}
                                    << QStringList{"Tigers"};
    // kAdams sorts before kLee and kSmith without regard to case. adams has no pitching row, so
    // the pitching list below leaves him out.
    QTest::newRow("batting players") << "frmRptBatPlayerSeasonByGame" << 2
                                     << QStringList{kLeague, kTeam}
                                     << QStringList{kAdams, kLee, kSmith};
    QTest::newRow("pitching players") << "frmRptPitPlayerSeasonByGame" << 2
                                      << QStringList{kLeague, kTeam} << QStringList{kLee, kSmith};
    QTest::newRow("fielding players") << "frmRptFieldingPlayerSeasonByGame" << 2
                                      << QStringList{kLeague, kTeam}
                                      << QStringList{kAdams, kLee, kSmith};
    // Games come by date and time: kEarly before kLate although stored after it, then kJuly.
    QTest::newRow("batting games by date and time")
        << "frmRptBatGameByPlayer" << 2 << QStringList{kLeague, kTeam}
        << QStringList{kEarly, kLate, kJuly};
    QTest::newRow("fielding games") << "frmRptFieldingGameByPlayer" << 2
                                    << QStringList{kLeague, kTeam}
                                    << QStringList{kEarly, kLate, kJuly};
    // League B has a team but no fielding rows, so its team list is empty.
    QTest::newRow("no league of other tables") << "frmRptFieldingTeamSeasonGame" << 1
                                               << QStringList{"League B"} << QStringList{};
}

void TestStatisticsReports::lists()
{
    QFETCH(QString, form);
    QFETCH(int, index);
    QFETCH(QStringList, selection);
    QFETCH(QStringList, entries);
    const ReportDefinition* def = findReport(form);
    QVERIFY(def);
    // index picks the selector to fill, and selection holds the choices already made in the
    // selectors before it.
    QCOMPARE(selectorEntries(*def, index, m_db->db(), selection), entries);
}

void TestStatisticsReports::definitions_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QColor>("band");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("heightRule");
    QTest::addColumn<QList<int>>("disabled");
    QTest::addColumn<int>("headingCount");  // one heading a figure of the line
    QTest::addColumn<qreal>("headingSize");
    // Each kind of report has its own band colour: blue for batting, teal for pitching, green for
    // fielding.
    const QColor blue(192, 192, 255), teal(0, 192, 192), green(192, 255, 192);
    const QStringList two{"League", "Team"};
    // Reports with a third selector use the ThreeSelectors height rule.
    const int standard = int(HeightRule::Standard), three = int(HeightRule::ThreeSelectors);
    QTest::newRow("bat team player") << "frmRptBatTeamSeasonPlayer" << blue << two << standard
                                     << QList<int>{1} << 23 << 7.4;
    QTest::newRow("bat team game") << "frmRptBatTeamSeasonGame" << blue << two << standard
                                   << QList<int>{1} << 23 << 7.4;
    QTest::newRow("bat player") << "frmRptBatPlayerSeasonByGame" << blue
                                << QStringList{"League", "Team", "Player"} << three
                                << QList<int>{1, 2} << 23 << 7.4;
    QTest::newRow("bat game") << "frmRptBatGameByPlayer" << blue
                              << QStringList{"League", "Team", "Game"} << three << QList<int>{1, 2}
                              << 23 << 7.4;
    QTest::newRow("pit team player") << "frmRptPitTeamSeasonPlayer" << teal << two << standard
                                     << QList<int>{1} << 25 << 8.0;
    QTest::newRow("pit team game") << "frmRptPitTeamSeasonGame" << teal << two << standard
                                   << QList<int>{1} << 25 << 8.0;
    QTest::newRow("pit player") << "frmRptPitPlayerSeasonByGame" << teal
                                << QStringList{"League", "Team", "Player"} << three
                                << QList<int>{1, 2} << 25 << 8.0;
    QTest::newRow("pit game") << "frmRptPitGameByPlayer" << teal
                              << QStringList{"League", "Team", "Game"} << three << QList<int>{1, 2}
                              << 25 << 8.0;
    QTest::newRow("fld team player") << "frmRptFieldingTeamSeasonPlayer" << green << two
                                     << standard << QList<int>{1} << 4 << 7.4;
    QTest::newRow("fld team game") << "frmRptFieldingTeamSeasonGame" << green << two << standard
                                   << QList<int>{1} << 4 << 7.4;
    // The fielding reports leave their third list alone on activation.
    QTest::newRow("fld player") << "frmRptFieldingPlayerSeasonByGame" << green
                                << QStringList{"League", "Team", "Player"} << three
                                << QList<int>{1} << 4 << 7.4;
    QTest::newRow("fld game") << "frmRptFieldingGameByPlayer" << green
                              << QStringList{"League", "Team", "Game"} << three << QList<int>{1}
                              << 4 << 7.4;
}

void TestStatisticsReports::definitions()
{
    QFETCH(QString, form);
    QFETCH(QColor, band);
    QFETCH(QStringList, captions);
    QFETCH(int, heightRule);
    QFETCH(QList<int>, disabled);
    QFETCH(int, headingCount);
    QFETCH(qreal, headingSize);
    const ReportDefinition* def = findReport(form);
    QVERIFY(def);
    QCOMPARE(def->band, band);
    QStringList got;
    for (const auto& s : def->selectors)
        got << s.caption;
    QCOMPARE(got, captions);
    QCOMPARE(def->layout, ReportDefinition::Layout::StatisticsLine);
    // The values from here to the print settings are shared by every statistics report in the
    // catalog.
    QCOMPARE(def->columnWidths, QList<int>{9090});
    QCOMPARE(def->loadGridHeight, 4500);
    QCOMPARE(int(def->heightRule), heightRule);
    QCOMPARE(def->disabledOnActivate, disabled);
    QCOMPARE(def->emptyTestSelector, 1);
    QVERIFY(!def->hideGridOnFill);
    QVERIFY(def->reopenOnFill);
    QCOMPARE(def->closeButton, ReportDefinition::CloseButton::Close);
    QCOMPARE(def->print.firstRow, 3);
    QCOMPARE(def->print.separatorBreakAt, 60);
    QVERIFY(def->print.rowLimit);
    QCOMPARE(def->print.pageColumn, 125);
    QCOMPARE(def->print.dateColumn, 115);
    // Each heading stands over its own figure's column, at the size the
    // heading line always had.
    QVERIFY(def->print.heading.isEmpty());
    QCOMPARE(def->print.figures.headings.size(), headingCount);
    QCOMPARE(def->print.figures.headingSize, headingSize);
    // Splitting the sample line must give one field per heading, so each heading finds its column.
    QCOMPARE(figureFields(def->print.figures.sample, headingCount).size(), headingCount);
    QCOMPARE(def->print.body.size(), 1);
    QCOMPARE(def->print.body.first().printColumn, 2);
}

void TestStatisticsReports::grandTotalsPastSixteenBits()
{
    // 2200 games of 15 at bats: 33000 at bats in one season line.
    Fixture f(*m_db);
    // Busy goes on the Wolves roster, and the Wolves had no batting rows, so every grand figure
    // comes from these games.
    f.player(kLeague, "Wolves", "Busy, Bo ", "Bo", "", "Busy");
    store::Database& db = m_db->db();
    // One transaction wraps all 4400 inserts, and both its start and its commit are checked.
    QVERIFY(db.connection().transaction());
    const auto full = battingColumns(batting({{B::AB, 15}, {B::B1, 5}, {B::GO, 10}}));
    QStringList columns{"League", "Team", "Game", "Player"};
    // Index 2 is the Game value, rewritten on each pass. Date and Time are left out of these rows.
    QVariantList values{kLeague, "Wolves", QString(), "Busy, Bo "};
    for (const auto& [c, v] : full) {
        columns << c;
        values << v;
    }
    const QString insert = QStringLiteral("INSERT INTO tbBatting (%1) VALUES (%2)")
                               .arg(columns.join(", "), QStringList(columns.size(), "?").join(", "));
    for (int i = 0; i < 2200; ++i) {
        const QString game = QStringLiteral("2001-Jan-01,01:00 PM,Game %1").arg(i);
        // The schedule row is written before the batting row of the same game.
        m_db->exec("INSERT INTO tbSchedule (League, Team, Game, Field) VALUES (?, 'Wolves', ?, 'Park')",
                   {kLeague, game});
        values[2] = game;
        QVERIFY(m_db->exec(insert, values));
    }
    QVERIFY(db.connection().commit());
    const QStringList got = rows(*m_db, "frmRptBatTeamSeasonPlayer", {kLeague, "Wolves"});
    // The batting report ends with its grand line, so the last row holds the totals.
    const QStringList grand = got.last().split(' ', Qt::SkipEmptyParts);
    // 2200 × 15 gives 33000 at bats, all official since there are no walks. Field 8, the singles,
    // is 2200 × 5 = 11000, so the average is 11000/33000 = 0.3333.
    QCOMPARE(grand.at(1), QStringLiteral("33000"));
    QCOMPARE(grand.at(8), QStringLiteral("11000"));
    QCOMPARE(grand.at(4), QStringLiteral("0.3333"));
}

// The class is declared in this .cpp file with Q_OBJECT, so its moc output is included here.
VELMORA_TEST_SUITE_GUILESS(TestStatisticsReports)
#include "tst_statisticsreports.moc"
