// The whole 1997 major-league season, loaded from its game log as the
// Schedule and Results screens would store it (the American and National
// Leagues as two leagues, a game between them as each team's record
// against an outside opponent): the standings must give every club its
// published wins and losses and the games behind that follow from them,
// and the league schedule every game of the league once.

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "reports/ReportCatalog.h"
#include "reports/ReportGrid.h"
#include "domain/DateFormats.h"
#include "store/Database.h"
#include "season/GameLog.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using namespace velmora::reports;

namespace {

// Passed to every report as the current date.
const QDate kToday(1997, 10, 1);
const QString kAmerican = QStringLiteral("American League");
const QString kNational = QStringLiteral("National League");

// One club's published record.
struct Club {
    QString code;  // the game log's code
    int wins = 0;
    int losses = 0;
};

// The rows of a CSV file with a header line, as named values.
QList<QHash<QString, QString>> readCsv(const QString& path)
{
    // Uses splitCsvLine, unlike the reader in the other test, so quoted fields with commas keep
    // their place. Blank lines are skipped.
    QList<QHash<QString, QString>> rows;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    const QStringList header = tools::splitCsvLine(QString::fromUtf8(f.readLine()).trimmed());
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList values = tools::splitCsvLine(line);
        QHash<QString, QString> row;
        for (int i = 0; i < header.size() && i < values.size(); ++i)
            row.insert(header.at(i), values.at(i));
        rows.append(row);
    }
    return rows;
}

// Zero-pads to three digits, so 5 gives "005".
QString three(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Games behind given in half games, as the report shows them: "00.0",
// "01.5", "12.0".
QString halves(int h)
{
    // h counts half games, which is the leader's wins minus losses less the club's. For example, a
    // lead of +20 against +17 gives 3, shown as "01.5".
    return QStringLiteral("%1.%2").arg(h / 2, 2, 10, QLatin1Char('0')).arg(h % 2 ? 5 : 0);
}

// The standings of the clubs as published: the best difference of wins
// and losses leads (measured from no less than 0), every club behind it by
// half the difference; equal clubs by percentage, then by name.
QStringList expectedStandings(QList<Club> clubs)
{
    int lead = 0;
    for (const Club& c : std::as_const(clubs))
        lead = std::max(lead, c.wins - c.losses);
    std::sort(clubs.begin(), clubs.end(), [&](const Club& a, const Club& b) {
        const int behindA = lead - (a.wins - a.losses);
        const int behindB = lead - (b.wins - b.losses);
        if (behindA != behindB)
            return behindA < behindB;
        // a.wins / a.games against b.wins / b.games, in whole numbers.
        const qint64 left = qint64(a.wins) * (b.wins + b.losses);
        const qint64 right = qint64(b.wins) * (a.wins + a.losses);
        if (left != right)
            return left > right;
        return a.code < b.code;
    });
    QStringList rows;
    for (const Club& c : std::as_const(clubs)) {
        const int games = c.wins + c.losses;
        const QString pct = QString::number(games ? double(c.wins) / games : 0.0, 'f', 3);
        // Each cell carries two leading spaces and cells join with "|", the same form that body()
        // produces from the report.
        rows << QStringList{"  " + c.code, "  " + three(c.wins), "  " + three(c.losses),
                            "  " + pct, "  " + halves(lead - (c.wins - c.losses))}
                    .join('|');
    }
    // The standings end with a rule of 48 dashes.
    rows << QString(48, QLatin1Char('-'));
    return rows;
}

// Rows from the first row after the title rows, each as its cells joined
// by "|" without the empty cells at its end.
QStringList body(const ReportGrid& grid)
{
    QStringList out;
    // Starting at row 4 skips the title rows. Trimming the trailing empty cells makes rows compare
    // regardless of the grid's width.
    for (int r = 4; r < grid.rowCount(); ++r) {
        QStringList cells = grid.row(r);
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        out << cells.join('|');
    }
    return out;
}

}  // namespace

class TestStandings1997 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void loaded();
    void standings_data();
    void standings();
    void leagueSchedule_data();
    void leagueSchedule();
    void fieldNames_data();
    void fieldNames();
    void gameStarts_data();
    void gameStarts();
    void csvLines_data();
    void csvLines();
    void unreadableLogWritesNothing_data();
    void unreadableLogWritesNothing();

private:
    void leagues();

    std::unique_ptr<test::TestDatabase> m_db;
    tools::LoadedGameLog m_loaded;
    QList<QStringList> m_log;                 // the game log's lines, as fields
    QHash<QString, QString> m_parks;          // park code -> name in the park codes
    QHash<QString, QList<Club>> m_published;  // Teams.csv by league code
};

void TestStandings1997::initTestCase()
{
    const QString folder = tools::seasonDataFolder();
    for (const char* file : {"GL1997.TXT", "parkcode.txt", "databank_Teams_1997.csv"})
        QVERIFY2(QFile::exists(folder + '/' + file),
                 qPrintable(QStringLiteral("%1 was not found in tests/data/mlb1997 (or in the "
                                           "folder VELMORA_MLB1997 names)")
                                .arg(file)));

    m_db = std::make_unique<test::TestDatabase>();
    // Fills m_loaded with the counts and leagues that loaded() checks.
    const store::StoreResult r = tools::loadGameLog(m_db->db(), folder + "/GL1997.TXT",
                                                   folder + "/parkcode.txt", &m_loaded);
    QVERIFY2(r.ok(), qPrintable(r.message));

    // Teams.csv names Milwaukee ML4; its Retrosheet code is the logs' MIL.
    for (const auto& t : readCsv(folder + "/databank_Teams_1997.csv"))
        m_published[t.value("lgID")].append(
            {t.value("teamIDretro"), t.value("W").toInt(), t.value("L").toInt()});
    QCOMPARE(m_published.value("AL").size(), 14);
    QCOMPARE(m_published.value("NL").size(), 14);

    QFile log(folder + "/GL1997.TXT");
    QVERIFY(log.open(QIODevice::ReadOnly | QIODevice::Text));
    // The raw log is read again here, so that the expected schedules come from the file and not
    // from the database.
    while (!log.atEnd()) {
        const QString line = QString::fromUtf8(log.readLine()).trimmed();
        if (!line.isEmpty())
            m_log.append(tools::splitCsvLine(line));
    }
    for (const auto& p : readCsv(folder + "/parkcode.txt"))
        m_parks.insert(p.value("PARKID"), p.value("NAME"));
}

void TestStandings1997::cleanupTestCase()
{
    m_db.reset();
}

void TestStandings1997::loaded()
{
    QCOMPARE(m_loaded.games, 2266);
    QCOMPARE(m_log.size(), 2266);
    QCOMPARE(m_loaded.leagues, (QStringList{kAmerican, kNational}));
    // Every game two records: a pair within a league, one record in each
    // league between them.
    QCOMPARE(m_loaded.records, 2 * 2266);
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM tbSchedule"), 2 * 2266);
    int between = 0;
    // Fields 4 and 7 hold the two teams' leagues. The bool adds 1 for every game between the
    // leagues.
    for (const QStringList& g : std::as_const(m_log))
        between += g.at(4) != g.at(7);
    QCOMPARE(between, 214);
    // Between leagues the opponent is no team of the record's league: no
    // mirror record exists for it.
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM tbSchedule s WHERE NOT EXISTS (SELECT 1 FROM "
                         "tbTeam t WHERE t.League = s.League AND t.Team = s.Opponent)"),
             2 * between);
    // The first 21 characters of the game text are its date and time before the opponent. Each
    // game within a league gives two records that mirror each other, and each record finds the
    // other.
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM tbSchedule s JOIN tbSchedule m ON m.League = "
                         "s.League AND m.Team = s.Opponent AND m.Opponent = s.Team AND "
                         "substr(m.Game, 1, 21) = substr(s.Game, 1, 21) AND m.HomeVisitors <> "
                         "s.HomeVisitors AND m.RunsFor = s.RunsAgainst AND m.RunsAgainst = "
                         "s.RunsFor AND m.Field = s.Field"),
             2 * (2266 - between));
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM tbTeam WHERE League = ?", {kAmerican}), 14);
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM tbTeam WHERE League = ?", {kNational}), 14);
    // No game was left undecided.
    QCOMPARE(m_db->count("SELECT COUNT(*) FROM tbSchedule WHERE RunsFor = RunsAgainst"), 0);
}

void TestStandings1997::leagues()
{
    QTest::addColumn<QString>("league");
    QTest::addColumn<QString>("code");
    QTest::newRow("American League") << kAmerican << "AL";
    QTest::newRow("National League") << kNational << "NL";
}

void TestStandings1997::standings_data()
{
    leagues();
}

void TestStandings1997::standings()
{
    QFETCH(QString, league);
    QFETCH(QString, code);
    const ReportRun r =
        runReport(*findReport("frmRptStandingsLeague"), m_db->db(), {league}, kToday);
    QVERIFY2(r.result.ok(), qPrintable(r.result.message));
    // Row 1 of the grid carries the league's name.
    QCOMPARE(r.grid.cell(1, 0), league);
    const QStringList rows = body(r.grid);
    const QStringList expected = expectedStandings(m_published.value(code));
    // Comparing row by row before the counts makes a failure show the first row that differs.
    for (int i = 0; i < std::min(rows.size(), expected.size()); ++i)
        QCOMPARE(rows.at(i), expected.at(i));
    QCOMPARE(rows.size(), expected.size());
}

void TestStandings1997::leagueSchedule_data()
{
    leagues();
}

void TestStandings1997::leagueSchedule()
{
    QFETCH(QString, league);
    QFETCH(QString, code);
    // Field names are cut to the column's size, just as the loader cuts them, so the expected
    // names match the stored ones.
    const int fieldSize = m_db->db().columnSize("tbFields", "Field");

    // The games of the league in the log: date, field, home and visitors.
    QStringList expected;
    QSet<QString> dateAndField;
    for (const QStringList& g : std::as_const(m_log)) {
        // A game counts for the league if either team belongs to it, so games between the leagues
        // appear in both leagues' schedules.
        if (g.at(4) != code && g.at(7) != code)
            continue;
        // Field 16 is the park code, and fields 6 and 3 are the home and visiting teams.
        const QString date = domain::longDate(QDate::fromString(g.at(0), "yyyyMMdd"));
        const QString field = tools::fieldName(m_parks.value(g.at(16)), fieldSize);
        expected << QStringList{date, field, g.at(6), g.at(3)}.join('|');
        dateAndField.insert(date + '|' + field);
    }
    QCOMPARE(expected.size(), code == "AL" ? 1025 + 214 : 1027 + 214);

    const ReportRun r =
        runReport(*findReport("frmRptScheduleLeague"), m_db->db(), {league}, kToday);
    QVERIFY2(r.result.ok(), qPrintable(r.result.message));
    QString date, field, lastTime;
    QStringList listed;
    int fieldRows = 0;
    // Rule rows are skipped. Six leading spaces mark a game row and three mark a field row; the
    // six-space test comes first because those rows also start with three spaces. Any other row is
    // a date.
    for (int i = 4; i < r.grid.rowCount(); ++i) {
        const QStringList& row = r.grid.row(i);
        const QString& first = row.at(0);
        if (first.startsWith("___") || first.startsWith("---"))
            continue;
        if (first.startsWith("      ")) {
            // Games on one date and field come in the order of their times.
            const QTime time = QTime::fromString(first.trimmed(), "hh:mm AP");
            QVERIFY2(time.isValid(), qPrintable(first));
            // The times must strictly increase, so two games at the same time on one field would
            // fail.
            if (!lastTime.isEmpty())
                QVERIFY2(QTime::fromString(lastTime, "hh:mm AP") < time,
                         qPrintable(date + ' ' + field + ' ' + first));
            lastTime = first.trimmed();
            listed << QStringList{date, field, row.at(1), row.at(2)}.join('|');
        } else if (first.startsWith("   ")) {
            field = first.mid(3);
            lastTime.clear();
            ++fieldRows;
        } else {
            date = first;
            field.clear();
            lastTime.clear();
        }
    }
    // Each game once, with its home team and visitors; the two games of a
    // double-header under one field row.
    std::sort(expected.begin(), expected.end());
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, expected);
    // One field row per date and field, so a double header's second game must not open another.
    QCOMPARE(fieldRows, dateAndField.size());
}

void TestStandings1997::fieldNames_data()
{
    QTest::addColumn<QString>("park");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("field");
    QTest::newRow("as named") << "Fenway Park" << 40 << "Fenway Park";
    QTest::newRow("a later name after the first") << "Guaranteed Rate Field;U.S. Cellular Field"
                                                  << 40 << "Guaranteed Rate Field";
    QTest::newRow("characters the name box refuses")
        << "Oakland-Alameda County Coliseum" << 40 << "Oakland Alameda County Coliseum";
    QTest::newRow("apostrophe and tilde") << "O'Neil ~ Park" << 40 << "O Neil Park";
    QTest::newRow("cut to the column, no trailing blank")
        << "Hubert H. Humphrey Metrodome" << 10 << "Hubert H.";
    QTest::newRow("no name") << "" << 40 << "";
}

void TestStandings1997::fieldNames()
{
    QFETCH(QString, park);
    QFETCH(int, size);
    QFETCH(QString, field);
    QCOMPARE(tools::fieldName(park, size), field);
}

void TestStandings1997::gameStarts_data()
{
    QTest::addColumn<bool>("night");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QTime>("start");
    // A night game starts six hours after a day game. A second game, numbered "2" or "B", starts
    // three hours after the first.
    QTest::newRow("day game") << false << "0" << QTime(13, 5);
    QTest::newRow("night game") << true << "0" << QTime(19, 5);
    QTest::newRow("first of two in the day") << false << "1" << QTime(13, 5);
    QTest::newRow("second of two in the day") << false << "2" << QTime(16, 5);
    QTest::newRow("second of two at night") << true << "2" << QTime(22, 5);
    QTest::newRow("first of three teams") << false << "A" << QTime(13, 5);
    QTest::newRow("second of three teams") << false << "B" << QTime(16, 5);
}

void TestStandings1997::gameStarts()
{
    QFETCH(bool, night);
    QFETCH(QString, number);
    QFETCH(QTime, start);
    QCOMPARE(tools::gameStart(night, number), start);
}

void TestStandings1997::csvLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("plain") << "a,b,,c" << QStringList{"a", "b", "", "c"};
    QTest::newRow("quoted comma") << "\"19970406,,5,8,39\",\"\",x"
                                  << QStringList{"19970406,,5,8,39", "", "x"};
    QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\",1" << QStringList{"say \"hi\"", "1"};
    QTest::newRow("empty last") << "a," << QStringList{"a", ""};
}

void TestStandings1997::csvLines()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(tools::splitCsvLine(line), fields);
}

void TestStandings1997::unreadableLogWritesNothing_data()
{
    QTest::addColumn<QString>("badLine");
    QTest::addColumn<QString>("message");
    // A well-formed line that replaces PK01 and the other values below to make each bad line.
    const QString good = QStringLiteral(
        "\"19970401\",\"0\",\"Tue\",\"AAA\",\"AL\",1,\"BBB\",\"AL\",1,4,11,51,\"D\",\"\",\"\","
        "\"\",\"PK01\"");
    QTest::newRow("unknown park") << QString(good).replace("PK01", "PK99") << "park PK99";
    // The 31st of a 30-day month gives no valid date.
    QTest::newRow("no date") << QString(good).replace("19970401", "19970431") << "no date";
    // A score with three digits does not fit the two-digit runs columns.
    QTest::newRow("score of three digits") << QString(good).replace(",4,11,", ",4,111,")
                                           << "two digits";
    QTest::newRow("short line") << "\"19970402\",\"0\",\"Wed\"" << "too few fields";
    // The same game twice: the engine refuses the second pair.
    QTest::newRow("a game twice") << good << "UNIQUE";
}

void TestStandings1997::unreadableLogWritesNothing()
{
    QFETCH(QString, badLine);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QFile parks(dir.filePath("parkcode.txt"));
    QVERIFY(parks.open(QIODevice::WriteOnly));
    parks.write("PARKID,NAME,AKA,CITY,STATE,START,END,LEAGUE,NOTES\n"
                "PK01,Home Park,,Hometown,OH,,,AL,\"\"\n");
    parks.close();
    QFile log(dir.filePath("log.txt"));
    QVERIFY(log.open(QIODevice::WriteOnly));
    log.write("\"19970401\",\"0\",\"Tue\",\"AAA\",\"AL\",1,\"BBB\",\"AL\",1,4,11,51,\"D\",\"\","
              "\"\",\"\",\"PK01\"\n");
    log.write(badLine.toUtf8() + '\n');
    log.close();

    // A separate database, so the failed loads leave the main season data untouched.
    test::TestDatabase t("unreadable");
    tools::LoadedGameLog loaded;
    // -1 shows that a failed load leaves its out-parameter unset.
    loaded.games = -1;
    const store::StoreResult r =
        tools::loadGameLog(t.db(), log.fileName(), parks.fileName(), &loaded);
    QVERIFY(!r.ok());
    QVERIFY2(r.message.contains(message, Qt::CaseInsensitive), qPrintable(r.message));
    QCOMPARE(loaded.games, -1);
    // The good first line must leave no rows either, so the load writes all of the log or none of
    // it.
    for (const char* table : {"tbLeague", "tbTeam", "tbFields", "tbSchedule"})
        QCOMPARE(t.count(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0);

    // Without the bad line the same log loads.
    QVERIFY(log.open(QIODevice::WriteOnly | QIODevice::Truncate));
    log.write("\"19970401\",\"0\",\"Tue\",\"AAA\",\"AL\",1,\"BBB\",\"AL\",1,4,11,51,\"D\",\"\","
              "\"\",\"\",\"PK01\"\n");
    log.close();
    QVERIFY(tools::loadGameLog(t.db(), log.fileName(), parks.fileName(), &loaded).ok());
    QCOMPARE(loaded.records, 2);
    // The home team's record: in the expected text, the home score of 11 is RunsFor, the visitors'
    // 4 is padded to 04, the park name comes from the park file, and a day game starts at 13:05.
    QCOMPARE(t.text("SELECT Game || '/' || HomeVisitors || '/' || RunsFor || '-' || RunsAgainst "
                    "|| '/' || Field || '/' || Date || ' ' || Time FROM tbSchedule WHERE Team = "
                    "'BBB'"),
             QStringLiteral("1997-Apr-01,01:05 PM,AAA/Home/11-04/Home Park/1997-04-01 13:05:00"));
}

VELMORA_TEST_SUITE_GUILESS(TestStandings1997)
#include "tst_standings1997.moc"
