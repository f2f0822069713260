// velmora-importschedule, run as a user runs it: games of a CSV file put on
// a league's schedule, nothing stored when a row is refused or --check is
// given, and its exit codes.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "support/ReadOnlyFile.h"
#include "support/ScheduleFixture.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

namespace {

// The tool is started from the folder this test program runs from, so both must be built into the
// same place.
const QString kTool = QStringLiteral("velmora-importschedule");
// Counts the schedule rows of every league. Each game takes two rows here, one for each team, so
// init leaves 2 rows and two more stored games make 6.
const QString kAllRows = QStringLiteral("SELECT count(*) FROM tbSchedule");

// What one run left behind. A run that does not end within two minutes returns these defaults: a
// crash, code -1 and no output.
struct Run {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out;
    QString err;
};

// Starts the tool with no display variables and no platform chosen, as from a terminal on a
// machine without a display, and waits for it to end.
Run run(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + kTool, args);
    Run r;
    // On a time-out the defaults go back, so the caller's check of a normal exit or of the code
    // fails instead of the test waiting on.
    if (!p.waitForFinished(120000))
        return r;
    r.status = p.exitStatus();
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace

// Each test slot runs the tool on a fresh copy of the same league: East, with field Park, teams
// Tigers and Bears, and one game on 1997-06-15 at 19:30.
class TestImportSchedule : public QObject {
    Q_OBJECT
private slots:
    void init();
    void storesAGoodFile();
    void storesASpreadsheetFile();
    void checkStoresNothing();
    void refusedRowsStoreNothing();
    void unwritableFileStoresNothing();
    void wrongInput_data();
    void wrongInput();

private:
    QString file(const QString& name, const QByteArray& bytes);
    // A new folder for each test, so files of the same name, such as good.csv, never carry over
    // from one test to the next.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<velmora::test::TestDatabase> m_db;
};

void TestImportSchedule::init()
{
    // The old database goes first, so it is gone before the new one is made rather than after,
    // which is what plain assignment would do.
    m_db.reset();
    m_db = std::make_unique<velmora::test::TestDatabase>();
    m_dir = std::make_unique<QTemporaryDir>();
    auto& d = *m_db;
    QVERIFY(d.exec("INSERT INTO tbLeague (League, Innings) VALUES ('East', '09')"));
    QVERIFY(d.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Park')"));
    QVERIFY(d.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'Tigers'), ('East', 'Bears')"));
    // The game later rows clash with: a Bears row for the same day at 07:30 PM, as in
    // refusedRowsStoreNothing, is refused because this time is taken.
    QVERIFY(velmora::test::scheduleGame(
        d, "East", velmora::test::game("Tigers", "Bears", "Park", QDateTime(QDate(1997, 6, 15), QTime(19, 30)), true)));
}

// Writes the bytes as given, byte order marks and line ends included. The whole test program
// aborts when the file cannot be written in full.
QString TestImportSchedule::file(const QString& name, const QByteArray& bytes)
{
    const QString path = m_dir->filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TestImportSchedule::storesAGoodFile()
{
    // A UTF-8 byte order mark, Windows line ends, a 12-hour and a 24-hour time, and both H and
    // Home for the home side, all of which must be read.
    const QString csv = file("good.csv", "\xEF\xBB\xBF" "Date,Time,Team,Opponent,Field,HomeOrVisitors\r\n"
                                         "1997-06-20,07:30 PM,Tigers,Bears,Park,H\r\n"
                                         "1997-06-21,19:30,Bears,Tigers,Park,Home\r\n");
    const Run r = run({m_db->path(), "East", csv});
    QCOMPARE(r.status, QProcess::NormalExit);
    QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    // Two lines: first what the check of the rows found, then what was stored.
    QCOMPARE(r.out, QString("2 games accepted, 0 rows refused.\n2 games imported.\n"));
    QCOMPARE(m_db->count(kAllRows), 6);
    // The Tigers were home on the 20th, so the Bears' row of that game is stored as the visiting
    // side.
    QCOMPARE(m_db->text("SELECT HomeVisitors FROM tbSchedule WHERE Team = 'Bears' AND Day = '20'"),
             QString("Visitors"));
}

void TestImportSchedule::storesASpreadsheetFile()
{
    // Tabs, UTF-16 with its byte order mark, an empty column at the end,
    // each game from both sides: two games.
    const QString text = QStringLiteral("Date\tTime\tTeam\tOpponent\tField\tHomeOrVisitors\t\r\n"
                                        "1997-06-20\t7 PM\tTigers\tBears\tPark\tH\t\r\n"
                                        "1997-06-20\t7 PM\tBears\tTigers\tPark\tV\t\r\n"
                                        "1997-06-21\t19:30\tBears\tTigers\tPark\tH\t\r\n"
                                        "1997-06-21\t19:30\tTigers\tBears\tPark\tV\t\r\n");
    // UTF-16 little-endian by hand: the mark, then each character's low byte before its high byte.
    // Every character here is ASCII, so each high byte is zero.
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text)
        bytes += char(c.unicode() & 0xFF), bytes += char(c.unicode() >> 8);
    const QString csv = file("utf16.csv", bytes);
    const Run r = run({m_db->path(), "East", csv});
    QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    // Four rows that give each game from both teams' sides count as two games, not four.
    QCOMPARE(r.out, QString("2 games accepted (2 of them listed from both sides), 0 rows refused.\n"
                            "2 games imported.\n"));
    QCOMPARE(m_db->count(kAllRows), 6);
    // The same file again: every row is refused, each naming its line.
    const Run again = run({m_db->path(), "East", csv});
    QCOMPARE(again.code, 1);
    for (int line = 2; line <= 5; ++line)
        QVERIFY2(again.out.contains(csv + QStringLiteral(":%1: ").arg(line)), qPrintable(again.out));
    QCOMPARE(m_db->count(kAllRows), 6);
}

void TestImportSchedule::checkStoresNothing()
{
    const QString csv = file("good.csv", "Date,Time,Team,Opponent,Field,HomeOrVisitors\n"
                                         "1997-06-20,07:30 PM,Tigers,Bears,Park,H\n");
    const Run r = run({m_db->path(), "East", csv, "--check"});
    QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    // With --check the row is read and counted, but the table stays at init's 2 rows.
    QCOMPARE(r.out, QString("1 game accepted, 0 rows refused.\nChecked only: nothing stored.\n"));
    QCOMPARE(m_db->count(kAllRows), 2);
}

void TestImportSchedule::refusedRowsStoreNothing()
{
    const QString csv = file("mixed.csv", "Date,Time,Team,Opponent,Field,HomeOrVisitors\n"
                                          "1997-06-20,07:30 PM,Tigers,Bears,Park,H\n"
                                          "1997-06-15,07:30 PM,Bears,Comets,Park,H\n"
                                          "1997-06-22,07:30 PM,Lions,Bears,Park,H\n");
    // Once plain and once with --check. A single refused row stops the whole file, so both runs
    // give the same output and exit code.
    for (const QStringList& extra : {QStringList{}, QStringList{"--check"}}) {
        const Run r = run(QStringList{m_db->path(), "East", csv} + extra);
        QCOMPARE(r.code, 1);
        QCOMPARE(r.out, csv + ":3: Team has previously scheduled game for this time. Cannot ADD to data base.\n"
                        + csv + ":4: Team \"Lions\" is not a team of the league East.\n"
                        "1 game accepted, 2 rows refused.\nNothing stored.\n");
        QCOMPARE(m_db->count(kAllRows), 2);
    }
}

// Every row is accepted, but the file cannot take the games: exit code 3,
// said on standard error, and the file as it was.
void TestImportSchedule::unwritableFileStoresNothing()
{
    const QString csv = file("good.csv", "Date,Time,Team,Opponent,Field,HomeOrVisitors\n"
                                         "1997-06-20,07:30 PM,Tigers,Bears,Park,H\n");
    const QString path = m_db->path();
    m_db->db().close();  // the test's own connection lets go of the file
    // The database file's bytes before the run, kept to show afterwards that nothing was written
    // into it.
    QByteArray before;
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        before = f.readAll();
    }
    velmora::test::ReadOnlyFile readOnly(path);
    if (!readOnly.made())
        QSKIP("this file system cannot make the file read-only for the super-user");
    const Run r = run({path, "East", csv});
    // Undone before the checks, which return early on failure, so the file is writable again
    // whatever they find.
    readOnly.undo();
    QCOMPARE(r.status, QProcess::NormalExit);
    // Exit code 3 is the failure to store after every row was accepted.
    QVERIFY2(r.code == 3, qPrintable(QString::number(r.code) + r.out + r.err));
    QVERIFY2(r.out.contains("1 game accepted, 0 rows refused."), qPrintable(r.out));
    QVERIFY2(!r.err.isEmpty(), qPrintable(r.out));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file must be byte for byte as it was.
    QCOMPARE(f.readAll(), before);
}

// Each row gives arguments with {db}, {csv}, {bad} and {dir} standing for paths made in the test,
// and a piece of the text that standard error must hold.
void TestImportSchedule::wrongInput_data()
{
    QTest::addColumn<QStringList>("args");  // {db} and {csv} stand for the files
    QTest::addColumn<QString>("error");     // what standard error holds
    QTest::newRow("too few arguments") << QStringList{"{db}", "East"} << "a database file, a league and a CSV file";
    QTest::newRow("unknown option") << QStringList{"{db}", "East", "{csv}", "--store"} << "Unknown option";
    // Nothing named none.mdb or none.csv is ever made in the folder, so these paths name missing
    // files.
    QTest::newRow("no such database") << QStringList{"{dir}/none.mdb", "East", "{csv}"} << "no database file";
    QTest::newRow("no such league") << QStringList{"{db}", "West", "{csv}"} << "has no league \"West\"";
    QTest::newRow("no such file") << QStringList{"{db}", "East", "{dir}/none.csv"} << "Cannot read";
    // bad.csv has a seventh heading, Umpire, which the tool does not know.
    QTest::newRow("unknown column") << QStringList{"{db}", "East", "{bad}"} << "unknown column \"Umpire\"";
}

void TestImportSchedule::wrongInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    const QString csv = file("good.csv", "Date,Time,Team,Opponent,Field,HomeOrVisitors\n"
                                         "1997-06-20,07:30 PM,Tigers,Bears,Park,H\n");
    // Only headings: the unknown heading alone must be enough for a refusal.
    const QString bad = file("bad.csv", "Date,Time,Team,Opponent,Field,HomeOrVisitors,Umpire\n");
    // The paths are put in after fetching, because the folder and the database exist only once
    // init has run.
    for (QString& a : args)
        a.replace("{db}", m_db->path()).replace("{csv}", csv).replace("{bad}", bad).replace("{dir}", m_dir->path());
    const Run r = run(args);
    QCOMPARE(r.status, QProcess::NormalExit);
    // Every wrong argument or input gives exit code 2, apart from 1 for refused rows and 3 for a
    // failed store.
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(error), qPrintable(r.err));
    QCOMPARE(m_db->count(kAllRows), 2);
}

VELMORA_TEST_SUITE_GUILESS(TestImportSchedule)
#include "tst_importschedule.moc"
