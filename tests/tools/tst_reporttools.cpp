// The command-line tools beside the program: velmora-reportrows (the rows,
// PDF and picture of any report) and velmora-createdb (a new, empty
// database file). They are run as a user runs them, without a display.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "reports/ReportCatalog.h"
#include "reports/ReportExport.h"
#include "support/CsvParse.h"
#include "support/ScheduleFixture.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

namespace {

// The title cell the reports give for --date 2024-05-01, written without spaces as the tool prints
// it.
const QString kAsOf = QStringLiteral("as of Wednesday,May01,2024");

// Each tool is looked for beside this test program.
QString tool(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

// The environment of a terminal on a machine without a display: no X or
// Wayland display and no platform chosen.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    return env;
}

// One run's results. The defaults stay when a run does not end within two minutes.
struct Run {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out;
    QString err;
    QByteArray bytes;  // the standard output as written
};

// The working folder is the test's temporary folder. Any file a tool makes under a relative name
// lands there, where the nothing-made checks look.
Run run(const QString& name, const QStringList& args, const QString& workingDir)
{
    QProcess p;
    p.setProcessEnvironment(withoutDisplay());
    p.setWorkingDirectory(workingDir);
    p.start(tool(name), args);
    Run r;
    if (!p.waitForFinished(120000))
        return r;
    r.status = p.exitStatus();
    r.code = p.exitCode();
    // Standard output is also kept as bytes, for the checks on its exact bytes.
    r.bytes = p.readAllStandardOutput();
    r.out = QString::fromUtf8(r.bytes);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// One league, League A, with one team, the Tigers of Dayton, Ohio. The reports join the city and
// state as "Dayton, Ohio".
void fill(velmora::test::TestDatabase& t)
{
    t.exec("INSERT INTO tbLeague (League) VALUES (?)", {"League A"});
    t.exec("INSERT INTO tbTeam (League, Team, City, State) VALUES (?,?,?,?)",
           {"League A", "Tigers", "Dayton", "Ohio"});
}

}  // namespace

// Each slot gets its own temporary folder from init. Tests that need data make their own database.
class TestReportTools : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pdfWithoutDisplay();
    void screenshotTakesTheDate();
    void scheduleReports();
    void help_data();
    void help();
    void unknownOption_data();
    void unknownOption();
    void createdbMakesAFile();
    void csvOnStandardOutput_data();
    void csvOnStandardOutput();
    void csvIntoFile();
    void csvUnwritableFile();
    void passwordNeverShown_data();
    void passwordNeverShown();
    void csvForWindows();
    void csvFileWithoutExtension();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestReportTools::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// --pdf writes the file and still prints the rows, and both are checked.
void TestReportTools::pdfWithoutDisplay()
{
    velmora::test::TestDatabase t;
    fill(t);
    const QString pdf = m_dir->filePath("teams.pdf");
    const Run r = run("velmora-reportrows",
                      {t.path(), "frmRptTeamsSum", "League A", "--date", "2024-05-01", "--pdf", pdf},
                      m_dir->path());
    QCOMPARE(r.status, QProcess::NormalExit);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(r.out.contains("League A\t" + kAsOf));
    QVERIFY(r.out.contains("Tigers\tDayton, Ohio"));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A PDF file begins with %PDF.
    QVERIFY(f.readAll().startsWith("%PDF"));
}

// --screenshot pictures the report's window and must use the --date given, not the day of the run.
void TestReportTools::screenshotTakesTheDate()
{
    velmora::test::TestDatabase t;
    fill(t);
    const QString png = m_dir->filePath("teams.png");
    const Run r = run("velmora-reportrows",
                      {t.path(), "frmRptTeamsSum", "League A", "--date", "2024-05-01",
                       "--screenshot", png},
                      m_dir->path());
    QCOMPARE(r.status, QProcess::NormalExit);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The rows of the window pictured, with the date asked for.
    QVERIFY2(r.out.contains("League A\t" + kAsOf), qPrintable(r.out));
    QVERIFY(r.out.contains("Tigers\tDayton, Ohio"));
    const QImage picture(png);
    QVERIFY(!picture.isNull());
    // Both sides must be over 100 pixels.
    QVERIFY(picture.width() > 100 && picture.height() > 100);
}

void TestReportTools::scheduleReports()
{
    // Listed with their selections, and their rows written for a league,
    // the standings with their work table.
    const Run list = run("velmora-reportrows", {"--list"}, m_dir->path());
    QCOMPARE(list.code, 0);
    // --list gives each form with its selections, separated by a tab.
    for (const char* line : {"frmRptScheduleLeague\tLeague\n", "frmRptScheduleTeam\tLeague Team\n",
                             "frmRptStandingsLeague\tLeague\n", "frmRptTeamRecord\tLeague Team\n"})
        QVERIFY2(list.out.contains(QString::fromLatin1(line)), line);

    velmora::test::TestDatabase t;
    fill(t);
    t.exec("INSERT INTO tbTeam (League, Team) VALUES ('League A', 'Bears')");
    t.exec("INSERT INTO tbFields (League, Field) VALUES ('League A', 'Park')");
    QVERIFY(velmora::test::scheduleGame(
        t, "League A",
        velmora::test::game("Tigers", "Bears", "Park", QDateTime(QDate(1997, 6, 15), QTime(19, 30)),
                            true, 5, 3)));
    // Standings cells come padded and with fixed digits. After their one win the Tigers show 001,
    // 000, 1.000 and 00.0, and the Bears trail by one game with 01.0.
    const Run standings =
        run("velmora-reportrows",
            {t.path(), "frmRptStandingsLeague", "League A", "--date", "2024-05-01"}, m_dir->path());
    QVERIFY2(standings.code == 0, qPrintable(standings.err));
    QVERIFY(standings.out.contains(kAsOf + "\tWins\tLosses\tPCT.\tGB\n"));
    QVERIFY2(standings.out.contains("  Tigers\t  001\t  000\t  1.000\t  00.0\n"
                                    "  Bears\t  000\t  001\t  0.000\t  01.0\n"),
             qPrintable(standings.out));
    // The tool's standings were its own connection's: the file's table is
    // not written.
    QCOMPARE(t.count("SELECT COUNT(*) FROM main.tbStandings"), 0);

    // The schedule nests its rows: the date, then the field, then the time with home and visitors,
    // so 19:30 is shown as 07:30 PM.
    const Run schedule = run("velmora-reportrows",
                             {t.path(), "frmRptScheduleLeague", "League A", "--date", "2024-05-01"},
                             m_dir->path());
    QVERIFY2(schedule.code == 0, qPrintable(schedule.err));
    QVERIFY2(schedule.out.contains(
                 "Sunday,June15,1997\t\t\n   Park\t\t\n      07:30 PM\tTigers\tBears\n"),
             qPrintable(schedule.out));
}

// Both tools, with the long and the short help option. createdb also takes --help-all.
void TestReportTools::help_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("option");
    QTest::newRow("reportrows --help") << "velmora-reportrows" << "--help";
    QTest::newRow("reportrows -h") << "velmora-reportrows" << "-h";
    QTest::newRow("createdb --help") << "velmora-createdb" << "--help";
    QTest::newRow("createdb -h") << "velmora-createdb" << "-h";
    QTest::newRow("createdb --help-all") << "velmora-createdb" << "--help-all";
}

void TestReportTools::help()
{
    QFETCH(QString, name);
    QFETCH(QString, option);
    const Run r = run(name, {option}, m_dir->path());
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.startsWith("Usage: " + name), qPrintable(r.out));
    // Nothing made: no file named after the option.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Each row is a wrong call: an unknown option, an unknown option after a good one, or a second
// path given to createdb.
void TestReportTools::unknownOption_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("args");
    QTest::newRow("reportrows") << "velmora-reportrows" << QStringList{"--bogus", "x.mdb", "frmRptTeams"};
    QTest::newRow("reportrows, PDF asked") << "velmora-reportrows"
                                           << QStringList{"--pdf", "x.pdf", "--colour", "x.mdb", "frmRptTeams"};
    QTest::newRow("createdb") << "velmora-createdb" << QStringList{"--bogus"};
    QTest::newRow("createdb with a path") << "velmora-createdb" << QStringList{"-x", "new.mdb"};
    // Two paths are refused like an unknown option, and neither file may be made.
    QTest::newRow("createdb, two paths") << "velmora-createdb" << QStringList{"a.mdb", "b.mdb"};
}

void TestReportTools::unknownOption()
{
    QFETCH(QString, name);
    QFETCH(QStringList, args);
    const Run r = run(name, args, m_dir->path());
    QCOMPARE(r.status, QProcess::NormalExit);
    // Code 2, with the usage on standard error and nothing on standard output.
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains("Usage: " + name), qPrintable(r.err));
    QVERIFY(r.out.isEmpty());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestReportTools::createdbMakesAFile()
{
    const QString path = m_dir->filePath("new.mdb");
    Run r = run("velmora-createdb", {path}, m_dir->path());
    QCOMPARE(r.status, QProcess::NormalExit);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The new file must open as a database.
    velmora::store::Database db(QStringLiteral("created"));
    QVERIFY(db.open(path).ok());
    db.close();

    // A file beginning with a dash is still a file, after "--".
    r = run("velmora-createdb", {"--", "-dash.mdb"}, m_dir->path());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY(QFile::exists(m_dir->filePath("-dash.mdb")));

    // An existing file is never overwritten.
    QFile keep(m_dir->filePath("keep.mdb"));
    QVERIFY(keep.open(QIODevice::WriteOnly));
    keep.write("keep");
    keep.close();
    r = run("velmora-createdb", {keep.fileName()}, m_dir->path());
    // Exit code 1 when the file is already there, and its four bytes stay as they were.
    QCOMPARE(r.code, 1);
    QVERIFY(keep.open(QIODevice::ReadOnly));
    QCOMPARE(keep.readAll(), QByteArray("keep"));
}

// Two teams, one of them with a comma and a quote in its fields and a
// Bear with letters beyond ASCII, and a game between them.
void fillForCsv(velmora::test::TestDatabase& t)
{
    fill(t);
    // The sponsor holds a comma and double quotes, which CSV must quote and double.
    t.exec("INSERT INTO tbTeam (League, Team, City, State, Sponsor) VALUES (?,?,?,?,?)",
           {"League A", QStringLiteral("Bären"), "Xenia", "Ohio", "Joe's \"Diner\", Inc."});
    t.exec("INSERT INTO tbFields (League, Field) VALUES ('League A', 'Park')");
    // The game gives the schedule CSV its one record. The standings list both teams.
    QVERIFY(velmora::test::scheduleGame(
        t, "League A",
        velmora::test::game("Tigers", QStringLiteral("Bären"), "Park",
                            QDateTime(QDate(1997, 6, 15), QTime(19, 30)), true, 5, 3)));
}

// The rows the tool prints, after the report's title rows, as cells.
QList<QStringList> rowsAfterTitles(const QString& out, int titleRows)
{
    QList<QStringList> rows;
    const QStringList lines = out.split('\n');
    for (int i = titleRows; i < lines.size() - 1; ++i)
        rows << lines.at(i).split('\t');
    return rows;
}

// Each row gives the form, the headings the CSV must begin with, and the number of records under
// them: two teams for teams and standings, one game for the schedule.
void TestReportTools::csvOnStandardOutput_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<int>("records");
    QTest::newRow("teams") << "frmRptTeams"
                           << QStringList{"League", "Team", "Address", "Address 2", "City", "State",
                                          "Zip Code", "Manager", "Telephone", "Sponsor", "Notes"}
                           << 2;
    QTest::newRow("schedule") << "frmRptScheduleLeague"
                              << QStringList{"Date", "Time", "Field", "Home", "Visitors"} << 1;
    QTest::newRow("standings") << "frmRptStandingsLeague"
                               << QStringList{"Team", "Wins", "Losses", "PCT", "GB"} << 2;
}

void TestReportTools::csvOnStandardOutput()
{
    // --csv writes the report's table instead of its rows: one row a
    // record under its headings, as the report window exports it.
    QFETCH(QString, form);
    QFETCH(QStringList, header);
    QFETCH(int, records);
    velmora::test::TestDatabase t;
    fillForCsv(t);
    // The switch may stand before the database: what follows it stays a
    // selection value.
    const Run csv = run("velmora-reportrows",
                        {"--csv", t.path(), form, "League A", "--date", "2024-05-01"},
                        m_dir->path());
    QCOMPARE(csv.status, QProcess::NormalExit);
    QVERIFY2(csv.code == 0, qPrintable(csv.err));
    // Without --windows there is no UTF-8 byte order mark.
    QVERIFY(!csv.bytes.startsWith("\xEF\xBB\xBF"));
    // There is no tab anywhere, so the printed rows are not written alongside the CSV.
    QVERIFY(!csv.bytes.contains('\t'));
    QString error;
    QList<QStringList> read = velmora::test::parseCsv(csv.bytes, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error + "\n" + csv.out));
    QCOMPARE(read.takeFirst(), header);
    QCOMPARE(read.size(), records);
    const auto* def = velmora::reports::findReport(form);
    QVERIFY(def);
    // The same table made in this process from the same database and selection. The tool's CSV
    // must read back to exactly its rows.
    const auto exported = velmora::reports::exportTable(*def, t.db(), {"League A"}, {});
    QVERIFY(exported.result.ok());
    QCOMPARE(read, exported.table.rows);
}

void TestReportTools::csvIntoFile()
{
    velmora::test::TestDatabase t;
    fillForCsv(t);
    const QString path = m_dir->filePath("teams.csv");
    // --csv=path sends the CSV into the file instead of standard output.
    const Run r = run("velmora-reportrows",
                      {t.path(), "frmRptTeams", "League A", "--csv=" + path}, m_dir->path());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The rows are printed as usual beside the file.
    QVERIFY(r.out.contains("Tigers"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QString error;
    const QList<QStringList> read = velmora::test::parseCsv(bytes, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The headings and two teams.
    QCOMPARE(read.size(), 1 + 2);
    // Bären comes before the Tigers in the rows.
    QCOMPARE(read.at(1).at(1), QStringLiteral("B\u00e4ren"));
    QCOMPARE(read.at(2).at(1), QStringLiteral("Tigers"));
    // The sponsor's comma and quotes, and the team's name, as written.
    QVERIFY2(bytes.contains(",\"Joe's \"\"Diner\"\", Inc.\","), bytes.constData());
    // The ä is written as its two UTF-8 bytes.
    QVERIFY(bytes.contains("B\xC3\xA4ren"));
}

void TestReportTools::csvUnwritableFile()
{
    velmora::test::TestDatabase t;
    fillForCsv(t);
    // The folder missing is never made, so the file cannot be opened.
    const QString path = m_dir->filePath("missing/teams.csv");
    const Run r = run("velmora-reportrows",
                      {t.path(), "frmRptTeams", "League A", "--csv=" + path}, m_dir->path());
    QCOMPARE(r.status, QProcess::NormalExit);
    QCOMPARE(r.code, 1);
    // The error begins with the path that was asked for, then gives the reason.
    QVERIFY2(r.err.startsWith("cannot write " + path + ": "), qPrintable(r.err));
    QVERIFY(!QFile::exists(path));
    // Nothing is left in the folder, not even the missing folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Each row gives a tool and the arguments that follow the database URL.
void TestReportTools::passwordNeverShown_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("args");  // after the URL
    QTest::newRow("report rows") << "velmora-reportrows" << QStringList{"frmRptLeagues"};
    QTest::newRow("schedule import") << "velmora-importschedule" << QStringList{"East", "games.csv"};
    QTest::newRow("accounts") << "velmora-createdb" << QStringList{"--add-secretary", "sue"};
    QTest::newRow("upgrade") << "velmora-createdb" << QStringList{"--upgrade"};
}

void TestReportTools::passwordNeverShown()
{
    // A server that is not there: every tool fails, names the server, and
    // never shows the password the URL carries.
    QFETCH(QString, tool);
    QFETCH(QStringList, args);
    const QString secret = QStringLiteral("Hush-7f3a");
    // Port 1 on the local machine, where no database server is expected, and a one-second connect
    // timeout keep the failure quick.
    const QString url =
        QStringLiteral("postgresql://sue:%1@127.0.0.1:1/league?connect_timeout=1").arg(secret);
    // games.csv exists with only headings, so the import's file is not what fails.
    QFile csv(m_dir->filePath("games.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("Date,Time,Team,Opponent,Field,HomeOrVisitors\n");
    csv.close();
    const Run r = run(tool, QStringList{url} + args, m_dir->path());
    QCOMPARE(r.status, QProcess::NormalExit);
    QVERIFY2(r.code != 0, qPrintable(r.out + r.err));
    // The password must appear in neither stream, not even inside a repeated URL.
    QVERIFY2(!r.out.contains(secret) && !r.err.contains(secret), qPrintable(r.out + r.err));
    // Either the host or the database name tells the user which server failed.
    QVERIFY2(r.err.contains(QStringLiteral("127.0.0.1")) || r.err.contains(QStringLiteral("league")),
             qPrintable(r.err));
}

void TestReportTools::csvForWindows()
{
    velmora::test::TestDatabase t;
    fillForCsv(t);
    const Run plain = run("velmora-reportrows", {"--csv", t.path(), "frmRptTeams", "League A"},
                          m_dir->path());
    QVERIFY2(plain.code == 0, qPrintable(plain.err));
    const Run windows = run("velmora-reportrows",
                            {"--csv", "--windows", t.path(), "frmRptTeams", "League A"},
                            m_dir->path());
    QVERIFY2(windows.code == 0, qPrintable(windows.err));
    // --windows puts a UTF-8 byte order mark before otherwise the same bytes.
    QCOMPARE(windows.bytes, QByteArray("\xEF\xBB\xBF") + plain.bytes);
    // Into a file the same.
    const QString path = m_dir->filePath("teams.csv");
    const Run file = run("velmora-reportrows",
                         {t.path(), "frmRptTeams", "League A", "--csv=" + path, "--windows"},
                         m_dir->path());
    QVERIFY2(file.code == 0, qPrintable(file.err));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Written into a file, the bytes are the same as on standard output.
    QCOMPARE(f.readAll(), windows.bytes);
    // Without --csv it means nothing: refused, nothing written.
    const Run alone = run("velmora-reportrows", {"--windows", t.path(), "frmRptTeams", "League A"},
                          m_dir->path());
    // --windows alone is a wrong argument, code 2.
    QCOMPARE(alone.code, 2);
    QVERIFY2(alone.err.contains("--windows goes with --csv"), qPrintable(alone.err));
    QVERIFY(alone.out.isEmpty());
}

void TestReportTools::csvFileWithoutExtension()
{
    velmora::test::TestDatabase t;
    fillForCsv(t);
    // A file name typed without an extension.
    const QString typed = m_dir->filePath("teams");
    const Run r = run("velmora-reportrows", {t.path(), "frmRptTeams", "League A", "--csv=" + typed},
                      m_dir->path());
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // The tool adds .csv, and no file under the typed name is made.
    QVERIFY(!QFile::exists(typed));
    QFile f(typed + ".csv");
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The headings begin with League and Team.
    QVERIFY(f.readAll().startsWith("League,Team,"));
}

VELMORA_TEST_SUITE_GUILESS(TestReportTools)
#include "tst_reporttools.moc"
