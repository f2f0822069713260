// The 1997 major-league season, loaded as team-level game lines, against
// the published season totals of every club: the team batting, pitching and
// fielding reports must give the clubs' hits, doubles, triples, home runs,
// walks, strikeouts, stolen bases, batting average, earned run average,
// errors and fielding average.

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>
#include <cmath>

#include "reports/ReportCatalog.h"
#include "reports/ReportGrid.h"
#include "reports/StatisticsFigures.h"
#include "season/GameLog.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using namespace velmora::reports;

namespace {

// Every row the loader writes is filed under this league, and each report below is run with it and
// one club as parameters.
const QString kLeague = QStringLiteral("Major Leagues 1997");
// Players a team's game line is split over, at most.
constexpr int kRoster = 8;
// A batting count above this is spread over more player rows, so that no cell in a row goes past
// 15. For example, 38 plate appearances need (38 + 14) / 15 = 3 rows, holding 13, 13 and 12.
constexpr int kBattingMax = 15;

// A CSV file without quoted fields, as rows of named values.
QList<QHash<QString, QString>> readCsv(const QString& path)
{
    // If the file is missing, the result is an empty list. The first line supplies the column
    // names.
    QFile f(path);
    QList<QHash<QString, QString>> rows;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    const QStringList header = QString::fromUtf8(f.readLine()).trimmed().split(',');
    while (!f.atEnd()) {
        const QStringList values = QString::fromUtf8(f.readLine()).trimmed().split(',');
        QHash<QString, QString> row;
        // Values beyond the header are dropped. A short line leaves its last columns out of the
        // row, so value() gives an empty string for them and num() gives 0.
        for (int i = 0; i < header.size() && i < values.size(); ++i)
            row.insert(header.at(i), values.at(i));
        rows.append(row);
    }
    return rows;
}

// An absent or non-numeric column gives 0 through toInt(), so a missing count loads as zero rather
// than failing.
int num(const QHash<QString, QString>& row, const char* column)
{
    return row.value(QString::fromLatin1(column)).toInt();
}

// Pads to at least two digits: 7 gives "07", while 123 stays "123". The tables hold these as text,
// so the checks in initTestCase compare them as strings, such as '15'.
QString two(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QChar('0'));
}

// Splits a count into `parts` near-equal parts, larger ones first.
int share(int value, int parts, int index)
{
    // With value 10, parts 3: 10 / 3 = 3, and 10 % 3 = 1 gives the extra unit to index 0, so the
    // shares are 4, 3, 3. For a non-negative value, the shares always sum back to it.
    return value / parts + (index < value % parts ? 1 : 0);
}

// Builds the key as the team code followed by ", Player n". The roster rows, batting rows,
// pitching rows and fielding rows all use this same key, so they join on it.
QString playerKey(const QString& team, int n)
{
    return team + QStringLiteral(", Player %1").arg(n);
}

// Writes a league, its fields, teams and rosters, then one schedule row per game line with
// batting, pitching and fielding rows, all inside one transaction. Only the first error is kept.
class Loader {
public:
    explicit Loader(store::Database& db) : m_db(db) {}

    // Every game line must have a line from its opponent in the same game. The opponent's line
    // supplies the runs against and the split of outs in play. A line without one stops the load.
    bool run(const QList<QHash<QString, QString>>& lines)
    {
        QSqlDatabase c = m_db.connection();
        if (!c.transaction())
            return fail(c.lastError().text());
        exec("INSERT INTO tbLeague (League, Innings) VALUES (?, '09')", {kLeague});

        // The opponents' pitching line of each game splits the batters'
        // outs into ground and fly outs.
        QHash<QString, const QHash<QString, QString>*> byGameAndTeam;
        QSet<QString> teams, fields;
        for (const auto& l : lines) {
            // Stores pointers into the caller's list, so that list must outlive this call. A
            // second line with the same game and team replaces the first.
            byGameAndTeam.insert(l.value("game.key") + '/' + l.value("team.key"), &l);
            teams.insert(l.value("team.key"));
            fields.insert(l.value("site.key"));
        }
        // The sets make each field and team insert once, however many game lines name them.
        for (const QString& f : fields)
            exec("INSERT INTO tbFields (League, Field) VALUES (?, ?)", {kLeague, f});
        for (const QString& t : teams) {
            exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {kLeague, t});
            // Eight players per team cover every key used later: batting uses players 1 to 8,
            // fielding uses 1 to 3, and pitching uses 8 and 7.
            for (int n = 1; n <= kRoster; ++n)
                exec("INSERT INTO tbRoster (League, Team, Player, FirstName, Initial, LastName) "
                     "VALUES (?, ?, ?, 'Player', ?, ?)",
                     {kLeague, t, playerKey(t, n), QString::number(n), t});
        }

        // Each statement is prepared once and reused for every row. game() must bind its values in
        // the same order as these column lists.
        prepare(m_schedule, "tbSchedule",
                {"League", "Team", "Game", "Opponent", "Field", "Year", "Month", "Day", "Hour",
                 "Minute", "AmPm", "HomeVisitors", "Date", "Time", "RunsFor", "RunsAgainst"});
        prepare(m_batting, "tbBatting",
                {"League", "Team", "Game", "Player", "Date", "Time", "Innings", "AB", "B1", "B2",
                 "B3", "HR", "BB", "SAC", "HBP", "OBE", "FC", "GO", "FO", "K", "Runs", "RBI", "SB",
                 "CS"});
        prepare(m_pitching, "tbPitching",
                {"League", "Team", "Game", "Player", "Date", "Time", "Innings", "Thirds", "BATTERS",
                 "SO", "GO", "FO", "BB", "HBP", "OBE", "B1", "B2", "B3", "HR", "Runs", "ER",
                 "Balks", "WP", "Win", "Loss", "Save", "START", "CompleteGame"});
        prepare(m_fielding, "tbFielding",
                {"League", "Team", "Game", "Player", "Position", "Date", "Time", "ASSISTS",
                 "PUTOUTS", "Errors"});

        for (const auto& l : lines) {
            const auto* opponent =
                byGameAndTeam.value(l.value("game.key") + '/' + l.value("opponent.key"));
            if (!opponent)
                return fail("no opponent line for " + l.value("game.key"));
            if (!game(l, *opponent))
                return false;
        }
        // A failed exec() records its error but does not stop the load. So even after a successful
        // commit, run() still reports failure if any error was kept.
        if (!c.commit())
            return fail(c.lastError().text());
        return m_error.isEmpty();
    }

    QString error() const { return m_error; }

private:
    // Always returns false, so a caller can write "return fail(...)". A later message never
    // overwrites the first.
    bool fail(const QString& e)
    {
        if (m_error.isEmpty())
            m_error = e;
        return false;
    }
    void exec(const QString& sql, const QVariantList& binds)
    {
        if (const auto r = m_db.exec(sql, binds); !r.ok())
            fail(r.message + "\n" + sql);
    }
    // Builds "INSERT INTO table (a, b) VALUES (?, ?)" with one placeholder per column, taking the
    // column count from the list.
    void prepare(QSqlQuery& q, const QString& table, const QStringList& columns)
    {
        q = QSqlQuery(m_db.connection());
        if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(table, columns.join(", "),
                                QStringList(columns.size(), "?").join(", "))))
            fail(q.lastError().text());
    }
    // Values bind by position in the prepared column order. The || records the error and yields
    // false only when exec() fails.
    bool insert(QSqlQuery& q, const QVariantList& values)
    {
        for (const QVariant& v : values)
            q.addBindValue(v);
        return q.exec() || fail(q.lastError().text());
    }

    // For one team's game line, writes one schedule row, between one and eight batting rows, two
    // pitching rows and three fielding rows, all keyed by the same game text.
    bool game(const QHash<QString, QString>& l, const QHash<QString, QString>& opp)
    {
        static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        const QString team = l.value("team.key");
        const QDate date = QDate::fromString(l.value("game.date"), Qt::ISODate);
        // The second game of a double header in the evening.
        const bool evening = l.value("game.number") == "2";
        const QString hour = evening ? "07" : "01";
        // The prefix is the year, the three-letter month and the two-digit day, then "01:05 PM" or
        // "07:05 PM". Both hours are written with PM so that they match the 13:05 and 19:05 in the
        // time column.
        const QString prefix = QStringLiteral("%1-%2-%3,%4:05 PM,")
                                   .arg(date.year())
                                   .arg(months[date.month() - 1])
                                   .arg(two(date.day()), hour);
        // Adding the opponent makes the game text distinct for a team across double headers
        // against different clubs. Every row of this game is keyed by it.
        const QString gameText = prefix + l.value("opponent.key");
        const QString isoDate = date.toString(Qt::ISODate);
        const QString time = evening ? "19:05:00" : "13:05:00";
        // RunsFor comes from this team's own B_R and RunsAgainst from the opponent's B_R, so the
        // two lines of a game mirror each other.
        if (!insert(m_schedule,
                    {kLeague, team, gameText, l.value("opponent.key"), l.value("site.key"),
                     QString::number(date.year()), months[date.month() - 1], two(date.day()),
                     hour, "05", "PM", l.value("team.alignment") == "1" ? "Home" : "Visitors",
                     isoDate, time, two(num(l, "B_R")), two(num(opp, "B_R"))}))
            return false;

        // Batting: every at bat an outcome, the outs in play split as the
        // opponents' pitchers recorded them.
        const int hits = num(l, "B_H");
        // Outs in play are at bats that were neither a hit nor a strikeout.
        const int outsInPlay = num(l, "B_AB") - hits - num(l, "B_SO");
        const int oppGround = num(opp, "P_GO");
        const int oppAir = num(opp, "P_AO");
        // For example, 20 outs in play with 9 ground outs and 6 air outs by the opposing pitchers
        // give lround(20 * 9 / 15) = 12 ground and 8 fly. With no outs recorded by those pitchers,
        // the outs in play are halved.
        const int groundOuts =
            oppGround + oppAir > 0
                ? int(std::lround(double(outsInPlay) * oppGround / (oppGround + oppAir)))
                : outsInPlay / 2;
        // Sacrifice hits and sacrifice flies go together into the single SAC column.
        const int sacrifices = num(l, "B_SH") + num(l, "B_SF");
        // The order follows the batting columns from AB to CS. The AB column receives every plate
        // appearance. Singles are hits less extra-base hits. OBE and FC are zero.
        const QList<int> counts{
            num(l, "B_AB") + num(l, "B_BB") + num(l, "B_HP") + sacrifices,  // every time up
            hits - num(l, "B_2B") - num(l, "B_3B") - num(l, "B_HR"),
            num(l, "B_2B"), num(l, "B_3B"), num(l, "B_HR"), num(l, "B_BB"), sacrifices,
            num(l, "B_HP"), 0, 0, groundOuts, outsInPlay - groundOuts, num(l, "B_SO"),
            num(l, "B_R"), num(l, "B_RBI"), num(l, "B_SB"), num(l, "B_CS")};
        // Takes the fewest rows that keep each count at or below kBattingMax, by ceiling division.
        // At least one row is always written.
        int parts = 1;
        for (int c : counts)
            parts = qMax(parts, (c + kBattingMax - 1) / kBattingMax);
        // More rows than roster players would need keys that were never added to tbRoster.
        if (parts > kRoster)
            return fail("a game line too large to split: " + l.value("game.key"));
        // Rounds outs up to whole innings, so 27 outs give 9 and 28 give 10, then caps the result
        // at 35, the limit that initTestCase checks.
        const int innings = qMin(35, (num(l, "P_OUT") + 2) / 3);
        for (int p = 0; p < parts; ++p) {
            QVariantList v{kLeague, team, gameText, playerKey(team, p + 1), isoDate, time,
                           two(innings)};
            for (int c : counts)
                v << two(share(c, parts, p));
            if (!insert(m_batting, v))
                return false;
        }

        // Pitching: a starter and a reliever share the outs, so thirds of
        // innings carry across rows.
        const int outs = num(l, "P_OUT");
        // The starter takes two thirds of the outs, truncated. For example, 26 outs give 17 (5
        // innings and 2 thirds) to the starter and 9 (3 innings and 0 thirds) to the reliever.
        const int starterOuts = outs * 2 / 3;
        // The order follows the pitching columns from BATTERS to WP, with OBE zero and singles
        // derived as in batting.
        const QList<int> pitched{
            num(l, "P_TBF"), num(l, "P_SO"), num(l, "P_GO"), num(l, "P_AO"), num(l, "P_BB"),
            num(l, "P_HP"), 0,
            num(l, "P_H") - num(l, "P_2B") - num(l, "P_3B") - num(l, "P_HR"), num(l, "P_2B"),
            num(l, "P_3B"), num(l, "P_HR"), num(l, "P_R"), num(l, "P_ER"), num(l, "P_BK"),
            num(l, "P_WP")};
        for (int p = 0; p < 2; ++p) {
            const int o = p == 0 ? starterOuts : outs - starterOuts;
            // The starter is player 8 and the reliever player 7, which are the last roster keys.
            QVariantList v{kLeague, team, gameText, playerKey(team, kRoster - p), isoDate, time,
                           two(o / 3), two(o % 3)};
            for (int c : pitched)
                v << two(share(c, 2, p));
            const bool starter = p == 0;
            // A win, loss or complete game goes only to the starter, and a save only to the
            // reliever. Each game has one start, so the team's totals equal the sums of its game
            // lines. These flags are plain integers, not padded text.
            v << int(starter && num(l, "P_W") > 0) << int(starter && num(l, "P_L") > 0)
              << int(!starter && num(l, "P_SV") > 0) << int(starter)
              << int(starter && num(l, "P_CG") > 0);
            if (!insert(m_pitching, v))
                return false;
        }

        // Fielding: three positions share the chances.
        static const char* positions[] = {"Catcher", "Pitcher", "Shortstop"};
        for (int p = 0; p < 3; ++p)
            if (!insert(m_fielding, {kLeague, team, gameText, playerKey(team, p + 1), positions[p],
                                     isoDate, time, two(share(num(l, "F_A"), 3, p)),
                                     two(share(num(l, "F_PO"), 3, p)),
                                     two(share(num(l, "F_E"), 3, p))}))
                return false;
        return true;
    }

    store::Database& m_db;
    QSqlQuery m_schedule, m_batting, m_pitching, m_fielding;
    QString m_error;
};

// The fields of a report's grand line (its last line but the pitching
// reports' closing blank row).
QStringList grandLine(const ReportGrid& grid)
{
    // Searches from the bottom for the "Grand Totals" label and returns the row below it, split
    // into its space-separated figures. With no such label, the list is empty and the size check
    // of the caller fails.
    for (int r = grid.rowCount() - 1; r > 0; --r)
        if (grid.cell(r - 1, 0) == QLatin1String("Grand Totals"))
            return grid.cell(r, 0).split(' ', Qt::SkipEmptyParts);
    return {};
}

}  // namespace

class TestSeason1997 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void batting_data();
    void batting();
    void pitching_data();
    void pitching();
    void fielding_data();
    void fielding();

private:
    void clubs();

    std::unique_ptr<test::TestDatabase> m_db;
    QHash<QString, QHash<QString, QString>> m_official;  // Teams.csv by club
    // The official earned runs can differ from these sums, so the ERA is checked against what was
    // actually loaded.
    QHash<QString, int> m_loadedEarnedRuns;              // sum of the game lines
};

void TestSeason1997::initTestCase()
{
    const QString folder = tools::seasonDataFolder();
    QVERIFY2(QFile::exists(folder + "/retrosplits_teams-1997.csv"),
             "the 1997 season data was not found in tests/data/mlb1997 "
             "(or in the folder VELMORA_MLB1997 names)");
    QList<QHash<QString, QString>> lines;
    // Keeps only rows whose source is "evt" and whose phase is "R". There should be two per game,
    // one for each team.
    for (const auto& l : readCsv(folder + "/retrosplits_teams-1997.csv"))
        if (l.value("game.source") == "evt" && l.value("season.phase") == "R")
            lines.append(l);
    QCOMPARE(lines.size(), 2 * 2266);
    for (const auto& l : std::as_const(lines))
        m_loadedEarnedRuns[l.value("team.key")] += num(l, "P_ER");
    for (const auto& t : readCsv(folder + "/databank_Teams_1997.csv"))
        m_official.insert(t.value("teamIDretro"), t);
    // Keyed by the teamIDretro column, so the keys match the team.key values the game lines were
    // loaded with.
    QCOMPARE(m_official.size(), 28);

    m_db = std::make_unique<test::TestDatabase>();
    Loader loader(m_db->db());
    QVERIFY2(loader.run(lines), qPrintable(loader.error()));
    // Every count stayed within its list.
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM tbBatting WHERE AB > '15' OR B1 > '15' OR GO > '15' "
                         "OR FO > '15' OR K > '15' OR Runs > '15' OR Innings > '35'"),
             0);
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM tbPitching WHERE Innings > '35' OR Thirds > '02' "
                         "OR BATTERS > '75'"),
             0);
}

void TestSeason1997::cleanupTestCase()
{
    // Drops the test database before the test object is destroyed.
    m_db.reset();
}

void TestSeason1997::clubs()
{
    // Adds one data row per club, sorted by code, for the batting, pitching and fielding tests
    // alike.
    QTest::addColumn<QString>("club");
    QStringList names = m_official.keys();
    names.sort();
    for (const QString& c : names)
        QTest::newRow(qPrintable(c)) << c;
}

void TestSeason1997::batting_data()
{
    clubs();
}

void TestSeason1997::batting()
{
    QFETCH(QString, club);
    const auto& t = m_official.value(club);
    const ReportGrid grid = buildReport(*findReport("frmRptBatTeamSeasonPlayer"), m_db->db(),
                                        {kLeague, club}, QDate(1997, 10, 1));
    const QStringList g = grandLine(grid);
    // The figures are picked from the grand line by position, so a change to the report's column
    // layout shows up here first.
    QCOMPARE(g.size(), 23);
    QCOMPARE(g.at(2).toInt(), t.value("AB").toInt());   // official at bats
    QCOMPARE(g.at(3).toInt(), t.value("H").toInt());
    QCOMPARE(g.at(9).toInt(), t.value("2B").toInt());
    QCOMPARE(g.at(10).toInt(), t.value("3B").toInt());
    QCOMPARE(g.at(11).toInt(), t.value("HR").toInt());
    QCOMPARE(g.at(13).toInt(), t.value("BB").toInt());
    QCOMPARE(g.at(15).toInt(), t.value("SO").toInt());
    QCOMPARE(g.at(21).toInt(), t.value("SB").toInt());
    QCOMPARE(g.at(22).toInt(), t.value("CS").toInt());
    QCOMPARE(g.at(14).toInt(), t.value("HBP").toInt());
    QCOMPARE(g.at(19).toInt(), t.value("R").toInt());
    QCOMPARE(g.at(4), formatFigure(t.value("H").toDouble() / t.value("AB").toDouble(), 1, 4));
}

void TestSeason1997::pitching_data()
{
    clubs();
}

void TestSeason1997::pitching()
{
    QFETCH(QString, club);
    const auto& t = m_official.value(club);
    const ReportGrid grid = buildReport(*findReport("frmRptPitTeamSeasonPlayer"), m_db->db(),
                                        {kLeague, club}, QDate(1997, 10, 1));
    const QStringList g = grandLine(grid);
    QCOMPARE(g.size(), 25);
    const int outs = t.value("IPouts").toInt();
    // The innings figure comes from the official out count divided by three.
    QCOMPARE(g.at(0), formatFigure(outs / 3.0, 3, 1));
    QCOMPARE(g.at(4).toInt(), t.value("W").toInt());
    QCOMPARE(g.at(5).toInt(), t.value("L").toInt());
    QCOMPARE(g.at(7).toInt(), t.value("SV").toInt());
    QCOMPARE(g.at(3).toInt(), t.value("CG").toInt());
    QCOMPARE(g.at(12).toInt(), t.value("HA").toInt());
    QCOMPARE(g.at(17).toInt(), t.value("SOA").toInt());
    QCOMPARE(g.at(9).toInt(), t.value("RA").toInt());

    // The game lines charge the team's earned runs; for some clubs these
    // exceed the published (pitchers') earned runs by a run or a few, and
    // their average differs by as much. Where the two agree, so does the
    // average; everywhere it is 9 innings times earned runs over innings.
    const int earned = g.at(10).toInt();
    QCOMPARE(earned, m_loadedEarnedRuns.value(club));
    // 27 times earned runs over outs is 9 times earned runs over innings. For example, 600 earned
    // runs in 4300 outs give 3.767, shown as 3.77.
    QCOMPARE(g.at(11), formatFigure(27.0 * earned / outs, 3, 2));
    const int published = t.value("ER").toInt();
    QVERIFY2(earned >= published && earned - published <= 4,
             qPrintable(QStringLiteral("%1 against %2").arg(earned).arg(published)));
    if (earned == published)
        QCOMPARE(QString::number(g.at(11).toDouble(), 'f', 2), t.value("ERA"));
}

void TestSeason1997::fielding_data()
{
    clubs();
}

void TestSeason1997::fielding()
{
    QFETCH(QString, club);
    const auto& t = m_official.value(club);
    const ReportGrid grid = buildReport(*findReport("frmRptFieldingTeamSeasonGame"), m_db->db(),
                                        {kLeague, club}, QDate(1997, 10, 1));
    const QStringList g = grandLine(grid);
    QCOMPARE(g.size(), 4);
    QCOMPARE(g.at(2).toInt(), t.value("E").toInt());
    // The fielding average is compared as text, exactly as published.
    QCOMPARE(g.at(3), t.value("FP"));
    QCOMPARE(g.at(1).toInt(), t.value("IPouts").toInt());  // a putout for every out
}

VELMORA_TEST_SUITE_GUILESS(TestSeason1997)
#include "tst_season1997.moc"
