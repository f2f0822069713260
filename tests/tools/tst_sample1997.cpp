// velmora-sample1997 builds a database file of the 1997 season; opened as
// the program opens it, its reports must give the published standings and
// the clubs' published season figures.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "reports/ReportCatalog.h"
#include "reports/ReportGrid.h"
#include "reports/StatisticsFigures.h"
#include "domain/BattingRules.h"
#include "domain/FieldingRules.h"
#include "domain/PitchingRules.h"
#include "domain/ReviewRules.h"
#include "season/GameLog.h"
#include "store/Database.h"
#include "store/LeagueTable.h"
#include "store/Schema.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora::domain;

using namespace velmora;
using namespace velmora::reports;

namespace {

// The day handed to every report run and build below as the report date.
const QDate kToday(1997, 10, 1);
// These names must match the League values the tool writes into tbLeague and tbTeam.
// standings_data and clubFigures map the databank's lgID codes AL and NL onto them.
const QString kAmerican = QStringLiteral("American League");
const QString kNational = QStringLiteral("National League");

// The result of one tool run. code stays -1, with out and err empty, when the tool does not finish
// in time or does not exit normally, so a check on code == 0 or 1 then fails.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Starts velmora-sample1997 from the test binary's own folder and waits for it. Output is read
// only after the process has ended, so both streams hold everything the tool wrote.
Run runTool(const QStringList& args)
{
    QProcess p;
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-sample1997"), args);
    Run r;
    // 240000 ms is four minutes. A run that takes longer, or one that crashes, returns the default
    // Run with code -1.
    if (!p.waitForFinished(240000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The databank's season table, by the clubs' names.
QHash<QString, QHash<QString, QString>> readClubs(const QString& path)
{
    // Keyed by the row's "name" column. If two rows share a name, the later one replaces the
    // earlier.
    QHash<QString, QHash<QString, QString>> clubs;
    QFile f(path);
    // A missing or unreadable file gives an empty hash. initTestCase's check for 28 clubs then
    // fails.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return clubs;
    // The first line is the header, and its fields name the columns of every later row.
    const QStringList header = tools::splitCsvLine(QString::fromUtf8(f.readLine()).trimmed());
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList values = tools::splitCsvLine(line);
        QHash<QString, QString> row;
        // A row shorter or longer than the header keeps only the columns both have. A field
        // missing here later reads as an empty value and converts to 0.
        for (int i = 0; i < header.size() && i < values.size(); ++i)
            row.insert(header.at(i), values.at(i));
        clubs.insert(row.value("name"), row);
    }
    return clubs;
}

// The fields of a report's grand line (the line after "Grand Totals").
QStringList grandLine(const ReportGrid& grid)
{
    // Scans from the bottom up, so the last "Grand Totals" label wins. The loop stops at r > 0 so
    // that r - 1 never goes below row 0. If the label is missing, or sits on the grid's last row,
    // the result is empty, and the callers' size checks fail.
    for (int r = grid.rowCount() - 1; r > 0; --r)
        if (grid.cell(r - 1, 0) == QLatin1String("Grand Totals"))
            return grid.cell(r, 0).split(' ', Qt::SkipEmptyParts);
    return {};
}

}  // namespace

// Every slot except refusals, fillsTheEmptyFileTheProgramMade and forceReplacesAFile reads the one
// file that initTestCase builds. That file is read through m_db and compared against the databank
// rows in m_published.
class TestSample1997 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void contents();
    void outsInPlay_data();
    void outsInPlay();
    void standings_data();
    void standings();
    void clubFigures_data();
    void clubFigures();
    void refusals_data();
    void refusals();
    void everyLineIsPossible();
    void noEntryDominates();
    void gamesReviewClean();
    void fillsTheEmptyFileTheProgramMade();
    void forceReplacesAFile();

private:
    // Returns the first column of the query's first row as an int. If the query fails or returns
    // no row, it reports a fixture failure and returns -1.
    int count(const QString& sql, const QVariantList& binds = {});

    // Holds the built file for the whole test case, and is removed when the object is destroyed.
    QTemporaryDir m_dir;
    QString m_path;
    // initTestCase's run; contents checks its standard output.
    Run m_run;
    // Opened only after the tool has exited successfully, and reset in cleanupTestCase.
    std::unique_ptr<store::Database> m_db;
    // The databank's 1997 team rows by club name: 28 clubs, 14 for each lgID.
    QHash<QString, QHash<QString, QString>> m_published;
};

void TestSample1997::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString folder = tools::seasonDataFolder();
    m_published = readClubs(folder + "/databank_Teams_1997.csv");
    // 28 clubs here; standings later checks 14 for each league.
    QCOMPARE(m_published.size(), 28);

    m_path = m_dir.filePath("VLMRA.mdb");
    // The path does not exist yet, so the tool creates the file instead of refusing it as refusals
    // expects.
    m_run = runTool({"--data", folder, m_path});
    QVERIFY2(m_run.code == 0, qPrintable(m_run.err));
    // Set before the Database is made and opened.
    store::Database::setDefaultBusyTimeout(test::kTestBusyTimeoutMs);
    // The connection is named "sample". The other slots that open files use their own names,
    // "filled" and "forced".
    m_db = std::make_unique<store::Database>(QStringLiteral("sample"));
    const store::StoreResult opened = m_db->open(m_path);
    QVERIFY2(opened.ok(), qPrintable(opened.message));
}

void TestSample1997::cleanupTestCase()
{
    // Closes the connection before the temporary folder and its file go away.
    m_db.reset();
}

int TestSample1997::count(const QString& sql, const QVariantList& binds)
{
    QSqlQuery q(m_db->connection());
    // A query with no row, such as SUM over no lines when its value is NULL, still yields a row. A
    // NULL value converts to 0 with toInt.
    if (!m_db->run(q, sql, binds) || !q.next()) {
        test::failFixture("cannot count: " + sql);
        return -1;
    }
    return q.value(0).toInt();
}

void TestSample1997::contents()
{
    // The tool prints its game count; 2266 games are expected, split between two leagues of 14
    // clubs.
    QVERIFY2(m_run.out.contains("games 2266"), qPrintable(m_run.out));
    QCOMPARE(count("SELECT COUNT(*) FROM tbLeague"), 2);
    QCOMPARE(count("SELECT COUNT(*) FROM tbTeam WHERE League = ?", {kAmerican}), 14);
    QCOMPARE(count("SELECT COUNT(*) FROM tbTeam WHERE League = ?", {kNational}), 14);
    // Team holds the full club name, the same key as the databank's name column.
    QCOMPARE(count("SELECT COUNT(*) FROM tbTeam WHERE Team = ?", {"Seattle Mariners"}), 1);
    // Every game as its two records, each with its score.
    QCOMPARE(count("SELECT COUNT(*) FROM tbSchedule WHERE RunsFor <> '' AND RunsAgainst <> ''"),
             2 * 2266);
    // Fields named from the park codes, in their cities.
    QCOMPARE(count("SELECT COUNT(*) FROM tbFields WHERE Field = ? AND City = ?",
                   {"Progressive Field", "Cleveland"}),
             2);  // interleague games brought it into both leagues
    // Every team's line of every game: one pitching and one fielding line a
    // team and game, a batting line on as many team players as the counts
    // need, none of whose counts leaves the Batting screen's lists.
    // A saved game has the closer's line beside the starter's.
    int saves = 0;
    // SV summed over all 28 published clubs.
    for (const auto& club : std::as_const(m_published))
        saves += club.value("SV").toInt();
    // Guards the next two checks, which would also hold if the SV column were missing and every
    // save read as 0.
    QVERIFY(saves > 1000);
    // One line for each team in each game, plus one closer's line for each save. That is 4532 plus
    // the total number of saves.
    QCOMPARE(count("SELECT COUNT(*) FROM tbPitching"), 2 * 2266 + saves);
    QCOMPARE(count("SELECT COUNT(*) FROM tbPitching WHERE Save = 1"), saves);
    // Fielding has exactly one line for each team in each game, with no extras.
    QCOMPARE(count("SELECT COUNT(*) FROM tbFielding"), 2 * 2266);
    // Counts schedule rows with no batting line for that team and game; none may remain.
    QCOMPARE(count("SELECT COUNT(*) FROM tbSchedule s WHERE NOT EXISTS (SELECT 1 FROM tbBatting "
                   "b WHERE b.League = s.League AND b.Team = s.Team AND b.Game = s.Game)"),
             0);
    // The figures are stored as text. everyLineIsPossible checks that each is two characters long,
    // so comparing strings against '15' orders them as numbers do. No figure here may exceed 15.
    QCOMPARE(count("SELECT COUNT(*) FROM tbBatting WHERE AB > '15' OR B1 > '15' OR GO > '15' OR "
                   "FO > '15' OR K > '15' OR Runs > '15' OR RBI > '15' OR BB > '15'"),
             0);
    // The roster holds placeholder entries named after the club, such as "Seattle Mariners, Team
    // 1", and only one of each.
    QCOMPARE(count("SELECT COUNT(*) FROM tbRoster WHERE Player = ?",
                   {"Seattle Mariners, Team 1"}),
             1);
    // Every roster entry has the first name "Team", so no real player names are stored.
    QCOMPARE(count("SELECT COUNT(*) FROM tbRoster WHERE FirstName <> 'Team'"), 0);
}

void TestSample1997::outsInPlay_data()
{
    QTest::addColumn<QString>("team");
    QTest::addColumn<int>("groundOuts");
    QTest::addColumn<int>("flyOuts");
    // Opening day at Cincinnati: the game log counts 34 at bats, 8 hits and
    // 11 strikeouts for Colorado, 34, 15 and 2 for Cincinnati; the team
    // game lines split the rest.
    QTest::newRow("Colorado") << "Colorado Rockies" << 10 << 5;
    // Cincinnati: 34 − 15 − 2 = 17 = 9 ground outs + 8 fly outs.
    QTest::newRow("Cincinnati") << "Cincinnati Reds" << 9 << 8;
}

void TestSample1997::outsInPlay()
{
    QFETCH(QString, team);
    QFETCH(int, groundOuts);
    QFETCH(int, flyOuts);
    // The date in the same text form as the stored Date column; the team and date pick out the
    // single opening-day game.
    const QVariantList game{team, "1997-04-01"};
    // Sums over all of the team's batting lines for that game.
    QCOMPARE(count("SELECT SUM(GO) FROM tbBatting WHERE Team = ? AND Date = ?", game), groundOuts);
    QCOMPARE(count("SELECT SUM(FO) FROM tbBatting WHERE Team = ? AND Date = ?", game), flyOuts);
    // The opponents' pitchers got the same outs.
    QCOMPARE(count("SELECT SUM(p.GO) FROM tbPitching p JOIN tbSchedule s ON s.League = p.League "
                   "AND s.Team = p.Team AND s.Game = p.Game WHERE s.Opponent = ? AND p.Date = ?",
                   game),
             groundOuts);
    // The join keeps the pitching lines of the club whose schedule row names the given team as its
    // opponent, meaning the pitchers who faced it. Their outs must equal the batters' outs.
    QCOMPARE(count("SELECT SUM(p.FO) FROM tbPitching p JOIN tbSchedule s ON s.League = p.League "
                   "AND s.Team = p.Team AND s.Game = p.Game WHERE s.Opponent = ? AND p.Date = ?",
                   game),
             flyOuts);
}

void TestSample1997::standings_data()
{
    QTest::addColumn<QString>("league");
    QTest::addColumn<QString>("code");
    // The second column is the databank's lgID, used to pick that league's published rows.
    QTest::newRow("American League") << kAmerican << "AL";
    QTest::newRow("National League") << kNational << "NL";
}

void TestSample1997::standings()
{
    QFETCH(QString, league);
    QFETCH(QString, code);
    // Runs the league standings report as the program would, dated kToday.
    const ReportRun r = runReport(*findReport("frmRptStandingsLeague"), *m_db, {league}, kToday);
    QVERIFY2(r.result.ok(), qPrintable(r.result.message));
    QHash<QString, QPair<int, int>> shown;
    // Rows before 4 are the report's headings. Blank rows and rows starting with a dash are
    // separators. Column 0 holds the team, column 1 the wins, and column 2 the losses.
    for (int row = 4; row < r.grid.rowCount(); ++row) {
        const QString team = r.grid.cell(row, 0).trimmed();
        if (team.isEmpty() || team.startsWith('-'))
            continue;
        shown.insert(team, {r.grid.cell(row, 1).toInt(), r.grid.cell(row, 2).toInt()});
    }
    QHash<QString, QPair<int, int>> published;
    // The published wins and losses of the clubs whose lgID is this league's code.
    for (auto c = m_published.cbegin(); c != m_published.cend(); ++c)
        if (c->value("lgID") == code)
            published.insert(c.key(), {c->value("W").toInt(), c->value("L").toInt()});
    QCOMPARE(published.size(), 14);
    // Compares whole hashes, so a missing, extra or misnamed team fails just as a wrong record
    // does.
    QCOMPARE(shown, published);
}

void TestSample1997::clubFigures_data()
{
    QTest::addColumn<QString>("club");
    // QHash order is not fixed, so the names are sorted to keep the data rows in the same order on
    // every run.
    QStringList names = m_published.keys();
    names.sort();
    for (const QString& n : names)
        QTest::newRow(qPrintable(n)) << n;
}

void TestSample1997::clubFigures()
{
    QFETCH(QString, club);
    const auto& t = m_published.value(club);
    // Any lgID other than "AL" is taken as the National League.
    const QString league = t.value("lgID") == "AL" ? kAmerican : kNational;

    const QStringList batting = grandLine(buildReport(*findReport("frmRptBatTeamSeasonPlayer"),
                                                      *m_db, {league, club}, kToday));
    // The grand line of the batting report must have 23 fields. The checks below read them by
    // position: 2 at bats, 3 hits, 9 doubles, 10 triples, 11 home runs, 13 walks, 15 strikeouts,
    // 19 runs and 21 stolen bases.
    QCOMPARE(batting.size(), 23);
    QCOMPARE(batting.at(2).toInt(), t.value("AB").toInt());
    QCOMPARE(batting.at(3).toInt(), t.value("H").toInt());
    QCOMPARE(batting.at(9).toInt(), t.value("2B").toInt());
    QCOMPARE(batting.at(10).toInt(), t.value("3B").toInt());
    QCOMPARE(batting.at(11).toInt(), t.value("HR").toInt());
    QCOMPARE(batting.at(13).toInt(), t.value("BB").toInt());
    QCOMPARE(batting.at(15).toInt(), t.value("SO").toInt());
    QCOMPARE(batting.at(19).toInt(), t.value("R").toInt());
    QCOMPARE(batting.at(21).toInt(), t.value("SB").toInt());
    // The average field must read exactly as formatFigure renders hits divided by at bats, so its
    // rounding has to match the report's.
    QCOMPARE(batting.at(4), formatFigure(t.value("H").toDouble() / t.value("AB").toDouble(), 1, 4));

    const QStringList pitching = grandLine(buildReport(
        *findReport("frmRptPitTeamSeasonPlayer"), *m_db, {league, club}, kToday));
    // The pitching grand line has 25 fields; field 0 is innings pitched.
    QCOMPARE(pitching.size(), 25);
    // Innings come from outs recorded divided by 3; for example, 4380 outs give 1460 innings.
    QCOMPARE(pitching.at(0), formatFigure(t.value("IPouts").toInt() / 3.0, 3, 1));
    QCOMPARE(pitching.at(3).toInt(), t.value("CG").toInt());
    QCOMPARE(pitching.at(4).toInt(), t.value("W").toInt());
    QCOMPARE(pitching.at(5).toInt(), t.value("L").toInt());
    QCOMPARE(pitching.at(7).toInt(), t.value("SV").toInt());
    QCOMPARE(pitching.at(9).toInt(), t.value("RA").toInt());
    QCOMPARE(pitching.at(12).toInt(), t.value("HA").toInt());
    QCOMPARE(pitching.at(17).toInt(), t.value("SOA").toInt());

    const QStringList fielding = grandLine(buildReport(
        *findReport("frmRptFieldingTeamSeasonGame"), *m_db, {league, club}, kToday));
    // The fielding grand line has 4 fields: outs in field 1, errors in field 2 and fielding
    // average in field 3.
    QCOMPARE(fielding.size(), 4);
    QCOMPARE(fielding.at(1).toInt(), t.value("IPouts").toInt());
    // The game logs charge two clubs one error fewer than their published
    // totals; the fielding average agrees wherever the errors do.
    const int fewerErrors =
        club == "Cincinnati Reds" || club == "Toronto Blue Jays" ? 1 : 0;
    // For example, a published E of 100 for Cincinnati is expected to show as 99.
    QCOMPARE(fielding.at(2).toInt(), t.value("E").toInt() - fewerErrors);
    // The average is compared as text, exactly as the databank prints it, and only where the error
    // counts agree.
    if (fewerErrors == 0)
        QCOMPARE(fielding.at(3), t.value("FP"));
}

void TestSample1997::refusals_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("message");
    // A file already at the path must be refused with "already exists", even though the data
    // folder is complete.
    QTest::newRow("file already there") << true << tools::seasonDataFolder() << "already exists";
    // "." stands for the empty temporary folder. It has no databank_Teams_1997.csv, so the error
    // names that file.
    QTest::newRow("folder without the season") << false << "." << "databank_Teams_1997.csv";
}

void TestSample1997::refusals()
{
    QFETCH(bool, existing);
    QFETCH(QString, data);
    QFETCH(QString, message);
    // A fresh folder for each row, so the two cases cannot see each other's files.
    QTemporaryDir dir;
    const QString path = dir.filePath("VLMRA.mdb");
    if (existing) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Any content that is not a database, so that a changed byte shows in the comparison
        // below.
        f.write("keep me");
    }
    if (data == ".")
        data = dir.path();
    const Run r = runTool({"--data", data, path});
    // Both refusals exit with 1.
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    // A refused existing file keeps its bytes. A refused run with no data leaves no file behind at
    // all.
    if (existing) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("keep me"));
    } else {
        QVERIFY(!QFile::exists(path));
    }
}

void TestSample1997::fillsTheEmptyFileTheProgramMade()
{
    // The program makes an empty file on its first start: the tool writes
    // the season into it rather than refuse it.
    QTemporaryDir dir;
    const QString path = dir.filePath("VLMRA.mdb");
    // Makes the same empty database file the program makes, through the store's own function.
    QVERIFY(store::createDatabaseFile(path).ok());
    // Run without --data, so the tool has to find the season's files by itself.
    const Run r = runTool({path});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    store::Database db(QStringLiteral("filled"));
    QVERIFY(db.open(path).ok());
    // Both leagues, in this order.
    QCOMPARE(store::LeagueTable::all().entries(db),
             (QStringList{"American League", "National League"}));
    // Drops the connection before the tool runs again on the same file.
    db.release();

    // Now it holds a season: a second run refuses it and leaves it whole.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The file now holds a season, so the tool must refuse it with the message below.
    const Run again = runTool({path});
    QCOMPARE(again.code, 1);
    QVERIFY2(again.err.contains("already exists and holds data of its own"), qPrintable(again.err));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The refused file must match its earlier bytes exactly.
    QCOMPARE(f.readAll(), before);
}

void TestSample1997::forceReplacesAFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("VLMRA.mdb");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // --force makes the tool replace a file that is not a database, when without it the tool
    // refuses.
    const Run r = runTool({"--force", path});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    store::Database db(QStringLiteral("forced"));
    QVERIFY(db.open(path).ok());
    // The replaced file opens as a database and lists two leagues.
    QCOMPARE(store::LeagueTable::all().entries(db).size(), 2);
    db.release();
}

void TestSample1997::everyLineIsPossible()
{
    // Every stored line is one its screen takes: the Batting and Pitching
    // screens' checks pass, every figure is one of its list's entries, a
    // pitching line has one decision, a fielding line a position of the
    // list; at bats are never fewer than official at bats, nor those than
    // hits.
    using domain::BattingRules;
    using domain::PitchingRules;
    QSqlQuery q(m_db->connection());
    // Innings comes first, then the rule's figure columns in order, so figure i is read from
    // column i + 1.
    QVERIFY(m_db->run(q, "SELECT Innings, " + BattingRules::columns().join(", ") + " FROM tbBatting", {}));
    int rows = 0;
    while (q.next()) {
        BattingRules::Line line;
        line.innings = q.value(0).toString();
        for (int i = 0; i < BattingRules::kFigureCount; ++i)
            line.figures << q.value(i + 1).toString();
        // The row number and figures, shown when a check fails.
        const QString where = QString::number(rows) + ": " + line.figures.join(' ');
        QVERIFY2(BattingRules::check(line).message.isEmpty(), qPrintable(where));
        // Innings must lie between 1 and kInningsLast.
        QVERIFY2(line.innings.toInt() >= 1 && line.innings.toInt() <= BattingRules::kInningsLast, qPrintable(where));
        int hits = 0, official = 0;
        for (int i = 0; i < BattingRules::kFigureCount; ++i) {
            const int v = line.figures.at(i).toInt();
            // Each figure is exactly two characters, between 0 and kFigureLast. That two-character
            // form is what lets contents compare figures as text.
            QVERIFY2(line.figures.at(i).size() == 2 && v >= 0 && v <= BattingRules::kFigureLast, qPrintable(where));
            // Relies on B1 through HR being one contiguous range in BattingRules' figure order,
            // and OBE through K another.
            if (i >= BattingRules::B1 && i <= BattingRules::HR)
                hits += v;
            if ((i >= BattingRules::B1 && i <= BattingRules::HR) || (i >= BattingRules::OBE && i <= BattingRules::K))
                official += v;
        }
        // Hits ≤ official at bats ≤ AB. For example, one single, one home run and two strikeouts
        // give 2 hits and 4 official at bats, so AB must be at least 4.
        QVERIFY2(hits <= official && official <= line.figures.at(BattingRules::AB).toInt(), qPrintable(where));
        ++rows;
    }
    // The loop must have seen every stored line.
    QCOMPARE(rows, count("SELECT COUNT(*) FROM tbBatting"));

    // Columns 0 and 1 are innings and thirds, columns 2 to 6 the five decision flags, 7 the start
    // flag and 8 the complete-game flag. The rule's figures start at column 9.
    QVERIFY(m_db->run(q, "SELECT Innings, Thirds, Win, Loss, Save, BlownSave, ND, START, CompleteGame, "
                             + PitchingRules::columns().join(", ") + " FROM tbPitching", {}));
    rows = 0;
    while (q.next()) {
        PitchingRules::Line line;
        line.innings = q.value(0).toString();
        line.thirds = q.value(1).toString();
        int decisions = 0;
        // Flag d becomes Decision(d), which relies on the enum following the order Win, Loss,
        // Save, BlownSave, ND. A line with no flag set or with two flags set fails the check
        // below.
        for (int d = 0; d < 5; ++d)
            if (q.value(2 + d).toInt() == 1) {
                ++decisions;
                line.decision = PitchingRules::Decision(d);
            }
        line.start = q.value(7).toInt() == 1;
        line.completeGame = q.value(8).toInt() == 1;
        for (int i = 0; i < PitchingRules::kFigureCount; ++i) {
            line.figures << q.value(9 + i).toString();
            // Only the upper bound is checked here.
            QVERIFY(line.figures.last().toInt() <= PitchingRules::kFigureLast);
        }
        const QString where = QString::number(rows) + ": " + line.figures.join(' ');
        QCOMPARE(decisions, 1);
        QVERIFY2(PitchingRules::check(line).message.isEmpty(), qPrintable(where));
        QVERIFY2(line.innings.toInt() <= PitchingRules::kInningsLast && line.thirds.toInt() <= PitchingRules::kThirdsLast,
                 qPrintable(where));
        ++rows;
    }
    QCOMPARE(rows, count("SELECT COUNT(*) FROM tbPitching"));

    QVERIFY(m_db->run(q, "SELECT Position, ASSISTS, PUTOUTS, Errors FROM tbFielding", {}));
    while (q.next()) {
        // Each fielding line's position must be one of the rule's list, and its assists, putouts
        // and errors must be within kFigureLast.
        QVERIFY(domain::FieldingRules::positions().contains(q.value(0).toString()));
        for (int i = 1; i <= 3; ++i)
            QVERIFY(q.value(i).toInt() <= domain::FieldingRules::kFigureLast);
    }
}

void TestSample1997::noEntryDominates()
{
    // The entries of a club that bat in nearly every game share its season
    // evenly: per game, none has more than a few per cent more at bats, hits
    // or home runs than another, where the first entry used to take most of
    // them (Seattle's "Team 1" batted .315 with 137 home runs).
    QSqlQuery q(m_db->connection());
    // One row for each club and entry: games, at bats, hits and home runs. The text figures are
    // cast to integers so that SUM adds them as numbers.
    QVERIFY(m_db->run(q, "SELECT Team, Player, COUNT(*), SUM(CAST(AB AS INTEGER)), "
                         "SUM(CAST(B1 AS INTEGER) + CAST(B2 AS INTEGER) + CAST(B3 AS INTEGER) + CAST(HR AS INTEGER)), "
                         "SUM(CAST(HR AS INTEGER)) FROM tbBatting GROUP BY Team, Player ORDER BY Team, Player",
                      {}));
    QHash<QString, QList<QList<int>>> clubs;  // games, at bats, hits, home runs of each entry
    QHash<QString, int> games;
    while (q.next()) {
        const QString club = q.value(0).toString();
        const QList<int> entry{q.value(2).toInt(), q.value(3).toInt(), q.value(4).toInt(), q.value(5).toInt()};
        // The most games any entry of the club batted in stands for the club's game count.
        games[club] = qMax(games.value(club), entry.at(0));
        clubs[club] << entry;
    }
    QCOMPARE(clubs.size(), 28);
    for (auto c = clubs.cbegin(); c != clubs.cend(); ++c) {
        QList<QList<int>> regulars;
        for (const QList<int>& e : c.value())
            if (e.at(0) * 10 >= games.value(c.key()) * 9)
                regulars << e;
        // Each club must have at least three regulars, so that the comparison means something.
        QVERIFY2(regulars.size() >= 3, qPrintable(c.key()));
        // Figure 1 is at bats, 2 hits and 3 home runs, the positions in each entry's list.
        for (int figure = 1; figure <= 3; ++figure) {
            double least = 1e9, most = 0;
            for (const QList<int>& e : regulars) {
                const double perGame = double(e.at(figure)) / e.at(0);
                least = qMin(least, perGame);
                most = qMax(most, perGame);
            }
            // Within 4 per cent; home runs, few as they are, within 12.
            const double slack = figure == 3 ? 0.12 : 0.04;
            // For example, if the lowest at-bat rate is 3.50 a game, the highest may be at most
            // 3.64. The 1e-9 absorbs floating-point error when all rates are equal.
            QVERIFY2(most <= least * (1 + slack) + 1e-9,
                     qPrintable(QString("%1, figure %2: %3 to %4 a game").arg(c.key()).arg(figure).arg(least).arg(most)));
        }
    }
}

void TestSample1997::gamesReviewClean()
{
    // The Batting and Pitching review windows find nothing wrong with a
    // club's games: runs, earned runs, innings against batters faced, one
    // win or loss, the save with the win.
    QSqlQuery q(m_db->connection());
    // All of Seattle's schedule rows, in date and time order.
    QVERIFY(m_db->run(q, "SELECT League, Team, Game FROM tbSchedule WHERE Team = ? ORDER BY Date, Time",
                      {"Seattle Mariners"}));
    int reviewed = 0;
    while (q.next())
        for (domain::ReviewKind kind : {domain::ReviewKind::Batting, domain::ReviewKind::Pitching}) {
            // Reads the review for one game, once for batting and once for pitching.
            const auto review = domain::ReviewRules::read(*m_db, kind, q.value(0).toString(),
                                                           q.value(1).toString(), q.value(2).toString());
            QVERIFY2(review.problems.isEmpty(), qPrintable(q.value(2).toString() + ": " + review.problems.join("; ")));
            ++reviewed;
        }
    // 162 games × 2 reviews = 324.
    QCOMPARE(reviewed, 2 * 162);
}

VELMORA_TEST_SUITE_GUILESS(TestSample1997)
#include "tst_sample1997.moc"
