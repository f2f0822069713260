// The upgrade of a database file made by an earlier version: each step from
// a kept file of the version before it, the copy taken first, a failed step
// leaving the file as it was, and a file of a newer version refused and left
// byte for byte.
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include "store/Backups.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "store/SchemaUpgrade.h"
#include "support/FileAccess.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using velmora::store::BackupKind;
using velmora::store::Database;
using velmora::store::StoreResult;
namespace backups = velmora::store::backups;
namespace schemaUpgrade = velmora::store::schemaUpgrade;

namespace {

// The kept files of earlier versions (tests/data): a version 1 file is one
// made before files carried their version (user_version 0).
QString keptFile(int version)
{
    return QStringLiteral(VELMORA_SOURCE_DIR "/tests/data/league-v%1.mdb").arg(version);
}

using velmora::test::fileHash;
using velmora::test::FileConnection;

// What the kept version 1 file holds, table by table.
const QList<std::pair<const char*, int>> kV1Rows{
    {"tbLeague", 1}, {"tbTeam", 2},     {"tbFields", 1},   {"tbRoster", 3},
    {"tbSchedule", 3}, {"tbBatting", 2}, {"tbPitching", 1}, {"tbFielding", 1}};

// A step a test adds: version 3 gives each league a motto.
schemaUpgrade::Step mottoStep()
{
    return {2, QStringLiteral("a motto for each league"), [](QSqlDatabase& db) {
                QSqlQuery q(db);
                if (!q.exec(QStringLiteral("ALTER TABLE tbLeague ADD COLUMN Motto VARCHAR(40) NOT NULL "
                                           "DEFAULT 'Play ball'")))
                    return StoreResult::engine(q.lastError().text());
                return StoreResult::success();
            }};
}

// A step that changes a table and then fails.
schemaUpgrade::Step failingStep()
{
    return {2, QStringLiteral("a column, then a statement that fails"), [](QSqlDatabase& db) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("ALTER TABLE tbTeam ADD COLUMN Colours VARCHAR(20) NOT NULL DEFAULT ''"));
                if (!q.exec(QStringLiteral("UPDATE tbNoSuchTable SET x = 1")))
                    return StoreResult::engine(q.lastError().text());
                return StoreResult::success();
            }};
}

struct TestSteps {
    ~TestSteps() { schemaUpgrade::clearTestSteps(); }
};

}  // namespace

class TestUpgrade : public QObject {
    Q_OBJECT
private slots:
    void init();
    void stepsFromKeptFiles_data();
    void stepsFromKeptFiles();
    void failedStepLeavesTheFile();
    void noUpgradeWithoutACopy();
    void newerFileRefusedByteForByte_data();
    void newerFileRefusedByteForByte();
    void programsVersionUnchanged();
};

void TestUpgrade::init()
{
    Database::setDefaultBusyTimeout(velmora::test::kTestBusyTimeoutMs);
    schemaUpgrade::clearTestSteps();
}

void TestUpgrade::stepsFromKeptFiles_data()
{
    QTest::addColumn<int>("keptVersion");  // 0: a file made now
    QTest::addColumn<bool>("withMotto");   // the test's step to version 3 added
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("1 to 2") << 1 << false << 1 << 2;
    QTest::newRow("1 to 3 through two steps") << 1 << true << 1 << 3;
    QTest::newRow("2 (made now) to 3") << 0 << true << 2 << 3;
}

void TestUpgrade::stepsFromKeptFiles()
{
    QFETCH(int, keptVersion);
    QFETCH(bool, withMotto);
    QFETCH(int, from);
    QFETCH(int, to);
    TestSteps steps;
    if (withMotto)
        schemaUpgrade::addTestStep(mottoStep());
    QCOMPARE(schemaUpgrade::fileVersion(), to);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VLMRA.mdb"));
    if (keptVersion > 0)
        QVERIFY(QFile::copy(keptFile(keptVersion), path));
    else
        QVERIFY(velmora::store::createDatabaseFile(path).ok());
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QStringList before = velmora::test::fileRows(path);
    QVERIFY(!before.isEmpty());

    Database db(QStringLiteral("upgrading"));
    const StoreResult opened = db.open(path);
    QVERIFY2(opened.ok(), qPrintable(opened.message));
    QCOMPARE(db.upgraded().from, from);
    QCOMPARE(db.upgraded().to, to);

    // The copy first: in the backups folder beside the file, named as made
    // before an upgrade, and holding the file as it was, its version too.
    const QString copy = db.upgraded().copy;
    QCOMPARE(QFileInfo(copy).absolutePath(), QDir(dir.path()).filePath(QStringLiteral("backups")));
    const auto parsed = backups::parseCopy(path, copy);
    QVERIFY(parsed);
    QCOMPARE(parsed->kind, BackupKind::BeforeUpgrade);
    QCOMPARE(velmora::test::fileRows(copy), before);
    QVERIFY(backups::check(copy).ok());
    db.release();

    FileConnection file(path);
    QCOMPARE(file.value(QStringLiteral("PRAGMA user_version")).toInt(), to);
    QCOMPARE(file.value(QStringLiteral("PRAGMA quick_check")).toString(), QStringLiteral("ok"));
    if (keptVersion == 1) {
        // Every row kept, with its values.
        for (const auto& [table, rows] : kV1Rows)
            QCOMPARE(file.value(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), rows);
        QCOMPARE(file.value(QStringLiteral("SELECT Sponsor FROM tbTeam WHERE Team = 'Tigers'")).toString(),
                 QStringLiteral("Main Street Hardware"));
        QCOMPARE(file.value(QStringLiteral("SELECT HR FROM tbBatting WHERE Player = 'Lee, Ann '")).toString(),
                 QStringLiteral("01"));
        // The schedule's time indexes the first version lacked.
        QCOMPARE(file.value(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND "
                                           "name IN ('ixtbSchedule_TeamTime', 'ixtbSchedule_FieldTime')"))
                     .toInt(),
                 2);
    }
    if (withMotto) {
        QVERIFY(file.columns(QStringLiteral("tbLeague")).contains(QStringLiteral("Motto")));
        if (keptVersion == 1)
            QCOMPARE(file.value(QStringLiteral("SELECT Motto FROM tbLeague")).toString(),
                     QStringLiteral("Play ball"));
    }
    // Opened again, the file is of this version: nothing more is done.
    Database again(QStringLiteral("again"));
    QVERIFY(again.open(path).ok());
    QCOMPARE(again.upgraded().from, 0);
    QCOMPARE(backups::list(path, {}).size(), 1);
}

void TestUpgrade::failedStepLeavesTheFile()
{
    TestSteps steps;
    schemaUpgrade::addTestStep(failingStep());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VLMRA.mdb"));
    QVERIFY(QFile::copy(keptFile(1), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = fileHash(path);

    Database db(QStringLiteral("failing"));
    const StoreResult opened = db.open(path);
    QVERIFY(!opened.ok());
    QVERIFY(!db.isOpen());
    // The message names the file, both versions and the step; the copy is
    // kept all the same.
    QVERIFY2(opened.message.contains(path) && opened.message.contains(QStringLiteral("version 1"))
                 && opened.message.contains(QStringLiteral("version 3"))
                 && opened.message.contains(QStringLiteral("a column, then a statement that fails"))
                 && opened.message.contains(QStringLiteral("It was not changed")),
             qPrintable(opened.message));
    QCOMPARE(backups::list(path, {}).size(), 1);
    // Nothing of the first steps stayed: not the version, not the column.
    QCOMPARE(fileHash(path), before);
}

void TestUpgrade::noUpgradeWithoutACopy()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VLMRA.mdb"));
    QVERIFY(QFile::copy(keptFile(1), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = fileHash(path);
    // The backups folder would be inside a file: it cannot be made.
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    velmora::store::BackupPlan plan;
    plan.folder = dir.filePath(QStringLiteral("not-a-folder/backups"));

    Database db(QStringLiteral("uncopied"));
    db.setBackupPlan(plan);
    const StoreResult opened = db.open(path);
    QVERIFY(!opened.ok());
    QVERIFY2(opened.message.contains(QStringLiteral("no copy of it could be made"))
                 && opened.message.contains(QStringLiteral("not-a-folder")),
             qPrintable(opened.message));
    QCOMPARE(fileHash(path), before);
}

void TestUpgrade::newerFileRefusedByteForByte_data()
{
    QTest::addColumn<bool>("stepAdded");
    QTest::newRow("newer than the program") << false;
    QTest::newRow("newer than the program with a test step") << true;
}

void TestUpgrade::newerFileRefusedByteForByte()
{
    QFETCH(bool, stepAdded);
    TestSteps steps;
    if (stepAdded)
        schemaUpgrade::addTestStep(mottoStep());
    const int newer = schemaUpgrade::fileVersion() + 1;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VLMRA.mdb"));
    QVERIFY(velmora::store::createDatabaseFile(path).ok());
    {
        FileConnection file(path);
        QVERIFY(file.exec(QStringLiteral("PRAGMA user_version = %1").arg(newer)));
    }
    const QByteArray before = fileHash(path);
    Database db(QStringLiteral("newer"));
    const StoreResult opened = db.open(path);
    QVERIFY(!opened.ok());
    QVERIFY(opened.otherVersion());
    QVERIFY2(opened.message.contains(QString::number(newer))
                 && opened.message.contains(QString::number(schemaUpgrade::fileVersion())),
             qPrintable(opened.message));
    QVERIFY(!db.isOpen());
    QCOMPARE(fileHash(path), before);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("backups"))));
}

void TestUpgrade::programsVersionUnchanged()
{
    // A test's step raises the version files are brought to, never the
    // program's own; taken away, files go back to the program's version.
    {
        TestSteps steps;
        schemaUpgrade::addTestStep(mottoStep());
        QCOMPARE(schemaUpgrade::fileVersion(), velmora::store::kSchemaVersion + 1);
    }
    QCOMPARE(schemaUpgrade::fileVersion(), velmora::store::kSchemaVersion);
    QCOMPARE(schemaUpgrade::fileSteps().size(), velmora::store::kSchemaVersion - 1);
}

VELMORA_TEST_SUITE_GUILESS(TestUpgrade)
#include "tst_upgrade.moc"
