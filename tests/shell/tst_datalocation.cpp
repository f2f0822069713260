// Where the program's data lives: the file beside the program or a league
// database on a server, chosen with Options, Data Base..., remembered
// without a password, named in the window caption; a server's password asked
// once per run.
#include <QtTest>

#include "shell/DataLocation.h"
#include "shell/ModCommon.h"
#include "store/Database.h"
#include "store/ServerAdmin.h"
#include "support/ScriptedMessenger.h"
#include "support/TestDatabase.h"

using namespace velmora;
using shell::modCommon::dbLeague;

namespace {

// The test cluster's account that must give a password.
const QString kPasswordUser = QStringLiteral("velmora_password");
const QString kPassword = QStringLiteral("velmora-test-password");

// Counts the questions for a password and answers them from a script.
struct PasswordScript {
    QStringList answers;  // empty: the user cancels
    QStringList prompts;
    PasswordScript()
    {
        shell::setPasswordAsker([this](const QString& prompt) -> std::optional<QString> {
            prompts << prompt;
            if (answers.isEmpty())
                return std::nullopt;
            return answers.takeFirst();
        });
    }
    ~PasswordScript() { shell::setPasswordAsker({}); }
};

}  // namespace

class TestDataLocation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("velmora-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_datalocation"));
        // Accounts are given to users of each test's own database.
        test::useWholeServerDatabases();
    }
    void cleanup()
    {
        shell::rememberLocation({});
        shell::modCommon::setDatabasePath({});
        dbLeague().release();
    }
    void captionNamesTheServerDatabase_data();
    void captionNamesTheServerDatabase();
    void passwordIsNeverRemembered();
    void switchingKeepsTheOpenDataWhenTheNewCannotOpen();
    void switchingOpensAndRemembersTheNewData();
    void serverPasswordIsAskedOncePerRun();
    void wrongOrNoPasswordLeavesTheProgramAsItWas();
};

void TestDataLocation::captionNamesTheServerDatabase_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("caption");
    QTest::newRow("file") << "/home/sue/VLMRA.mdb" << "Velmora";
    QTest::newRow("server") << "postgresql://tom@db.example.org:5432/eastleague?sslmode=require"
                            << "Velmora - eastleague on db.example.org";
    QTest::newRow("socket") << "postgresql://tom@/eastleague?host=/run/postgresql"
                            << "Velmora - eastleague on this computer";
    QTest::newRow("password in the URL")
        << "postgresql://tom:secret@db.example.org/eastleague" << "Velmora - eastleague on db.example.org";
}

void TestDataLocation::captionNamesTheServerDatabase()
{
    QFETCH(QString, location);
    QFETCH(QString, caption);
    QCOMPARE(shell::windowCaption(location), caption);
}

void TestDataLocation::passwordIsNeverRemembered()
{
    shell::rememberLocation(QStringLiteral("postgresql://tom:s3cret-word@db.example.org/eastleague"));
    const QString remembered = shell::rememberedLocation();
    QCOMPARE(store::Location::parse(remembered).database, QStringLiteral("eastleague"));
    QCOMPARE(store::Location::parse(remembered).user, QStringLiteral("tom"));
    QVERIFY2(!remembered.contains(QLatin1String("s3cret-word")), qPrintable(remembered));
    // Nor anywhere in the settings file.
    QSettings settings;
    settings.sync();
    QFile file(settings.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("s3cret-word"));
    // The program opens what it remembered.
    QCOMPARE(shell::modCommon::databasePath(), remembered);
    // A password given on the command line is never shown in a message.
    shell::modCommon::setDatabasePath(
        QStringLiteral("postgresql://tom:s3cret-word@db.example.org/eastleague"));
    QVERIFY2(!shell::modCommon::databaseShown().contains(QLatin1String("s3cret-word")),
             qPrintable(shell::modCommon::databaseShown()));
    QVERIFY(shell::modCommon::databaseShown().contains(QLatin1String("eastleague")));
}

void TestDataLocation::switchingKeepsTheOpenDataWhenTheNewCannotOpen()
{
    test::TestDatabase first;
    first.exec("INSERT INTO tbLeague (League) VALUES ('First')");
    shell::modCommon::setDatabasePath(first.path());
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    test::ScriptedMessenger messages;

    const QString nowhere = test::onServer()
                                ? QStringLiteral("postgresql://nobody@/none?host=/nonexistent-folder")
                                : QDir::temp().filePath(QStringLiteral("no-such-folder/VLMRA.mdb"));
    QVERIFY(!shell::modCommon::switchDataLocation(nowhere).ok());
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.lastText().contains(QLatin1String("cannot be opened"))
                 && messages.lastText().contains(QLatin1String("stays in use")),
             qPrintable(messages.lastText()));
    // Still on the first data, which is still what opens next time.
    QVERIFY(dbLeague().isOpen());
    QCOMPARE(dbLeague().path(), first.path());
    QCOMPARE(shell::modCommon::databasePath(), first.path());
    QVERIFY(shell::rememberedLocation().isEmpty());

    // Nor does a failed switch show a password given in the URL.
    messages.clear();
    QVERIFY(!shell::modCommon::switchDataLocation(
                 QStringLiteral("postgresql://nobody:s3cret-word@/none?host=/nonexistent-folder"))
                 .ok());
    QVERIFY(messages.lastText().contains(QLatin1String("cannot be opened")));
    QVERIFY2(!messages.lastText().contains(QLatin1String("s3cret-word")),
             qPrintable(messages.lastText()));
    QCOMPARE(dbLeague().path(), first.path());
}

void TestDataLocation::switchingOpensAndRemembersTheNewData()
{
    test::TestDatabase first;
    test::TestDatabase second(QStringLiteral("second"));
    second.exec("INSERT INTO tbLeague (League) VALUES ('Second')");
    shell::modCommon::setDatabasePath(first.path());
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    test::ScriptedMessenger messages;

    QVERIFY(shell::modCommon::switchDataLocation(second.path()).ok());
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(dbLeague().path(), second.path());
    QCOMPARE(shell::rememberedLocation(), store::Location::parse(second.path()).text());
    QCOMPARE(shell::modCommon::windowCaption(), shell::windowCaption(second.path()));
}

void TestDataLocation::serverPasswordIsAskedOncePerRun()
{
    if (!test::onServer())
        QSKIP("a file has no password");
    test::TestDatabase t;
    // The server's own account with a password, made a secretary of this
    // league by its administrator (the program takes no account over that
    // is not one of the league's).
    QVERIFY(t.exec(QStringLiteral("GRANT %1_secretary TO %2")
                       .arg(store::Location::parse(t.path()).database, kPasswordUser)));
    store::Location at = store::Location::parse(t.path());
    at.user = kPasswordUser;
    shell::modCommon::setDatabasePath(at.text());

    PasswordScript script;
    script.answers << kPassword;
    const store::StoreResult opened = shell::modCommon::OpenDatabaseFile();
    QVERIFY2(opened.ok(), qPrintable(opened.message));
    QCOMPARE(script.prompts.size(), 1);
    QVERIFY2(script.prompts.first().contains(kPasswordUser), qPrintable(script.prompts.first()));
    // Every report window opens the data anew: no second question.
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    QCOMPARE(script.prompts.size(), 1);
    // Nor is it ever written down.
    QVERIFY(!dbLeague().path().contains(kPassword));
}

void TestDataLocation::wrongOrNoPasswordLeavesTheProgramAsItWas()
{
    if (!test::onServer())
        QSKIP("a file has no password");
    test::TestDatabase t;
    // The server's own account with a password, made a secretary of this
    // league by its administrator (the program takes no account over that
    // is not one of the league's).
    QVERIFY(t.exec(QStringLiteral("GRANT %1_secretary TO %2")
                       .arg(store::Location::parse(t.path()).database, kPasswordUser)));
    store::Location at = store::Location::parse(t.path());
    at.user = kPasswordUser;
    shell::modCommon::setDatabasePath(at.text());

    PasswordScript cancelled;
    store::StoreResult r = shell::modCommon::OpenDatabaseFile();
    QVERIFY(!r.ok());
    QCOMPARE(cancelled.prompts.size(), 1);
    QVERIFY(!dbLeague().isOpen());

    PasswordScript wrong;
    wrong.answers << QStringLiteral("wrong");
    r = shell::modCommon::OpenDatabaseFile();
    QVERIFY(!r.ok());
    QVERIFY2(shell::needsPassword(r), qPrintable(r.message));
    QVERIFY(!dbLeague().isOpen());

    PasswordScript right;
    right.answers << kPassword;
    r = shell::modCommon::OpenDatabaseFile();
    QVERIFY2(r.ok(), qPrintable(r.message));
}

QTEST_MAIN(TestDataLocation)
#include "tst_datalocation.moc"
