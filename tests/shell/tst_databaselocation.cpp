// Where the program keeps its database file: beside the program in a folder
// it can write (a build folder), in the user's data folder otherwise (an
// installed program), made empty there on first start.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "shell/DatabaseLocation.h"
#include "shell/ModCommon.h"
#include "store/Database.h"
#include "store/Schema.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using namespace velmora::shell;

class TestDatabaseLocation : public QObject {
    Q_OBJECT

private slots:
    void init();
    void location_data();
    void location();
    void firstStartMakesEmptyFile();
    void existingFileKept_data();
    void existingFileKept();
    void unmakeableFolder();
    void programFolderOfTests();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_program;
    QString m_data;
};

void TestDatabaseLocation::init()
{
    store::Database::setDefaultBusyTimeout(test::kTestBusyTimeoutMs);
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_program = m_dir->filePath("usr/bin");
    m_data = m_dir->filePath("home/.local/share/Velmora");
    QVERIFY(QDir().mkpath(m_program));
}

void TestDatabaseLocation::location_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("fileBesideProgram");
    QTest::addColumn<bool>("inDataFolder");
    QTest::newRow("build folder") << true << false << false;
    QTest::newRow("build folder with a file") << true << true << false;
    QTest::newRow("installed") << false << false << true;
    // The engine could not keep its journal beside a file there.
    QTest::newRow("installed, a file beside the program") << false << true << true;
}

void TestDatabaseLocation::location()
{
    QFETCH(bool, writable);
    QFETCH(bool, fileBesideProgram);
    QFETCH(bool, inDataFolder);
    if (fileBesideProgram)
        QVERIFY(store::createDatabaseFile(m_program + "/VLMRA.mdb").ok());
    QStringList asked;
    const DatabaseLocation l = databaseLocation(m_program, m_data, [&](const QString& folder) {
        asked << folder;
        return writable;
    });
    QCOMPARE(asked, QStringList{m_program});
    QCOMPARE(l.inDataFolder, inDataFolder);
    QCOMPARE(l.path, QDir(inDataFolder ? m_data : m_program).filePath("VLMRA.mdb"));
}

void TestDatabaseLocation::firstStartMakesEmptyFile()
{
    const DatabaseLocation l = databaseLocation(m_program, m_data, [](const QString&) {
        return false;
    });
    QVERIFY(!QFile::exists(l.path));
    const store::StoreResult made = prepareDatabaseFile(l);
    QVERIFY2(made.ok(), qPrintable(made.message));
    QVERIFY(QFile::exists(l.path));

    // A database the program opens: every table, the states filled, no
    // league yet.
    store::Database db(QStringLiteral("made"));
    const store::StoreResult opened = db.open(l.path);
    QVERIFY2(opened.ok(), qPrintable(opened.message));
    QVERIFY(db.hasRows("SELECT 1 FROM tbStates WHERE State = ?", {"Ohio"}));
    QVERIFY(!db.hasRows("SELECT 1 FROM tbLeague"));
    QVERIFY(!QFile::exists(m_program + "/VLMRA.mdb"));
}

void TestDatabaseLocation::existingFileKept_data()
{
    QTest::addColumn<bool>("inDataFolder");
    QTest::newRow("in the data folder") << true;
    QTest::newRow("beside the program") << false;
}

void TestDatabaseLocation::existingFileKept()
{
    QFETCH(bool, inDataFolder);
    const DatabaseLocation l = databaseLocation(m_program, m_data, [&](const QString&) {
        return !inDataFolder;
    });
    QVERIFY(QDir().mkpath(QFileInfo(l.path).absolutePath()));
    QVERIFY(store::createDatabaseFile(l.path).ok());
    {
        store::Database db(QStringLiteral("fill"));
        QVERIFY(db.open(l.path).ok());
        QVERIFY(db.exec("INSERT INTO tbLeague (League) VALUES (?)", {"Kept League"}).ok());
    }
    QVERIFY(prepareDatabaseFile(l).ok());
    store::Database db(QStringLiteral("check"));
    QVERIFY(db.open(l.path).ok());
    QVERIFY(db.hasRows("SELECT 1 FROM tbLeague WHERE League = ?", {"Kept League"}));
}

void TestDatabaseLocation::unmakeableFolder()
{
    // Beside the program no file is made: a missing one is reported as
    // the program always did.
    const DatabaseLocation beside{m_program + "/VLMRA.mdb", false};
    QVERIFY(prepareDatabaseFile(beside).ok());
    QVERIFY(!QFile::exists(beside.path));

    // A data folder under a file cannot be made; the reason names it.
    QFile blocker(m_dir->filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const DatabaseLocation blocked{m_dir->filePath("blocker/Velmora/VLMRA.mdb"), true};
    const store::StoreResult made = prepareDatabaseFile(blocked);
    QVERIFY(!made.ok());
    QVERIFY2(made.message.contains("blocker"), qPrintable(made.message));
    QVERIFY(!QFile::exists(blocked.path));
}

void TestDatabaseLocation::programFolderOfTests()
{
    // The tests' own folder (the build's bin folder) can be written: the
    // program there keeps its file beside itself.
    modCommon::setDatabasePath(QString());
    QCOMPARE(modCommon::databasePath(),
             QDir(QCoreApplication::applicationDirPath()).filePath("VLMRA.mdb"));
    QVERIFY(folderIsWritable(QCoreApplication::applicationDirPath()));
    QVERIFY(!folderIsWritable(m_dir->filePath("no such folder")));
}

VELMORA_TEST_SUITE_GUILESS(TestDatabaseLocation)
#include "tst_databaselocation.moc"
