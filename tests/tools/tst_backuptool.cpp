// velmora-backup, run as a scheduled job runs it: the copy of a database
// file and the copies kept, the restore of a copy, and its exit codes for a
// damaged file, a folder that cannot be written and wrong arguments.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "store/Backups.h"
#include "store/Schema.h"
#include "support/FileAccess.h"
#include "support/TestMain.h"

namespace backups = velmora::store::backups;

namespace {

// Result of one tool run. The defaults (CrashExit, code -1, empty text) stay in place when the
// process does not finish in time, so a hang fails the callers' status and code checks instead of
// passing.
struct Run {
    QProcess::ExitStatus status = QProcess::CrashExit;
    int code = -1;
    QString out;
    QString err;
};

// Runs velmora-backup from the folder of the test binary, waits at most 120000 ms (two minutes),
// then collects the exit status, the exit code and both output streams as UTF-8 text.
Run run(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The display variables are removed so that the tool starts without a desktop session, the way
    // a scheduled job starts it.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-backup"), args);
    Run r;
    // On a timeout the default Run is returned and the output is not read.
    if (!p.waitForFinished(120000))
        return r;
    r.status = p.exitStatus();
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

using velmora::test::fileHash;

// Executes one SQL statement on the file through the test's own connection and reports only
// whether it succeeded.
bool runSql(const QString& path, const QString& sql)
{
    return velmora::test::FileConnection(path).exec(sql);
}

// Plain files only, sorted by name. Subfolders do not count toward the number of copies.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

}  // namespace

class TestBackupTool : public QObject {
    Q_OBJECT
private slots:
    void init();
    void copiesAndKeepsTheRule();
    void copyIntoAFolder();
    void listsTheCopies();
    void restoresACopy();
    void exitCodes_data();
    void exitCodes();

private:
    // Replaced in each init(). Assigning the new pointer destroys the previous QTemporaryDir, so
    // every test starts in an empty folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_db;
};

// Runs before each test: a new database file holding exactly one league. The checks below that
// expect "leagues 1" or held.leagues == 1 rely on this.
void TestBackupTool::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_db = m_dir->filePath(QStringLiteral("VLMRA.mdb"));
    QVERIFY(velmora::store::createDatabaseFile(m_db).ok());
    QVERIFY(runSql(m_db, QStringLiteral("INSERT INTO tbLeague (League) VALUES ('Valley League')")));
}

// Four daily copies dated 1, 2, 9 and 30 days back, plus a before-upgrade copy dated 60 days back.
// With --daily 2 --weekly 0 only today's new copy and yesterday's copy are kept as daily copies,
// and the upgrade copy is exempt, which gives 3 files. The copies from 2, 9 and 30 days back must
// be reported as removed.
void TestBackupTool::copiesAndKeepsTheRule()
{
    const QString folder = m_dir->filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(folder));
    // Copies of earlier days, as earlier runs left them.
    const QDate today = QDate::currentDate();
    QStringList earlier;
    for (int daysAgo : {1, 2, 9, 30}) {
        const QString name = backups::copyName(m_db, QDateTime(today.addDays(-daysAgo), QTime(3, 0)),
                                               velmora::store::BackupKind::Daily);
        // QFile::copy fails if the target exists, so each name that copyName builds must be
        // distinct for these dates.
        QVERIFY(QFile::copy(m_db, QDir(folder).filePath(name)));
        earlier << name;
    }
    // A copy made before an upgrade is never removed by the rule.
    const QString upgrade = backups::copyName(m_db, QDateTime(today.addDays(-60), QTime(3, 0)),
                                              velmora::store::BackupKind::BeforeUpgrade);
    QVERIFY(QFile::copy(m_db, QDir(folder).filePath(upgrade)));

    const Run r = run({m_db, QStringLiteral("--daily"), QStringLiteral("2"), QStringLiteral("--weekly"),
                       QStringLiteral("0")});
    QCOMPARE(r.status, QProcess::NormalExit);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    // No folder argument is given, so the copy goes to the "backups" folder beside the database.
    // Paths are compared in native separators because the tool prints them that way.
    QVERIFY2(r.out.startsWith(QStringLiteral("Copied to ") + QDir::toNativeSeparators(folder)), qPrintable(r.out));
    const QStringList left = namesIn(folder);
    QCOMPARE(left.size(), 3);
    QVERIFY(left.contains(earlier.at(0)));  // yesterday's
    QVERIFY(left.contains(upgrade));
    for (const QString& gone : {earlier.at(1), earlier.at(2), earlier.at(3)})
        QVERIFY2(r.out.contains(QStringLiteral("Removed ") + QDir::toNativeSeparators(QDir(folder).filePath(gone))),
                 qPrintable(r.out));
    // The new copy is sound and holds the league.
    const auto copies = backups::list(m_db, {});
    QCOMPARE(copies.first().made.date(), today);
    QVERIFY(backups::check(copies.first().path).ok());
    velmora::store::FileContents held;
    QVERIFY(backups::contents(copies.first().path, held).ok());
    QCOMPARE(held.leagues, 1);
}

// A folder argument is used in place of the default. The "nightly" folder does not exist
// beforehand, so the tool has to create it, and the default "backups" folder must not appear.
void TestBackupTool::copyIntoAFolder()
{
    QTemporaryDir elsewhere;
    const QString folder = elsewhere.filePath(QStringLiteral("nightly"));
    const Run r = run({m_db, folder});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(namesIn(folder).size(), 1);
    QVERIFY(!QFileInfo::exists(m_dir->filePath(QStringLiteral("backups"))));
}

// One copy is made first so that --list has something to show: its counts line must match the
// single league from init(), and the folder must be named.
void TestBackupTool::listsTheCopies()
{
    QVERIFY(run({m_db}).code == 0);
    const Run r = run({QStringLiteral("--list"), m_db});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(QStringLiteral("leagues 1, teams 0, games 0, lines 0"))
                 && r.out.contains(QDir::toNativeSeparators(m_dir->filePath(QStringLiteral("backups")))),
             qPrintable(r.out));
}

// A copy is taken while the file holds one league, a second league is added, and the copy is
// restored. The file must then equal the copy byte for byte. The replaced two-league file is kept
// as a BeforeRestore copy, listed first, which makes 2 copies in all.
void TestBackupTool::restoresACopy()
{
    QVERIFY(run({m_db}).code == 0);
    const QString copy = backups::list(m_db, {}).first().path;
    QVERIFY(runSql(m_db, QStringLiteral("INSERT INTO tbLeague (League) VALUES ('Hill League')")));
    const Run r = run({QStringLiteral("--restore"), copy, m_db});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QCOMPARE(fileHash(m_db), fileHash(copy));
    QVERIFY2(r.out.contains(QStringLiteral("kept as")), qPrintable(r.out));
    const auto kept = backups::list(m_db, {});
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept.first().kind, velmora::store::BackupKind::BeforeRestore);
    velmora::store::FileContents held;
    QVERIFY(backups::contents(kept.first().path, held).ok());
    QCOMPARE(held.leagues, 2);
}

// Each row gives a cause, the expected exit code and a phrase expected on standard error. Damage
// gives 4, a folder that cannot be written gives 3, and bad input or arguments give 2.
void TestBackupTool::exitCodes_data()
{
    QTest::addColumn<QString>("cause");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("told");
    QTest::newRow("damaged file") << "damaged" << 4 << "is damaged";
    QTest::newRow("damaged copy to restore") << "damaged copy" << 4 << "is damaged";
    QTest::newRow("copy of a newer version") << "newer copy" << 2 << "newer version";
    QTest::newRow("a folder that cannot be made") << "blocked folder" << 3 << "cannot be written";
    QTest::newRow("no such file") << "missing" << 2 << "no database file";
    QTest::newRow("not a league file") << "foreign" << 2 << "holds no league";
    QTest::newRow("too many arguments") << "arguments" << 2 << "at most one folder";
    QTest::newRow("no days kept") << "no days" << 2 << "at least 1";
}

void TestBackupTool::exitCodes()
{
    QFETCH(QString, cause);
    QFETCH(int, code);
    QFETCH(QString, told);
    QStringList args{m_db};
    // A sound copy is made first so that the tool has one to point to when the database is damaged
    // (checked at the end).
    QVERIFY(run({m_db}).code == 0);  // a sound copy to offer
    const QString sound = backups::list(m_db, {}).first().path;
    if (cause == QLatin1String("damaged")) {
        QFile f(m_db);
        // Cutting the file to half its size leaves a truncated database.
        QVERIFY(f.resize(f.size() / 2));
    } else if (cause == QLatin1String("damaged copy") || cause == QLatin1String("newer copy")) {
        const QString copy = m_dir->filePath(QStringLiteral("copy.mdb"));
        QVERIFY(QFile::copy(sound, copy));
        if (cause == QLatin1String("damaged copy")) {
            QFile f(copy);
            // The copy is cut to 5000 bytes, which damages it while leaving the live database
            // intact.
            QVERIFY(f.resize(5000));
        } else {
            // The version number stored in the copy is raised so that the copy counts as coming
            // from a newer version, as the row name says.
            QVERIFY(runSql(copy, QStringLiteral("PRAGMA user_version = 99")));
        }
        args = {QStringLiteral("--restore"), copy, m_db};
    } else if (cause == QLatin1String("blocked folder")) {
        // A plain file named "file" blocks the path "file/backups": no folder can be made under a
        // regular file.
        QFile blocker(m_dir->filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        args << m_dir->filePath(QStringLiteral("file/backups"));
    } else if (cause == QLatin1String("missing")) {
        args = {m_dir->filePath(QStringLiteral("none.mdb"))};
    } else if (cause == QLatin1String("foreign")) {
        QVERIFY(runSql(m_dir->filePath(QStringLiteral("other.mdb")), QStringLiteral("CREATE TABLE t (x)")));
        args = {m_dir->filePath(QStringLiteral("other.mdb"))};
    } else if (cause == QLatin1String("arguments")) {
        // Two extra positional arguments after the database, where at most one folder is accepted.
        args << QStringLiteral("a") << QStringLiteral("b");
    } else if (cause == QLatin1String("no days")) {
        args << QStringLiteral("--daily") << QStringLiteral("0");
    }
    // The hash and the copy count are taken after the setup above, so the checks below see only
    // what the tool itself changed.
    const QByteArray before = fileHash(m_db);
    const int copiesBefore = int(backups::list(m_db, {}).size());
    const Run r = run(args);
    QCOMPARE(r.status, QProcess::NormalExit);
    QVERIFY2(r.code == code, qPrintable(QStringLiteral("%1: %2").arg(r.code).arg(r.err)));
    QVERIFY2(r.err.contains(told), qPrintable(r.err));
    // Nothing changed: the file, and no new copy.
    QCOMPARE(fileHash(m_db), before);
    QCOMPARE(int(backups::list(m_db, {}).size()), copiesBefore);
    // For a damaged database the message must name the sound copy made earlier, as one to restore
    // from.
    if (cause == QLatin1String("damaged"))
        QVERIFY2(r.err.contains(QDir::toNativeSeparators(sound)), qPrintable(r.err));
}

VELMORA_TEST_SUITE_GUILESS(TestBackupTool)
#include "tst_backuptool.moc"
