// Copies of a league's file: the copy before the first save of each day and
// the rule that keeps them (a clock of the test's own, never waiting), a
// save that goes on when no copy can be made, the restore of a copy, and a
// damaged file told apart from a sound one.
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "store/Backups.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/Transaction.h"
#include "support/FileAccess.h"
#include "support/ReadOnlyFile.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using velmora::store::BackupCopy;
using velmora::store::BackupKind;
using velmora::store::BackupPlan;
using velmora::store::Database;
using velmora::store::DatabaseEvents;
using velmora::store::StoreResult;
namespace backups = velmora::store::backups;

namespace {

using velmora::test::fileHash;
using velmora::test::FileConnection;

// Turns a written time such as "2025-03-14 09:00" into the moment a test's clock reports. The
// keeping-rule tables also use the same text as each copy's path, so a copy's name and time always
// agree. Text in any other shape gives an invalid QDateTime.
QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Counts the tbLeague rows in the file at path through a FileConnection, not through any Database
// the test holds open. The tests use this count to tell which saves a copy holds.
int leaguesIn(const QString& path)
{
    FileConnection p(path);
    return p.count(QStringLiteral("tbLeague"));
}

// A save as the screens run one: a league added.
StoreResult addLeague(Database& db, const QString& name)
{
    // The insert runs inside runSave, the path these tests rely on for a save to set off the day's
    // copy. Whatever runSave returns is the save's result.
    return velmora::store::runSave(db, [&] {
        return db.exec(QStringLiteral("INSERT INTO tbLeague (League) VALUES (?)"), {name});
    });
}

// A file of many pages: a league, a team and 300 players with notes.
QString makeLeagueFile(const QString& folder)
{
    // The file is always named VLMRA.mdb, so each copy's name, restore name and temporary name
    // begins with that stem.
    const QString path = QDir(folder).filePath(QStringLiteral("VLMRA.mdb"));
    // On failure it reports through failFixture and still returns the path, so each caller keeps
    // one return shape.
    if (!velmora::store::createDatabaseFile(path).ok()) {
        velmora::test::failFixture(QStringLiteral("no file made"));
        return path;
    }
    FileConnection p(path);
    // With foreign keys on, every team and player row here must have its parent. The orphans case
    // later turns them off to break that.
    p.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    // All 302 inserts commit together, so the file is either whole or not made at all.
    p.exec(QStringLiteral("BEGIN"));
    p.exec(QStringLiteral("INSERT INTO tbLeague (League) VALUES ('Valley League')"));
    p.exec(QStringLiteral("INSERT INTO tbTeam (League, Team) VALUES ('Valley League', 'Tigers')"));
    // 300 players with 300-character notes come to about 90,000 characters of notes. That spreads
    // the data over many 4096-byte pages, so a cut at half the size or of the last page falls
    // inside real data.
    for (int i = 0; i < 300; ++i)
        p.exec(QStringLiteral("INSERT INTO tbRoster (League, Team, Player, LastName, Notes) VALUES "
                              "('Valley League', 'Tigers', 'Player %1, A ', 'Player %1', '%2')")
                   .arg(i)
                   .arg(QString(300, QLatin1Char('n'))));
    p.exec(QStringLiteral("COMMIT"));
    return path;
}

// Lists file names only, hidden ones included, sorted by name. A leftover temporary file therefore
// shows up, and because copy names carry yyyy-MM-dd-HHmmss, name order is also time order, oldest
// first.
QStringList namesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

// Each slot works in temporary folders of its own. Each plan's clock is a lambda, so a test moves
// time by assigning a value instead of waiting.
class TestBackups : public QObject {
    Q_OBJECT
private slots:
    void init();
    void copyBeforeTheFirstSaveOfEachDay();
    void keepingRule_data();
    void keepingRule();
    void copiesKeptOverWeeksOfSaves_data();
    void copiesKeptOverWeeksOfSaves();
    void saveGoesOnWhenNoCopyCanBeMade_data();
    void saveGoesOnWhenNoCopyCanBeMade();
    void dataFolderWhereBesideCannotBeWritten();
    void copyWhileAnotherProgramWrites();
    void restoreReplacesTheFileWhole();
    void failedRestoreLeavesTheFile_data();
    void failedRestoreLeavesTheFile();
    void damagedFileRefusedWithTheNewestSoundCopy_data();
    void damagedFileRefusedWithTheNewestSoundCopy();
    void whatAFileHolds();
};

void TestBackups::init()
{
    // Runs before every slot, so a connection blocked by another program's lock gives up within
    // the test's limit rather than the default.
    Database::setDefaultBusyTimeout(velmora::test::kTestBusyTimeoutMs);
}

void TestBackups::copyBeforeTheFirstSaveOfEachDay()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VLMRA.mdb"));
    QVERIFY(velmora::store::createDatabaseFile(path).ok());
    QDateTime now = at(QStringLiteral("2025-03-14 09:00"));
    BackupPlan plan;
    // The lambda captures now by reference. The copies of plan given to `again` and `plain` read
    // the same variable, so each later assignment to now is what the next save sees.
    plan.clock = [&] { return now; };
    Database db(QStringLiteral("daily"));
    db.setBackupPlan(plan);
    db.setDailyCopies(true);
    QVERIFY(db.open(path).ok());
    // Counts copyMade emissions, one for each copy actually written.
    QSignalSpy made(&db.events(), &DatabaseEvents::copyMade);

    // The first save of 14 March at 09:00 makes a copy named with stem, date and 090000.
    QVERIFY(addLeague(db, QStringLiteral("First")).ok());
    const QString folder = dir.filePath(QStringLiteral("backups"));
    QCOMPARE(namesIn(folder), QStringList{QStringLiteral("VLMRA-2025-03-14-090000.mdb")});
    QCOMPARE(made.count(), 1);
    // The copy is the file as it was before the day's first save.
    QCOMPARE(leaguesIn(QDir(folder).filePath(QStringLiteral("VLMRA-2025-03-14-090000.mdb"))), 0);

    // A second save at 23:59 is still 14 March, so the folder keeps its single copy.
    now = at(QStringLiteral("2025-03-14 23:59"));
    QVERIFY(addLeague(db, QStringLiteral("Second")).ok());
    QCOMPARE(namesIn(folder).size(), 1);

    // At 00:01 on 15 March a new day begins. Its copy, named 000100, holds First and Second but
    // not Third, because it is taken before the save.
    now = at(QStringLiteral("2025-03-15 00:01"));
    QVERIFY(addLeague(db, QStringLiteral("Third")).ok());
    QCOMPARE(namesIn(folder),
             (QStringList{QStringLiteral("VLMRA-2025-03-14-090000.mdb"), QStringLiteral("VLMRA-2025-03-15-000100.mdb")}));
    QCOMPARE(leaguesIn(QDir(folder).filePath(QStringLiteral("VLMRA-2025-03-15-000100.mdb"))), 2);
    QCOMPARE(made.count(), 2);
    // Releases the file so a second Database can open it as a fresh start of the program would.
    db.release();

    // The program started again the same day finds the day's copy there.
    Database again(QStringLiteral("again"));
    again.setBackupPlan(plan);
    again.setDailyCopies(true);
    QVERIFY(again.open(path).ok());
    now = at(QStringLiteral("2025-03-15 10:00"));
    // 15 March already has a copy in the folder, so this new Database takes none and the count
    // stays at 2.
    QVERIFY(addLeague(again, QStringLiteral("Fourth")).ok());
    QCOMPARE(namesIn(folder).size(), 2);
    // Without daily copies, saves take none.
    Database plain(QStringLiteral("plain"));
    plain.setBackupPlan(plan);
    QVERIFY(plain.open(path).ok());
    now = at(QStringLiteral("2025-03-16 10:00"));
    // 16 March has no copy yet. Since this Database never turned daily copies on, no copy appears,
    // which isolates that switch from the day check above.
    QVERIFY(addLeague(plain, QStringLiteral("Fifth")).ok());
    QCOMPARE(namesIn(folder).size(), 2);
}

// Copies are given newest first. daily counts the newest days that have a copy, keeping the newest
// copy of each day. weekly counts Monday-to-Sunday weeks that have a copy, the newest week
// included, keeping the newest copy of each week. The result is also newest first.
void TestBackups::keepingRule_data()
{
    QTest::addColumn<QStringList>("copies");  // newest first, "yyyy-MM-dd HH:mm"
    QTest::addColumn<int>("daily");
    QTest::addColumn<int>("weekly");
    QTest::addColumn<QStringList>("kept");
    // 2025-03-16 is a Sunday: its week runs from Monday 10 March.
    QStringList everyDay;
    // 16 March back to 1 February inclusive is 16 + 28 = 44 days, each at 20:00, newest first.
    for (QDate d(2025, 3, 16); d >= QDate(2025, 2, 1); d = d.addDays(-1))
        everyDay << d.toString(QStringLiteral("yyyy-MM-dd 20:00"));
    // Seven days keep 16 to 10 March. The week of 10–16 March is already held, so the four weeks
    // add the newest copy of 3–9, 24 Feb–2 Mar and 17–23 Feb: 9 Mar, 2 Mar and 23 Feb.
    QTest::newRow("44 days: 7 days and 4 weeks")
        << everyDay << 7 << 4
        << QStringList{"2025-03-16 20:00", "2025-03-15 20:00", "2025-03-14 20:00", "2025-03-13 20:00",
                       "2025-03-12 20:00", "2025-03-11 20:00", "2025-03-10 20:00", "2025-03-09 20:00",
                       "2025-03-02 20:00", "2025-02-23 20:00"};
    // The one week is the newest week, which the three days already hold, so no weekly copy is
    // added.
    QTest::newRow("44 days: 3 days and 1 week")
        << everyDay << 3 << 1
        << QStringList{"2025-03-16 20:00", "2025-03-15 20:00", "2025-03-14 20:00"};
    QTest::newRow("44 days: 2 days and 3 weeks")
        << everyDay << 2 << 3
        << QStringList{"2025-03-16 20:00", "2025-03-15 20:00", "2025-03-09 20:00", "2025-03-02 20:00"};
    // Two days have copies: 16 and 15 March. Each keeps only its latest copy, 18:00 and 22:00.
    // Both fall in one week, so weekly adds nothing.
    QTest::newRow("several a day: the newest of each")
        << QStringList{"2025-03-16 18:00", "2025-03-16 12:00", "2025-03-16 08:00", "2025-03-15 22:00",
                       "2025-03-15 07:00"}
        << 7 << 4 << QStringList{"2025-03-16 18:00", "2025-03-15 22:00"};
    // Only days and weeks holding a copy count. 16 March and 1 March are the two days. The weeks
    // of 16 March, 1 March and 10 January are the three weeks, so 2 November is dropped.
    QTest::newRow("weeks apart: days that have a copy")
        << QStringList{"2025-03-16 10:00", "2025-03-01 10:00", "2025-01-10 10:00", "2024-11-02 10:00"}
        << 2 << 3 << QStringList{"2025-03-16 10:00", "2025-03-01 10:00", "2025-01-10 10:00"};
    // The week of 2 January runs from Monday 30 December, so 30 December shares its week and adds
    // nothing. The second week, 23–29 December, keeps 29 December, and 22 December falls outside.
    QTest::newRow("a week across the new year")
        << QStringList{"2025-01-02 10:00", "2024-12-30 10:00", "2024-12-29 10:00", "2024-12-22 10:00"}
        << 1 << 2 << QStringList{"2025-01-02 10:00", "2024-12-29 10:00"};
    QTest::newRow("no copies") << QStringList{} << 7 << 4 << QStringList{};
}

void TestBackups::keepingRule()
{
    QFETCH(QStringList, copies);
    QFETCH(int, daily);
    QFETCH(int, weekly);
    QFETCH(QStringList, kept);
    QList<BackupCopy> given;
    for (const QString& c : copies)
        given << BackupCopy{c, at(c), BackupKind::Daily};
    QStringList got;
    for (const BackupCopy& c : backups::keptByRule(given, daily, weekly))
        got << c.path;
    QCOMPARE(got, kept);
}

void TestBackups::copiesKeptOverWeeksOfSaves_data()
{
    QTest::addColumn<int>("daily");
    QTest::addColumn<int>("weekly");
    QTest::addColumn<QStringList>("kept");
    // Over the month of saves, the program's own counts keep the same days as the keeping table's
    // first row.
    QTest::newRow("as the program keeps them")
        << BackupPlan::kDaily << BackupPlan::kWeekly
        << QStringList{"2025-02-23", "2025-03-02", "2025-03-09", "2025-03-10", "2025-03-11", "2025-03-12",
                       "2025-03-13", "2025-03-14", "2025-03-15", "2025-03-16"};
    // Three days keep 14–16 March. Of two weeks, the current week is held by those days, so only 9
    // March, the newest of 3–9 March, is added.
    QTest::newRow("3 days and 2 weeks in the options")
        << 3 << 2 << QStringList{"2025-03-09", "2025-03-14", "2025-03-15", "2025-03-16"};
}

void TestBackups::copiesKeptOverWeeksOfSaves()
{
    QFETCH(int, daily);
    QFETCH(int, weekly);
    QFETCH(QStringList, kept);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VLMRA.mdb"));
    QVERIFY(velmora::store::createDatabaseFile(path).ok());
    QDateTime now;
    BackupPlan plan;
    plan.clock = [&] { return now; };
    plan.daily = daily;
    plan.weekly = weekly;
    // Copies go to a folder named in the plan. The final check shows the folder beside the file
    // stays empty.
    plan.folder = dir.filePath(QStringLiteral("copies"));
    Database db(QStringLiteral("weeks"));
    db.setBackupPlan(plan);
    db.setDailyCopies(true);
    QVERIFY(db.open(path).ok());
    // A save every evening, two on Saturdays, from 16 February to 16 March.
    int n = 0;
    // 16 February to 16 March, one save at 19:00 each day. On Saturdays a second save at 21:00
    // finds the day's copy already made and takes none.
    for (QDate d(2025, 2, 16); d <= QDate(2025, 3, 16); d = d.addDays(1)) {
        now = QDateTime(d, QTime(19, 0));
        QVERIFY(addLeague(db, QStringLiteral("League %1").arg(++n)).ok());
        if (d.dayOfWeek() == Qt::Saturday) {
            now = QDateTime(d, QTime(21, 0));
            QVERIFY(addLeague(db, QStringLiteral("League %1").arg(++n)).ok());
        }
    }
    QStringList expected;
    // Every kept copy was taken before a 19:00 save, so every name ends in 190000. namesIn sorts
    // them oldest first.
    for (const QString& day : kept)
        expected << QStringLiteral("VLMRA-%1-190000.mdb").arg(day);
    QCOMPARE(namesIn(plan.folder), expected);
    QCOMPARE(namesIn(dir.filePath(QStringLiteral("backups"))), QStringList{});
}

void TestBackups::saveGoesOnWhenNoCopyCanBeMade_data()
{
    // true makes the backups folder read-only. false puts a plain file where the folder would be,
    // so it cannot be created.
    QTest::addColumn<bool>("readOnlyFolder");  // else: a file where the folder would be
    QTest::newRow("the backups folder is read-only") << true;
    QTest::newRow("a file in the backups folder's place") << false;
}

void TestBackups::saveGoesOnWhenNoCopyCanBeMade()
{
    QFETCH(bool, readOnlyFolder);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VLMRA.mdb"));
    QVERIFY(velmora::store::createDatabaseFile(path).ok());
    const QString folder = dir.filePath(QStringLiteral("backups"));
    // Holds the read-only state until undo is called. It is made only in the read-only case.
    std::unique_ptr<velmora::test::ReadOnlyFile> locked;
    if (readOnlyFolder) {
        QVERIFY(QDir().mkpath(folder));
        locked = std::make_unique<velmora::test::ReadOnlyFile>(folder);
        QVERIFY(locked->made());
    } else {
        // The file stays on disk after blocker closes at the end of the block.
        QFile blocker(folder);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    QDateTime now = at(QStringLiteral("2025-03-14 09:00"));
    BackupPlan plan;
    plan.clock = [&] { return now; };
    Database db(QStringLiteral("unwritable"));
    db.setBackupPlan(plan);
    db.setDailyCopies(true);
    QVERIFY(db.open(path).ok());
    QSignalSpy failed(&db.events(), &DatabaseEvents::copyFailed);
    QSignalSpy made(&db.events(), &DatabaseEvents::copyMade);

    // Every save is stored; the user hears of the copy once.
    QVERIFY(addLeague(db, QStringLiteral("First")).ok());
    // The failure is reported once, and its text names the folder in the platform's separators.
    QCOMPARE(failed.count(), 1);
    QVERIFY2(failed.first().first().toString().contains(QDir::toNativeSeparators(folder)),
             qPrintable(failed.first().first().toString()));
    // A minute later is inside the retry window, so no new attempt is made and nothing more is
    // reported.
    now = now.addSecs(60);
    QVERIFY(addLeague(db, QStringLiteral("Second")).ok());
    // Past kCopyRetryMinutes the copy is tried again and fails. The count stays at 1, so one run
    // of failures is reported once.
    now = now.addSecs(Database::kCopyRetryMinutes * 60 + 1);  // tried again, still failing
    QVERIFY(addLeague(db, QStringLiteral("Third")).ok());
    QCOMPARE(failed.count(), 1);
    QCOMPARE(made.count(), 0);
    // All three saves are stored although no copy could be made.
    QCOMPARE(leaguesIn(path), 3);
    // The read-only folder is left without any partial copy.
    if (readOnlyFolder)
        QCOMPARE(namesIn(folder), QStringList{});

    // Once the folder can be written again, the next try makes the copy,
    // and a later failure is told again.
    if (readOnlyFolder)
        locked->undo();
    else
        QVERIFY(QFile::remove(folder));
    // After another retry window the copy succeeds, because the folder can now be written.
    now = now.addSecs(Database::kCopyRetryMinutes * 60 + 1);
    QVERIFY(addLeague(db, QStringLiteral("Fourth")).ok());
    QCOMPARE(made.count(), 1);
    QCOMPARE(namesIn(folder).size(), 1);
    // The copy is deleted and a file again blocks the folder. On the next day the new failure
    // counts as a second report, because the last attempt had succeeded.
    QVERIFY(QDir(folder).removeRecursively());
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    now = now.addDays(1);
    QVERIFY(addLeague(db, QStringLiteral("Fifth")).ok());
    QCOMPARE(failed.count(), 2);
    QCOMPARE(leaguesIn(path), 5);
}

void TestBackups::dataFolderWhereBesideCannotBeWritten()
{
    QTemporaryDir dir;
    QTemporaryDir data;
    const QString path = dir.filePath(QStringLiteral("VLMRA.mdb"));
    QVERIFY(velmora::store::createDatabaseFile(path).ok());
    const QString beside = dir.filePath(QStringLiteral("backups"));
    QVERIFY(QDir().mkpath(beside));
    velmora::test::ReadOnlyFile locked(beside);
    QVERIFY(locked.made());
    BackupPlan plan;
    // The folder beside the file is read-only, so copies go to fallbackFolder in another temporary
    // folder.
    plan.fallbackFolder = data.filePath(QStringLiteral("backups"));
    plan.clock = [] { return at(QStringLiteral("2025-03-14 09:00")); };
    Database db(QStringLiteral("fallback"));
    db.setBackupPlan(plan);
    db.setDailyCopies(true);
    QVERIFY(db.open(path).ok());
    QVERIFY(addLeague(db, QStringLiteral("First")).ok());
    QCOMPARE(namesIn(plan.fallbackFolder), QStringList{QStringLiteral("VLMRA-2025-03-14-090000.mdb")});
    // The copies are found there too.
    const QList<BackupCopy> found = backups::list(path, plan);
    QCOMPARE(found.size(), 1);
    // backups::list looks in the fallback folder as well as beside the file.
    QCOMPARE(QFileInfo(found.first().path).absolutePath(), QDir::cleanPath(plan.fallbackFolder));
    // Another file of the same name, in a folder that can be written, is
    // never offered the first one's copies.
    QTemporaryDir elsewhere;
    const QString other = elsewhere.filePath(QStringLiteral("VLMRA.mdb"));
    QVERIFY(velmora::store::createDatabaseFile(other).ok());
    // A file of the same name in another folder gets none of these copies, either listed or
    // offered as the newest sound one.
    QCOMPARE(backups::list(other, plan).size(), 0);
    QVERIFY(!backups::newestSound(other, plan));
}

void TestBackups::copyWhileAnotherProgramWrites()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VLMRA.mdb"));
    QVERIFY(velmora::store::createDatabaseFile(path).ok());
    Database db(QStringLiteral("copying"));
    QVERIFY(db.open(path).ok());
    QVERIFY(addLeague(db, QStringLiteral("Stored")).ok());
    // Another program is halfway through a unit of work: the copy holds
    // what was committed, and the connection goes on serving.
    FileConnection other(path);
    // BEGIN IMMEDIATE takes the write lock, and the insert below stays uncommitted while the copy
    // is taken.
    QVERIFY(other.exec(QStringLiteral("BEGIN IMMEDIATE")));
    QVERIFY(other.exec(QStringLiteral("INSERT INTO tbLeague (League) VALUES ('Not yet')")));
    QString made;
    QSqlDatabase conn = db.connection();
    // An empty plan, with the copy's path written to made.
    const StoreResult r = backups::take(conn, path, {}, BackupKind::Daily, &made);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QVERIFY(other.exec(QStringLiteral("COMMIT")));
    // The copy holds only the committed league, not 'Not yet'.
    QCOMPARE(leaguesIn(made), 1);
    QVERIFY(backups::check(made).ok());
    // After the other program commits, db still answers queries and sees its row.
    QVERIFY(db.hasRows(QStringLiteral("SELECT 1 FROM tbLeague WHERE League = 'Not yet'")));
}

void TestBackups::restoreReplacesTheFileWhole()
{
    QTemporaryDir dir;
    const QString path = makeLeagueFile(dir.path());
    // Owner read/write and group read. This is checked after the restore, with others' read still
    // off.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    BackupPlan plan;
    plan.clock = [] { return at(QStringLiteral("2025-03-14 09:00")); };
    QString copy;
    // The copy holds one league. Two more are then added directly, making three in the file.
    QVERIFY(backups::takeOfFile(path, plan, BackupKind::Daily, &copy).ok());
    {
        FileConnection p(path);
        QVERIFY(p.exec(QStringLiteral("INSERT INTO tbLeague (League) VALUES ('Later'), ('Later still')")));
    }
    // The new clock time names the set-aside file 103000-before-restore.
    plan.clock = [] { return at(QStringLiteral("2025-03-15 10:30")); };

    QString kept;
    const StoreResult r = backups::restore(copy, path, plan, &kept);
    QVERIFY2(r.ok(), qPrintable(r.message));
    // The file is the copy, whole; the file as it was is a copy of its own.
    QCOMPARE(leaguesIn(path), 1);
    // The restored file matches the copy byte for byte.
    QCOMPARE(fileHash(path), fileHash(copy));
    QCOMPARE(QFileInfo(kept).fileName(), QStringLiteral("VLMRA-2025-03-15-103000-before-restore.mdb"));
    QCOMPARE(leaguesIn(kept), 3);
    QCOMPARE(QFile::permissions(path) & (QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther),
             QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // No temporary file is left beside it.
    QCOMPARE(namesIn(dir.path()), QStringList{QStringLiteral("VLMRA.mdb")});
    // The restored file opens as a league file.
    Database db(QStringLiteral("restored"));
    QVERIFY(db.open(path).ok());
}

void TestBackups::failedRestoreLeavesTheFile_data()
{
    QTest::addColumn<QString>("copyIs");
    QTest::addColumn<QString>("told");
    // damaged is true only for the cut copy. Each message must also contain "changed".
    QTest::addColumn<bool>("damaged");
    QTest::newRow("cut short") << "cut short" << "is damaged" << true;
    QTest::newRow("of a newer version") << "newer" << "newer version" << false;
    QTest::newRow("no league file") << "foreign" << "holds no league" << false;
    QTest::newRow("the file in use by another program") << "sound, file in use" << "in use" << false;
}

void TestBackups::failedRestoreLeavesTheFile()
{
    QFETCH(QString, copyIs);
    QFETCH(QString, told);
    QFETCH(bool, damaged);
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString path = makeLeagueFile(dir.path());
    // The copy sits in another folder under a copy's name.
    const QString copy = elsewhere.filePath(QStringLiteral("VLMRA-2025-03-14-090000.mdb"));
    QVERIFY(QFile::copy(path, copy));
    std::unique_ptr<FileConnection> user;
    if (copyIs == QLatin1String("cut short")) {
        QFile f(copy);
        // Halving the size cuts the copy inside its data.
        QVERIFY(f.resize(f.size() / 2));
    } else if (copyIs == QLatin1String("newer")) {
        FileConnection p(copy);
        // One past kSchemaVersion marks the copy as from a newer version.
        QVERIFY(p.exec(QStringLiteral("PRAGMA user_version = %1").arg(velmora::store::kSchemaVersion + 1)));
    } else if (copyIs == QLatin1String("foreign")) {
        FileConnection p(copy);
        // Without tbFielding the copy is no longer a league file.
        QVERIFY(p.exec(QStringLiteral("DROP TABLE tbFielding")));
    } else {
        // The copy is sound, but another connection holds a write transaction on the target file.
        user = std::make_unique<FileConnection>(path);
        QVERIFY(user->exec(QStringLiteral("BEGIN IMMEDIATE")));
    }
    const QByteArray before = fileHash(path);
    const StoreResult r = backups::restore(copy, path, {}, nullptr);
    QVERIFY(!r.ok());
    QCOMPARE(r.damaged(), damaged);
    QVERIFY2(r.message.contains(told) && r.message.contains(QStringLiteral("changed")), qPrintable(r.message));
    // Releases that lock before the file is hashed and counted.
    user.reset();
    QCOMPARE(fileHash(path), before);
    // No file with "restore" in its name is left beside the target.
    QCOMPARE(namesIn(dir.path()).filter(QStringLiteral("restore")), QStringList{});
    QCOMPARE(leaguesIn(path), 1);
}

void TestBackups::damagedFileRefusedWithTheNewestSoundCopy_data()
{
    QTest::addColumn<QString>("damage");
    // How many bytes to keep when cutting. -2 keeps half, -3 drops the last 4096-byte page, and -1
    // means the damage is of another kind.
    QTest::addColumn<qint64>("cutAt");  // bytes kept, -1: the damage is another
    QTest::addColumn<QString>("told");
    QTest::newRow("empty") << "cut" << qint64(0) << "empty";
    QTest::newRow("cut in the header") << "cut" << qint64(60) << "malformed";
    QTest::newRow("cut after the first page") << "cut" << qint64(4096) << "malformed";
    QTest::newRow("cut in half") << "cut" << qint64(-2) << "malformed";
    QTest::newRow("last page missing") << "cut" << qint64(-3) << "malformed";
    QTest::newRow("a page overwritten") << "page" << qint64(-1) << "check of its pages";
    QTest::newRow("the header overwritten") << "header" << qint64(-1) << "not a database";
    QTest::newRow("rows without their parent") << "orphans" << qint64(-1) << "tbRoster";
}

void TestBackups::damagedFileRefusedWithTheNewestSoundCopy()
{
    QFETCH(QString, damage);
    QFETCH(qint64, cutAt);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString path = makeLeagueFile(dir.path());
    BackupPlan plan;
    // The sound copy is dated 13 March.
    plan.clock = [] { return at(QStringLiteral("2025-03-13 20:00")); };
    QString sound;
    QVERIFY(backups::takeOfFile(path, plan, BackupKind::Daily, &sound).ok());
    // A newer copy that is damaged itself is passed over.
    plan.clock = [] { return at(QStringLiteral("2025-03-14 20:00")); };
    QString cut;
    QVERIFY(backups::takeOfFile(path, plan, BackupKind::Daily, &cut).ok());
    {
        QFile f(cut);
        // The 14 March copy is newer but cut to 8192 bytes, so the offer below must pass it over.
        QVERIFY(f.resize(8192));
    }

    const qint64 size = QFileInfo(path).size();
    if (damage == QLatin1String("cut")) {
        // For example, a 400,000-byte file keeps 200,000 bytes with -2, or 395,904 with -3.
        const qint64 keep = cutAt == -2 ? size / 2 : cutAt == -3 ? size - 4096 : cutAt;
        QFile f(path);
        QVERIFY(f.resize(keep));
    } else if (damage == QLatin1String("orphans")) {
        FileConnection p(path);
        // With foreign keys off, deleting every team leaves the roster rows without a parent, and
        // the message must name tbRoster.
        QVERIFY(p.exec(QStringLiteral("PRAGMA foreign_keys = OFF")));
        QVERIFY(p.exec(QStringLiteral("DELETE FROM tbTeam")));
    } else {
        qint64 offset = 0;
        if (damage == QLatin1String("page")) {
            FileConnection p(path);
            QSqlQuery q(p.db());
            QVERIFY(q.exec(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'tbRoster'")) && q.next());
            // rootpage counts from 1. With 4096-byte pages, root page 5 starts at byte 16384.
            offset = (q.value(0).toLongLong() - 1) * 4096;
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.seek(offset));
        // A page case overwrites that whole page with filler. A header case overwrites the first
        // 16 bytes of the file, where SQLite keeps its format string.
        f.write(QByteArray(damage == QLatin1String("page") ? 4096 : 16, char(0xA5)));
    }
    // Hashing before the open shows that a refused open leaves the file untouched.
    const QByteArray before = fileHash(path);

    Database db(QStringLiteral("damaged"));
    const StoreResult opened = db.open(path);
    QVERIFY(!opened.ok());
    QVERIFY2(opened.damaged(), qPrintable(opened.message));
    // A refused open leaves the Database closed.
    QVERIFY(!db.isOpen());
    QVERIFY2(opened.message.contains(path) && opened.message.contains(told, Qt::CaseInsensitive),
             qPrintable(opened.message));
    QCOMPARE(fileHash(path), before);
    // The standalone check agrees that the file is damaged.
    const StoreResult checked = backups::check(path);
    QVERIFY(checked.damaged());

    // The offer: the newest copy that passes the check; restored, the file
    // opens, and the damaged one is kept byte for byte.
    const std::optional<BackupCopy> offer = backups::newestSound(path, plan);
    QVERIFY(offer);
    // The offer is the 13 March copy, not the newer damaged one.
    QCOMPARE(offer->path, sound);
    QString kept;
    const StoreResult restored = backups::restore(offer->path, path, plan, &kept);
    QVERIFY2(restored.ok(), qPrintable(restored.message));
    // The file set aside is named as damaged rather than as before-restore, and holds the damaged
    // bytes unchanged.
    QCOMPARE(backups::parseCopy(path, kept)->kind, BackupKind::Damaged);
    QCOMPARE(fileHash(kept), before);
    // The same Database object opens once the file is restored.
    const StoreResult reopened = db.open(path);
    QVERIFY2(reopened.ok(), qPrintable(reopened.message));
    QCOMPARE(leaguesIn(path), 1);
}

void TestBackups::whatAFileHolds()
{
    velmora::store::FileContents held;
    // A league file kept in the source tree at schema version 1, read without opening it as the
    // current league.
    const StoreResult r =
        backups::contents(QStringLiteral(VELMORA_SOURCE_DIR "/tests/data/league-v1.mdb"), held);
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(held.leagues, 1);
    QCOMPARE(held.teams, 2);
    QCOMPARE(held.games, 2);  // a game between the two teams, and one against a team of no league
    QCOMPARE(held.lines, 4);
}

// These tests use files, connections and signals, with no widgets.
VELMORA_TEST_SUITE_GUILESS(TestBackups)
#include "tst_backups.moc"
