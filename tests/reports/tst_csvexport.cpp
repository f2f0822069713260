// Reports as comma-separated values: the writer's quoting and file
// handling, and the table each kind of report exports.
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "reports/CsvWriter.h"
#include "reports/LeadersReports.h"
#include "reports/PrintReport.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportExport.h"
#include "reports/StatisticsReports.h"
#include "support/CsvParse.h"
#include "support/ReadOnlyFile.h"
#include "support/ScheduleFixture.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using namespace velmora::reports;

namespace {

// The one league that fill() creates; every selection in these tests starts with it, and its blank
// must come through the exports unchanged.
const QString kLeague = QStringLiteral("League A");
// The day handed to runReport as the report's date; recordReports checks that no exported field
// starts with "as of".
const QDate kToday(1997, 7, 1);

// Builds the key text of a Tigers game against the Bears at 19:30. It is used both to store the
// statistics rows and as the expected first field of game-keyed rows, so the two always match.
QString gameOn(int day)
{
    return test::gameText(QDateTime(QDate(1997, 6, day), QTime(19, 30)), "Bears");
}

// A league for every report: two teams with addresses, a field, three
// Tigers (one name with a comma in its key and letters beyond ASCII) and a
// Bear, two games with results, and the Tigers' batting, pitching and
// fielding in both games: Cobb catches in the first and pitches in the
// second.
void fill(test::TestDatabase& t)
{
    // Innings are kept as zero-padded text. '09' makes these nine-inning games, which the ERA in
    // statisticsFigures counts on.
    t.exec("INSERT INTO tbLeague (League, Innings) VALUES (?, '09')", {kLeague});
    t.exec("INSERT INTO tbFields (League, Field, City, State) VALUES (?, 'North Park', 'Dayton', "
           "'Ohio')",
           {kLeague});
    t.exec("INSERT INTO tbTeam (League, Team, City, State) VALUES (?, 'Tigers', 'Dayton', 'Ohio')",
           {kLeague});
    t.exec("INSERT INTO tbTeam (League, Team, City, State) VALUES (?, 'Bears', 'Xenia', 'Ohio')",
           {kLeague});
    // Each entry is team, roster key, first name and last name. The expected rows show the name as
    // the first name, two blanks and the last name (for example "Ty  Cobb"). Ruth's quoted
    // nickname checks the doubling of quotes, and Núñez checks letters beyond ASCII.
    const QList<QStringList> players{{"Tigers", "Cobb, Ty ", "Ty", "Cobb"},
                                     {"Tigers", "Núñez, José ", "José", "Núñez"},
                                     {"Tigers", "Ruth, George H", "George", "Ruth \"Babe\""},
                                     {"Bears", "Lee, Ann ", "Ann", "Lee"}};
    for (const QStringList& p : players)
        t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, LastName, City, State) "
               "VALUES (?, ?, ?, ?, ?, 'Dayton', 'Ohio')",
               {kLeague, p.at(0), p.at(1), p.at(2), p.at(3)});
    // The expected rows read this game as the Tigers at home beating the Bears 5-3. They read the
    // next one as the Bears at home beating the Tigers 7-2, which leaves each team 1-1 in the
    // standings.
    QVERIFY(test::scheduleGame(t, kLeague,
                               test::game("Tigers", "Bears", "North Park",
                                          QDateTime(QDate(1997, 6, 15), QTime(19, 30)), true, 5, 3)));
    QVERIFY(test::scheduleGame(t, kLeague,
                               test::game("Tigers", "Bears", "North Park",
                                          QDateTime(QDate(1997, 6, 16), QTime(19, 30)), false, 2, 7)));

    // Each call stores one batting line with its counts as two-digit texts. GO and Runs are fixed
    // at '01' per line, and the innings come from the game.
    auto batting = [&](int day, const QString& player, const QString& ab, const QString& b1,
                       const QString& hr, const QString& bb, const QString& k) {
        t.exec("INSERT INTO tbBatting (League, Team, Game, Player, Date, Time, Innings, AB, B1, "
               "HR, BB, K, GO, Runs) VALUES (?, 'Tigers', ?, ?, ?, '19:30:00', '09', ?, ?, ?, ?, "
               "?, '01', '01')",
               {kLeague, gameOn(day), player, QDate(1997, 6, day).toString(Qt::ISODate), ab, b1, hr,
                bb, k});
    };
    // Cobb bats in both games, Núñez only in the first and Ruth only in the second. So the
    // game-by-player batting report for the 15th lists Cobb and Núñez, and Cobb sums to 7 at bats
    // with 4 hits.
    batting(15, "Cobb, Ty ", "04", "02", "00", "01", "01");
    batting(16, "Cobb, Ty ", "03", "01", "01", "00", "00");
    batting(15, "Núñez, José ", "04", "00", "00", "00", "02");
    batting(16, "Ruth, George H", "05", "01", "02", "01", "01");

    // Each call stores one pitching line. Innings and thirds are separate texts, ER is stored
    // again as Runs, SO and B1 are fixed, and win and start are flags.
    auto pitching = [&](int day, const QString& player, const QString& innings,
                        const QString& thirds, const QString& er, bool win, bool start) {
        t.exec("INSERT INTO tbPitching (League, Team, Game, Player, Date, Time, Innings, Thirds, "
               "ER, Runs, SO, B1, Win, START) VALUES (?, 'Tigers', ?, ?, ?, '19:30:00', ?, ?, ?, ?, "
               "'05', '03', ?, ?)",
               {kLeague, gameOn(day), player, QDate(1997, 6, day).toString(Qt::ISODate), innings,
                thirds, er, er, win, start});
    };
    // Ruth pitches 7 innings and 1 third with 2 earned runs, which exports as "7.3" and an ERA of
    // 2 × 9 / 7.333 = 2.45. Núñez pitches only the 15th and Cobb only the 16th, so Cobb's pitching
    // by game has one row.
    pitching(15, "Ruth, George H", "07", "01", "02", true, true);
    pitching(15, "Núñez, José ", "01", "02", "01", false, false);
    pitching(16, "Cobb, Ty ", "08", "00", "06", false, true);

    // Each call stores one fielding line for one position in one game. The counts are zero-padded
    // texts.
    auto fielding = [&](int day, const QString& player, const QString& position,
                        const QString& assists, const QString& putouts, const QString& errors) {
        t.exec("INSERT INTO tbFielding (League, Team, Game, Player, Position, Date, Time, ASSISTS, "
               "PUTOUTS, Errors) VALUES (?, 'Tigers', ?, ?, ?, ?, '19:30:00', ?, ?, ?)",
               {kLeague, gameOn(day), player, position, QDate(1997, 6, day).toString(Qt::ISODate),
                assists, putouts, errors});
    };
    // Cobb fields at two positions: assists 1+2 = 3, putouts 9+1 = 10, errors 1. That gives a
    // fielding average of 13/14 = 0.929 and the positions "Catcher, Pitcher". Ruth has no fielding
    // line, so the fielding reports list two players.
    fielding(15, "Cobb, Ty ", "Catcher", "01", "09", "00");
    fielding(16, "Cobb, Ty ", "Pitcher", "02", "01", "01");
    fielding(15, "Núñez, José ", "Shortstop", "04", "02", "01");
}

// The first entry of every list of the report, as a user choosing down
// the chain would get them.
QStringList firstChoices(const ReportDefinition& def, const store::Database& db)
{
    // Each selector's entries are asked for with the choices already made, so a later list (a
    // team, then a player) follows the earlier picks. value(0) yields an empty string when a list
    // is empty.
    QStringList selection;
    for (int i = 0; i < def.selectors.size(); ++i)
        selection << selectorEntries(def, i, db, selection).value(0);
    return selection;
}

// Hidden entries are listed too, so a dot-named scratch file left beside the target would show up.
QStringList fileNames(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Gives an empty array when the file cannot be opened, so a comparison with expected bytes fails
// instead of reading nothing silently.
QByteArray contents(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The numbers of a statistics line, in its order.
QList<double> lineNumbers(const QString& line)
{
    // Splits on blanks and converts each token; a token that is not a number becomes 0.
    QList<double> out;
    for (const QString& token : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out << token.toDouble();
    return out;
}

}  // namespace

// Each test gets a fresh scratch folder and an empty database from init(); cleanup() releases
// them.
class TestCsvExport : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void field_data();
    void field();
    void line_data();
    void line();
    void readsBack();
    void writesTheFileWhole();
    void failedWriteLeavesNothing_data();
    void failedWriteLeavesNothing();

    void recordReports_data();
    void recordReports();
    void recordTables_data();
    void recordTables();
    void byteOrderMark();
    void csvExtension_data();
    void csvExtension();
    void statisticsOnePerBlock_data();
    void statisticsOnePerBlock();
    void statisticsFigures();
    void leadersOnePerPlayer_data();
    void leadersOnePerPlayer();

private:
    // Scratch folder for written files; fileNames() lists it to prove a write left nothing extra
    // behind.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Empty test database; only the tests that need records seed it through fill().
    std::unique_ptr<test::TestDatabase> m_db;
};

// QVERIFY in init fails the test at once when no temporary folder can be made.
void TestCsvExport::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_db = std::make_unique<test::TestDatabase>();
}

void TestCsvExport::cleanup()
{
    m_db.reset();
    m_dir.reset();
}

// The rows set the quoting rule: a field is quoted only when it holds a comma, a double quote, CR
// or LF, and each quote inside is doubled. Blanks, semicolons and tabs pass as they are, and text
// is written as UTF-8.
void TestCsvExport::field_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain") << "Tigers" << QByteArray("Tigers");
    QTest::newRow("empty") << "" << QByteArray("");
    QTest::newRow("blanks kept") << "  007 " << QByteArray("  007 ");
    QTest::newRow("comma") << "Cobb, Ty " << QByteArray("\"Cobb, Ty \"");
    QTest::newRow("quotes doubled") << "Ruth \"Babe\"" << QByteArray("\"Ruth \"\"Babe\"\"\"");
    // A lone quote becomes four: the opening quote, the doubled one and the closing quote.
    QTest::newRow("a quote alone") << "\"" << QByteArray("\"\"\"\"");
    QTest::newRow("line feed") << "one\ntwo" << QByteArray("\"one\ntwo\"");
    QTest::newRow("carriage return") << "one\rtwo" << QByteArray("\"one\rtwo\"");
    QTest::newRow("CR LF") << "one\r\ntwo" << QByteArray("\"one\r\ntwo\"");
    QTest::newRow("non-ASCII") << QStringLiteral("José Núñez ½") << QByteArray("Jos\xC3\xA9 N\xC3\xBA\xC3\xB1" "ez \xC2\xBD");
    QTest::newRow("non-ASCII and comma")
        << QStringLiteral("Núñez, José") << QByteArray("\"N\xC3\xBA\xC3\xB1" "ez, Jos\xC3\xA9\"");
    QTest::newRow("semicolon and tab plain") << "a;b\tc" << QByteArray("a;b\tc");
}

void TestCsvExport::field()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(CsvWriter::field(text), expected);
}

// Fields are joined by commas and every line ends in CR LF, empty fields included.
void TestCsvExport::line_data()
{
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("three") << QStringList{"a", "b", "c"} << QByteArray("a,b,c\r\n");
    QTest::newRow("empty middle") << QStringList{"a", "", "c"} << QByteArray("a,,c\r\n");
    QTest::newRow("empty ends") << QStringList{"", "b", ""} << QByteArray(",b,\r\n");
    // Two empty fields already give a visible comma, so they need no quotes, unlike the single
    // empty field below.
    QTest::newRow("two empty") << QStringList{"", ""} << QByteArray(",\r\n");
    // Not a blank line, which readers skip.
    QTest::newRow("one empty") << QStringList{""} << QByteArray("\"\"\r\n");
    QTest::newRow("quoted among plain")
        << QStringList{"1997-Jun-15,07:30 PM,Bears", "5"}
        << QByteArray("\"1997-Jun-15,07:30 PM,Bears\",5\r\n");
}

void TestCsvExport::line()
{
    QFETCH(QStringList, fields);
    QFETCH(QByteArray, expected);
    QCOMPARE(CsvWriter::line(fields), expected);
}

// The writer adds no byte order mark by default. parseCsv must return the rows unchanged,
// including an embedded CR LF, a lone CR, a lone LF and a row of empty fields.
void TestCsvExport::readsBack()
{
    // Whatever the fields hold, a reader gets them back as they were.
    const QList<QStringList> rows{{"Player", "Team", "Notes"},
                                  {"Cobb, Ty ", "Tigers", "two\r\nlines"},
                                  {"Ruth \"Babe\"", "", "ends in CR\r"},
                                  {QStringLiteral("Núñez, José"), "Tigers", "\n"},
                                  {"", "", ""}};
    CsvWriter csv;
    for (const QStringList& r : rows)
        csv.addRow(r);
    QVERIFY(!csv.data().startsWith("\xEF\xBB\xBF"));
    QVERIFY(csv.data().endsWith("\r\n"));
    QString error;
    QCOMPARE(test::parseCsv(csv.data(), &error), rows);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// The old file is longer than the new text, so a write that did not truncate would leave trailing
// x's. The listing afterwards shows that no scratch or backup file remains beside out.csv.
void TestCsvExport::writesTheFileWhole()
{
    const QString path = m_dir->filePath("out.csv");
    {
        // A longer file there before: nothing of it may remain.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(4096, 'x'));
    }
    CsvWriter csv;
    csv.addRow({"Team", "Wins"});
    csv.addRow({QStringLiteral("Tigers ½"), "7"});
    QVERIFY2(csv.writeFile(path), qPrintable(csv.errorString()));
    QCOMPARE(contents(path), QByteArray("Team,Wins\r\nTigers \xC2\xBD,7\r\n"));
    QCOMPARE(fileNames(m_dir->path()), QStringList{"out.csv"});
}

// Three ways the write must fail: a missing parent folder, a folder at the file's name, and an
// existing read-only file.
void TestCsvExport::failedWriteLeavesNothing_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("a folder") << "folder";
    QTest::newRow("read-only file") << "readonly";
}

// The lock keeps the file read-only while it lives; the case is skipped where that cannot be
// arranged. After the failed write, the folder listing must be unchanged. A read-only file keeps
// its old bytes, and in the other cases no regular file appears at the path.
void TestCsvExport::failedWriteLeavesNothing()
{
    QFETCH(QString, target);
    const QByteArray before("Team,Wins\r\nOld,1\r\n");
    QString path;
    std::unique_ptr<test::ReadOnlyFile> lock;
    if (target == "missing") {
        path = m_dir->filePath("no such folder/out.csv");
    } else if (target == "folder") {
        path = m_dir->filePath("out.csv");
        QVERIFY(QDir(m_dir->path()).mkdir("out.csv"));
    } else {
        path = m_dir->filePath("out.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        lock = std::make_unique<test::ReadOnlyFile>(path);
        if (!lock->made())
            QSKIP("the file cannot be made read-only here");
    }
    const QStringList namesBefore = fileNames(m_dir->path());

    CsvWriter csv;
    csv.addRow({"Team", "Wins"});
    csv.addRow({"Tigers", "7"});
    QVERIFY(!csv.writeFile(path));
    QVERIFY(!csv.errorString().isEmpty());
    // Nothing new beside it, no part of the rows anywhere.
    QCOMPARE(fileNames(m_dir->path()), namesBefore);
    if (target == "readonly")
        QCOMPARE(contents(path), before);
    else
        QVERIFY(!QFileInfo(path).isFile());
}

// Row counts are for the first choices. The league has 4 players, and a team roster of 1 row fits
// the Bears rather than the three Tigers. The numbers column lists the headings whose fields must
// be plain numbers.
void TestCsvExport::recordReports_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("records");         // rows of the table for the first choices
    QTest::addColumn<QStringList>("numbers"); // columns that hold numbers
    const QStringList none;
    QTest::newRow("leagues") << "frmRptLeagues" << 1 << QStringList{"Innings"};
    QTest::newRow("teams") << "frmRptTeams" << 2 << none;
    QTest::newRow("teams summary") << "frmRptTeamsSum" << 2 << none;
    QTest::newRow("fields") << "frmRptFields" << 1 << none;
    QTest::newRow("fields summary") << "frmRptFieldsSum" << 1 << none;
    QTest::newRow("players of a league") << "frmRptRosterLeague" << 4 << none;
    QTest::newRow("players of a league, summary") << "frmRptRosterLeagueSum" << 4 << none;
    QTest::newRow("players of a team") << "frmRptRosterTeam" << 1 << none;
    QTest::newRow("players of a team, summary") << "frmRptRosterTeamSum" << 1 << none;
    QTest::newRow("league schedule") << "frmRptScheduleLeague" << 2 << none;
    QTest::newRow("team schedule") << "frmRptScheduleTeam" << 2 << none;
    QTest::newRow("standings") << "frmRptStandingsLeague" << 2
                               << QStringList{"Wins", "Losses", "PCT", "GB"};
    QTest::newRow("team record") << "frmRptTeamRecord" << 2
                                 << QStringList{"Runs For", "Runs Against"};
    // Every report outside the statistics lines is listed above.
    int listed = 0;
    // Counts every report that is not a statistics line and requires 13, the rows above. A new
    // report of those layouts fails here until it gets a row.
    for (const ReportDefinition& d : allReports())
        if (d.layout != ReportDefinition::Layout::StatisticsLine)
            ++listed;
    QCOMPARE(listed, 13);
}

// The report is run for the first choices, and its grid is handed to exportTable. The headings
// must be non-blank and unique, and each row must be as wide as the heading.
void TestCsvExport::recordReports()
{
    // A directory, schedule or standings report exports a table: one row
    // per record under a heading per field, no title, label, separator or
    // closing rows, no padding, numbers as plain numbers.
    QFETCH(QString, form);
    QFETCH(int, records);
    QFETCH(QStringList, numbers);
    fill(*m_db);
    const ReportDefinition* def = findReport(form);
    QVERIFY(def);
    QVERIFY(def->table);
    const QStringList selection = firstChoices(*def, m_db->db());
    const ReportRun report = runReport(*def, m_db->db(), selection, kToday);
    QVERIFY(report.result.ok());
    const ExportRun exported = exportTable(*def, m_db->db(), selection, report.grid);
    QVERIFY(exported.result.ok());
    const ReportTable& table = exported.table;

    QVERIFY(!table.header.isEmpty());
    for (const QString& h : table.header) {
        QVERIFY2(!h.trimmed().isEmpty(), qPrintable(table.header.join('|')));
        QCOMPARE(table.header.count(h), 1);
    }
    QCOMPARE(table.rows.size(), records);
    // A rule is three or more dashes or underscores standing alone. A number has an optional
    // minus, no leading zeros and an optional fraction, so "0.500" passes but "07" or " 1" fails.
    static const QRegularExpression rule("^[-_]{3,}$");
    static const QRegularExpression number("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?$");
    for (const QStringList& row : table.rows) {
        QCOMPARE(row.size(), table.header.size());
        for (const QString& field : row) {
            QVERIFY2(field == field.trimmed(), qPrintable(row.join('|')));
            QVERIFY2(!rule.match(field).hasMatch(), qPrintable(row.join('|')));
            QVERIFY2(!field.startsWith("as of"), qPrintable(row.join('|')));
        }
        for (const QString& column : numbers) {
            const int i = int(table.header.indexOf(column));
            QVERIFY2(i >= 0, qPrintable(column));
            QVERIFY2(number.match(row.at(i)).hasMatch(), qPrintable(column + ": " + row.at(i)));
        }
    }

    // Written and read back as a table: the heading line, then the rows.
    const QString path = m_dir->filePath("report.csv");
    // Written to disk and parsed back: the first line must be the heading and the rest the rows.
    QString reason;
    QVERIFY2(writeCsvFile(table, path, &reason), qPrintable(reason));
    QString error;
    const QList<QStringList> read = test::parseCsv(contents(path), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.first(), table.header);
    QCOMPARE(read.mid(1), table.rows);
}

// Exact tables for fixed choices. Dates are ISO and times are 24-hour. Roster names use two
// blanks, and the main position is empty because the roster rows give none. The two 1-1 teams both
// show 0.500 and 0.0 games behind.
void TestCsvExport::recordTables_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::newRow("teams summary")
        << "frmRptTeamsSum" << QStringList{kLeague} << QStringList{"League", "Team", "City", "State"}
        << QList<QStringList>{{kLeague, "Bears", "Xenia", "Ohio"},
                              {kLeague, "Tigers", "Dayton", "Ohio"}};
    QTest::newRow("players of a team")
        << "frmRptRosterTeamSum" << QStringList{kLeague, "Tigers"}
        << QStringList{"League", "Team", "Player", "Main Position"}
        << QList<QStringList>{{kLeague, "Tigers", "Ty  Cobb", ""},
                              {kLeague, "Tigers", "José  Núñez", ""},
                              {kLeague, "Tigers", "George  Ruth \"Babe\"", ""}};
    QTest::newRow("league schedule")
        << "frmRptScheduleLeague" << QStringList{kLeague}
        << QStringList{"Date", "Time", "Field", "Home", "Visitors"}
        << QList<QStringList>{{"1997-06-15", "19:30", "North Park", "Tigers", "Bears"},
                              {"1997-06-16", "19:30", "North Park", "Bears", "Tigers"}};
    QTest::newRow("standings")
        << "frmRptStandingsLeague" << QStringList{kLeague}
        << QStringList{"Team", "Wins", "Losses", "PCT", "GB"}
        << QList<QStringList>{{"Bears", "1", "1", "0.500", "0.0"},
                              {"Tigers", "1", "1", "0.500", "0.0"}};
    QTest::newRow("team record")
        << "frmRptTeamRecord" << QStringList{kLeague, "Tigers"}
        << QStringList{"Date", "Time", "Field", "Opponent", "Runs For", "Runs Against", "Result",
                       "Notes"}
        << QList<QStringList>{{"1997-06-15", "19:30", "North Park", "Bears", "5", "3", "Win", ""},
                              {"1997-06-16", "19:30", "North Park", "Bears", "2", "7", "Loss", ""}};
}

// Only the export's result is checked here; the grid is whatever runReport produced for these
// choices.
void TestCsvExport::recordTables()
{
    QFETCH(QString, form);
    QFETCH(QStringList, selection);
    QFETCH(QStringList, header);
    QFETCH(QList<QStringList>, rows);
    fill(*m_db);
    const ReportDefinition* def = findReport(form);
    QVERIFY(def);
    const ReportRun report = runReport(*def, m_db->db(), selection, kToday);
    const ExportRun exported = exportTable(*def, m_db->db(), selection, report.grid);
    QVERIFY(exported.result.ok());
    QCOMPARE(exported.table.header, header);
    QCOMPARE(exported.table.rows, rows);
}

// The marked text must be exactly the three-byte mark followed by the unmarked text. The file
// parses back once those three bytes are dropped.
void TestCsvExport::byteOrderMark()
{
    // For spreadsheets on Windows: the same text after the UTF-8 byte
    // order mark, so "Núñez" is read as UTF-8.
    const ReportTable table{{"Player", "Team"}, {{"José  Núñez", "Tigers"}}};
    const QByteArray plain = csvText(table);
    const QByteArray windows = csvText(table, CsvEncoding::Utf8WithByteOrderMark);
    QVERIFY(!plain.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(windows, QByteArray("\xEF\xBB\xBF") + plain);
    QVERIFY(windows.contains("N\xC3\xBA\xC3\xB1" "ez"));
    const QString path = m_dir->filePath("windows.csv");
    QString reason;
    QVERIFY2(writeCsvFile(table, path, &reason, CsvEncoding::Utf8WithByteOrderMark),
             qPrintable(reason));
    QCOMPARE(contents(path), windows);
    QString error;
    QCOMPARE(test::parseCsv(contents(path).mid(3), &error),
             (QList<QStringList>{table.header, table.rows.first()}));
}

// ".csv" is added only when the file name has no extension of its own. A dot in a folder name does
// not count, and a name that only starts with a dot still gets ".csv".
void TestCsvExport::csvExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "/home/sue/Standings" << "/home/sue/Standings.csv";
    QTest::newRow("csv") << "/home/sue/Standings.csv" << "/home/sue/Standings.csv";
    QTest::newRow("another extension") << "/home/sue/Standings.txt" << "/home/sue/Standings.txt";
    QTest::newRow("a dot in the folder") << "/home/sue.b/Standings" << "/home/sue.b/Standings.csv";
    QTest::newRow("hidden name") << "/home/sue/.standings" << "/home/sue/.standings.csv";
}

void TestCsvExport::csvExtension()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QCOMPARE(withCsvExtension(typed), written);
}

// The expected first fields differ by report. Season reports by player use display names, the game
// reports use game keys, and the fielding game-by-player report uses roster keys such as "Cobb, Ty
// ".
void TestCsvExport::statisticsOnePerBlock_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<QStringList>("keys");  // the first field of each row, in order
    const QStringList team{kLeague, "Tigers"};
    const QStringList byName{"Ty  Cobb", QStringLiteral("José  Núñez"), "George  Ruth \"Babe\""};
    const QStringList byGame{gameOn(15), gameOn(16)};
    // Builds matching batting and pitching rows, such as frmRptBatTeamSeasonPlayer and
    // frmRptPitTeamSeasonPlayer, from one template.
    for (const char* kind : {"Bat", "Pit"}) {
        // Players in the order of their keys: Cobb, Núñez, Ruth.
        const QString k = QString::fromLatin1(kind);
        QTest::newRow(qPrintable(k + " season by player"))
            << "frmRpt" + k + "TeamSeasonPlayer" << team << byName;
        QTest::newRow(qPrintable(k + " season by game"))
            << "frmRpt" + k + "TeamSeasonGame" << team << byGame;
        QTest::newRow(qPrintable(k + " player by game"))
            << "frmRpt" + k + "PlayerSeasonByGame" << team + QStringList{"Cobb, Ty "}
            << (k == "Bat" ? byGame : QStringList{gameOn(16)});  // Cobb pitched the second
    }
    QTest::newRow("Bat game by player")
        << "frmRptBatGameByPlayer" << team + QStringList{gameOn(15)}
        << QStringList{"Ty  Cobb", QStringLiteral("José  Núñez")};
    QTest::newRow("Pit game by player")
        << "frmRptPitGameByPlayer" << team + QStringList{gameOn(15)}
        << QStringList{QStringLiteral("José  Núñez"), "George  Ruth \"Babe\""};
    QTest::newRow("Fielding season by player")
        << "frmRptFieldingTeamSeasonPlayer" << team
        << QStringList{"Ty  Cobb", QStringLiteral("José  Núñez")};
    QTest::newRow("Fielding season by game")
        << "frmRptFieldingTeamSeasonGame" << team << byGame;
    QTest::newRow("Fielding player by game")
        << "frmRptFieldingPlayerSeasonByGame" << team + QStringList{"Cobb, Ty "} << byGame;
    QTest::newRow("Fielding game by player")
        << "frmRptFieldingGameByPlayer" << team + QStringList{gameOn(15)}
        << QStringList{"Cobb, Ty ", QStringLiteral("Núñez, José ")};
}

// Each block of the grid runs from the row after the title rows, or after the previous separator,
// down to the next separator. The export must hold exactly one row per block.
void TestCsvExport::statisticsOnePerBlock()
{
    // One row per block of the report (a player or a game), and its figures
    // are the numbers of the block's line in the report, in their order.
    QFETCH(QString, form);
    QFETCH(QStringList, selection);
    QFETCH(QStringList, keys);
    fill(*m_db);
    const ReportDefinition* def = findReport(form);
    QVERIFY(def);
    const ReportRun report = runReport(*def, m_db->db(), selection, kToday);
    QVERIFY(report.result.ok());
    const ExportRun exported = exportTable(*def, m_db->db(), selection, report.grid);
    QVERIFY(exported.result.ok());
    const ReportTable& table = exported.table;

    QList<int> separators;
    // Separators are searched only below the title rows, so a rule in the title does not count as
    // a block.
    for (int r = def->titleRowCount(); r < report.grid.rowCount(); ++r)
        if (isSeparatorRow(report.grid, r))
            separators << r;
    QCOMPARE(table.rows.size(), separators.size());
    QStringList firsts;
    for (const QStringList& row : table.rows)
        firsts << row.first();
    QCOMPARE(firsts, keys);

    // A Positions column pushes the figures one place right. Player and Team are always the first
    // two fields.
    const bool positions = table.header.contains("Positions");
    const int figuresFrom = positions ? 3 : 2;
    QCOMPARE(table.header.at(1), QStringLiteral("Team"));
    int blockStart = def->titleRowCount();
    for (int b = 0; b < separators.size(); ++b) {
        const QStringList& row = table.rows.at(b);
        QCOMPARE(row.size(), table.header.size());
        QCOMPARE(row.first(), report.grid.cell(blockStart, 0));
        QCOMPARE(row.at(1), QStringLiteral("Tigers"));
        // The block's summed line closes it, just above the separator.
        const QList<double> shown = lineNumbers(report.grid.cell(separators.at(b) - 1, 0));
        QList<double> figures;
        for (const QString& f : row.mid(figuresFrom)) {
            bool isNumber = false;
            figures << f.toDouble(&isNumber);
            QVERIFY2(isNumber, qPrintable(f));
            // Figures must be plain numbers: a padded "04" in the report has to export as "4",
            // with no blanks.
            QVERIFY2(!f.startsWith("00") && !f.contains(' '), qPrintable(f));
        }
        QCOMPARE(figures, shown);
        // The next block starts just below this separator.
        blockStart = separators.at(b) + 1;
    }
}

// An empty ReportGrid is passed, so these figures come from the database and not from a run
// report's text.
void TestCsvExport::statisticsFigures()
{
    // The numbers themselves, counted by hand: a spreadsheet gets figures,
    // not the report's padded texts.
    fill(*m_db);
    const ReportDefinition* bat = findReport("frmRptBatTeamSeasonPlayer");
    const ReportTable batting =
        exportTable(*bat, m_db->db(), {kLeague, "Tigers"}, ReportGrid()).table;
    QCOMPARE(batting.header.mid(0, 8),
             (QStringList{"Player", "Team", "Inn", "AB", "OAB", "Hits", "BatAvg", "OBAvg"}));
    // Player and Team followed by 23 figures.
    QCOMPARE(batting.header.size(), 2 + 23);
    const QStringList cobb = batting.rows.first();
    // 7 at bats, 4 hits (three singles, a home run), a strikeout and 2
    // ground outs: 7 official at bats; a walk.
    QCOMPARE(cobb.mid(0, 8), (QStringList{"Ty  Cobb", "Tigers", "18", "7", "7", "4", "0.5714",
                                          "0.7143"}));
    QCOMPARE(cobb.at(batting.header.indexOf("HR")), QStringLiteral("1"));

    const ReportDefinition* pit = findReport("frmRptPitTeamSeasonPlayer");
    const ReportTable pitching =
        exportTable(*pit, m_db->db(), {kLeague, "Tigers"}, ReportGrid()).table;
    // Rows follow the key order Cobb, Núñez, Ruth, so index 2 is Ruth.
    const QStringList ruth = pitching.rows.at(2);
    QCOMPARE(ruth.first(), QStringLiteral("George  Ruth \"Babe\""));
    // Seven and a third innings, two earned runs over nine-inning games.
    QCOMPARE(ruth.at(pitching.header.indexOf("Inn")), QStringLiteral("7.3"));
    QCOMPARE(ruth.at(pitching.header.indexOf("Win")), QStringLiteral("1"));
    QCOMPARE(ruth.at(pitching.header.indexOf("ERA")), QStringLiteral("2.45"));

    const ReportDefinition* fld = findReport("frmRptFieldingTeamSeasonPlayer");
    const ReportTable fielding =
        exportTable(*fld, m_db->db(), {kLeague, "Tigers"}, ReportGrid()).table;
    QCOMPARE(fielding.header, (QStringList{"Player", "Team", "Positions", "Assists", "PutOuts",
                                           "Errors", "Fielding Average"}));
    QCOMPARE(fielding.rows.first(),
             (QStringList{"Ty  Cobb", "Tigers", "Catcher, Pitcher", "3", "10", "1", "0.929"}));

    // What the file holds for it, quotes and all.
    QVERIFY(csvText(fielding).contains(
        "Ty  Cobb,Tigers,\"Catcher, Pitcher\",3,10,1,0.929\r\n"));
}

// Batting and pitching have a line for each of the three Tigers, fielding only for Cobb and Núñez.
// Lee of the Bears has no statistics.
void TestCsvExport::leadersOnePerPlayer_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("players");
    QTest::newRow("batting") << "frmRptBatLeaders" << 3;
    QTest::newRow("pitching") << "frmRptPitLeaders" << 3;
    QTest::newRow("fielding") << "frmRptFieldingLeaders" << 2;
}

// Every category of each leaders report is run in turn. The grid holds three rows per player after
// the title rows: "name of the team", the figures, and a separator. The export's Player and Team
// must rebuild the first of these, and its figures must equal the numbers of the second.
void TestCsvExport::leadersOnePerPlayer()
{
    QFETCH(QString, form);
    QFETCH(int, players);
    fill(*m_db);
    const ReportDefinition* def = findReport(form);
    QVERIFY(def);
    for (const LeaderCategory& category : leaderCategories(form)) {
        const QStringList selection{kLeague, category.entry};
        const ReportRun report = runReport(*def, m_db->db(), selection, kToday);
        QVERIFY(report.result.ok());
        const ExportRun exported = exportTable(*def, m_db->db(), selection, report.grid);
        QVERIFY(exported.result.ok());
        const ReportTable& table = exported.table;
        QCOMPARE(table.header.mid(0, 2), (QStringList{"Player", "Team"}));
        QCOMPARE(table.rows.size(), players);
        // Three grid rows a player: "name of the team", his line, a separator.
        QCOMPARE(report.grid.rowCount(), def->titleRowCount() + 3 * players);
        for (int p = 0; p < players; ++p) {
            const int r = def->titleRowCount() + 3 * p;
            const QStringList& row = table.rows.at(p);
            QCOMPARE(row.size(), table.header.size());
            QCOMPARE(row.at(0) + " of the " + row.at(1), report.grid.cell(r, 0));
            QList<double> figures;
            for (const QString& f : row.mid(2))
                figures << f.toDouble();
            QCOMPARE(figures, lineNumbers(report.grid.cell(r + 1, 0)));
        }
    }
}

VELMORA_TEST_SUITE_GUILESS(TestCsvExport)
#include "tst_csvexport.moc"
