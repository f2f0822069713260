// velmora-publish: the site written into a folder, its exit codes for
// wrong arguments and refused folders (which stay as they were), a time
// zone for the calendars, and a program that links no widgets and needs
// no display.
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include "support/HtmlRead.h"
#include "support/ICalendarRead.h"
#include "support/ScheduleFixture.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;

namespace {

// The tool is looked for beside this test program.
QString tool()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-publish");
}

// One run's exit code and output. The code stays -1 on a time-out.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Runs the tool without a display and without a platform chosen for it.
Run run(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    p.setProcessEnvironment(env);
    p.start(tool(), args);
    Run r;
    if (!p.waitForFinished(120000))
        return r;
    // A crash also gives -1, so a check for any expected code fails on it.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace

// initTestCase makes one database for all tests: East with two games and Empty with none. Every
// run of the tool opens the file itself.
class TestPublishTool : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void publishes();
    void refusals_data();
    void refusals();
    void linksNoWidgets();

private:
    // One folder for the whole test case. publishes writes its site into it.
    QTemporaryDir m_dir;
    std::unique_ptr<test::TestDatabase> m_db;
};

void TestPublishTool::initTestCase()
{
    m_db = std::make_unique<test::TestDatabase>();
    auto& d = *m_db;
    QVERIFY(d.exec("INSERT INTO tbLeague (League, Innings) VALUES ('East', '09'), ('Empty', '09')"));
    QVERIFY(d.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Park')"));
    QVERIFY(d.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Tigers'), ('East', 'Bears')"));
    // The June 15 game comes before the --today date that publishes gives and the July 2 game
    // after it. So the standings hold one game, while the Tigers' calendar holds both.
    QVERIFY(test::scheduleGame(d, "East", test::game("Tigers", "Bears", "Park",
                                                     QDateTime(QDate(1997, 6, 15), QTime(19, 30)), true, 5, 3)));
    QVERIFY(test::scheduleGame(d, "East", test::game("Bears", "Tigers", "Park",
                                                     QDateTime(QDate(1997, 7, 2), QTime(13, 5)), true)));
    // The test's own connection is closed here. The tests that follow use only the file's path.
    m_db->db().close();
}

void TestPublishTool::publishes()
{
    const QString site = m_dir.filePath("east");
    // --today fixes the date the pages are made for, and --time-zone fixes the zone the calendars
    // name.
    const Run r = run({m_db->path(), "East", site, "--today", "1997-06-20", "--time-zone", "America/Chicago"});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.startsWith("Published ") && r.out.contains(" files of the East into "), qPrintable(r.out));
    const QString index = test::readText(site + "/index.html");
    QVERIFY(index.contains("as of Friday, June 20, 1997"));
    // The columns are team, wins, losses, PCT and GB. One game won by the Tigers gives 1, 0, 1.000
    // and 0.0.
    QCOMPARE(test::htmlTable(index, "Standings as of Friday, June 20, 1997").rows.first(),
             QStringList({"Tigers", "1", "0", "1.000", "0.0"}));
    // Each team's calendar is named after the team in lower case.
    QFile calendar(site + "/calendars/tigers.ics");
    QVERIFY(calendar.open(QIODevice::ReadOnly));
    const test::CalendarRead read = test::readCalendar(calendar.readAll());
    QVERIFY2(read.errors.isEmpty(), qPrintable(read.errors.join('\n')));
    QCOMPARE(read.events().size(), 2);
    // The start of each event names the zone given on the command line.
    QCOMPARE(read.events().first().property("DTSTART")->parameters.value("TZID"), QString("America/Chicago"));

    // Again into the same folder: the pages are replaced.
    const Run again = run({m_db->path(), "East", site});
    // Without --today the pages are made for the day of the run, so the June 20, 1997 of the first
    // run is gone.
    QVERIFY2(again.code == 0, qPrintable(again.err));
    QVERIFY(!test::readText(site + "/index.html").contains("as of Friday, June 20, 1997"));
}

// DB, OUT and LETTERS stand for the database file, a folder not yet made and a folder holding a
// letter. Code 2 is for wrong arguments and 3 for a refused folder.
void TestPublishTool::refusals_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("says");
    QTest::newRow("nothing") << QStringList() << 2 << "a database, a league and a folder are needed";
    QTest::newRow("no folder") << QStringList{"DB", "East"} << 2 << "a database, a league and a folder are needed";
    QTest::newRow("no such file") << QStringList{"/nonexistent/v.mdb", "East", "OUT"} << 2 << "no database file";
    QTest::newRow("no such league") << QStringList{"DB", "West", "OUT"} << 2 << "has no league \"West\" with games";
    // A league with no games is refused in the same words as a league that does not exist.
    QTest::newRow("a league without games") << QStringList{"DB", "Empty", "OUT"} << 2
                                            << "has no league \"Empty\" with games";
    QTest::newRow("not a date") << QStringList{"DB", "East", "OUT", "--today", "June"} << 2 << "not a date: June";
    QTest::newRow("not a zone") << QStringList{"DB", "East", "OUT", "--time-zone", "Mars/Olympus"} << 2
                                << "not a time zone: Mars/Olympus";
    QTest::newRow("a folder of other files") << QStringList{"DB", "East", "LETTERS"} << 3 << "holds other files";
}

void TestPublishTool::refusals()
{
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QString, says);
    // A new folder for each row, so that what each row's run left can be checked on its own.
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("letters"));
    QFile letter(dir.filePath("letters/letter.txt"));
    QVERIFY(letter.open(QIODevice::WriteOnly));
    letter.write("Dear Sue");
    letter.close();
    for (QString& a : args) {
        a.replace("DB", m_db->path());
        a.replace("LETTERS", dir.filePath("letters"));
        a.replace("OUT", dir.filePath("out"));
    }
    const Run r = run(args);
    QCOMPARE(r.code, code);
    QVERIFY2(r.err.contains(says), qPrintable(r.err));
    // A refused run writes nothing on standard output.
    QVERIFY(r.out.isEmpty());
    // Nothing was written anywhere.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"letters"}));
    // The letter stays the only file in its folder.
    QCOMPARE(QDir(dir.filePath("letters")).entryList(QDir::Files), QStringList({"letter.txt"}));
}

void TestPublishTool::linksNoWidgets()
{
    // readelf -d lists the shared libraries the program needs at run time.
    const QString readelf = QStandardPaths::findExecutable("readelf");
    if (readelf.isEmpty())
        QSKIP("readelf (binutils) is not installed");
    QProcess p;
    p.start(readelf, {"-d", tool()});
    QVERIFY(p.waitForFinished(30000));
    const QString dynamic = QString::fromUtf8(p.readAllStandardOutput());
    // Gui and Svg must be among them, but neither Widgets nor PrintSupport.
    QVERIFY2(dynamic.contains("libQt6Svg.so"), qPrintable(dynamic));
    QVERIFY2(dynamic.contains("libQt6Gui.so"), qPrintable(dynamic));
    QVERIFY2(!dynamic.contains("libQt6Widgets"), qPrintable(dynamic));
    QVERIFY2(!dynamic.contains("libQt6PrintSupport"), qPrintable(dynamic));
}

VELMORA_TEST_SUITE_GUILESS(TestPublishTool)
#include "tst_publishtool.moc"
