// Where the program's data lives: the file beside the program or a league
// database on a server, chosen with Options, Data Base..., remembered
// without a password, named in the window caption; a server's password asked
// once per run.
#include <QtTest>
#include <memory>

#include "shell/DataLocation.h"
#include "shell/ModCommon.h"
#include "store/Database.h"
#include "store/LeagueTable.h"
#include "store/Schema.h"
#include "store/ServerAdmin.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedMessenger.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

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
        QSettings().remove(QStringLiteral("database"));
        shell::setSampleMaker({});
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
    void recentFiles();
    void dataBaseDialogOffersAnotherFile();
    void openAnotherFile();
    void newEmptyFile_data();
    void newEmptyFile();
    void sampleOfferedOnce_data();
    void sampleOfferedOnce();
    void wrongOrNoPasswordLeavesTheProgramAsItWas();
};

void TestDataLocation::captionNamesTheServerDatabase_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("caption");
    QTest::newRow("file") << "/home/sue/VLMRA.mdb" << "Velmora - VLMRA.mdb";
    QTest::newRow("another file") << "/home/sue/leagues/East 1998.mdb" << "Velmora - East 1998.mdb";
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

void TestDataLocation::recentFiles()
{
    // Newest first, each once, at most five, no server.
    QTemporaryDir dir;
    for (int i = 1; i <= 7; ++i)
        shell::rememberRecentFile(dir.filePath(QStringLiteral("league%1.mdb").arg(i)));
    shell::rememberRecentFile(dir.filePath("league5.mdb"));
    shell::rememberRecentFile(QStringLiteral("postgresql://tom@db.example.org/eastleague"));
    QCOMPARE(shell::recentFiles(), (QStringList{dir.filePath("league5.mdb"), dir.filePath("league7.mdb"),
                                                dir.filePath("league6.mdb"), dir.filePath("league4.mdb"),
                                                dir.filePath("league3.mdb")}));

    // A file opened goes first.
    if (test::onServer())
        return;
    test::TestDatabase first;
    test::TestDatabase second(QStringLiteral("second"));
    shell::modCommon::setDatabasePath(first.path());
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    test::ScriptedMessenger messages;
    QVERIFY(shell::modCommon::switchDataLocation(second.path()).ok());
    QCOMPARE(shell::recentFiles().first(), second.path());
    QCOMPARE(shell::recentFiles().size(), 5);
}

void TestDataLocation::openAnotherFile()
{
    if (test::onServer())
        QSKIP("files only");
    test::TestDatabase first;
    test::TestDatabase second(QStringLiteral("second"));
    second.exec("INSERT INTO tbLeague (League) VALUES ('Second')");
    shell::modCommon::setDatabasePath(first.path());
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    test::ScriptedMessenger messages;
    test::ScriptedFileChooser chooser;

    // Cancelled: nothing changes.
    shell::openDataBaseFile(nullptr);
    QCOMPARE(chooser.asked.size(), 1);
    QCOMPARE(chooser.asked.first().purpose, shell::FileRequest::Purpose::Open);
    QVERIFY(chooser.asked.first().filter.startsWith("Velmora data bases (*.mdb)"));
    QCOMPARE(dbLeague().path(), first.path());

    chooser.answers << second.path();
    shell::openDataBaseFile(nullptr);
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.lastText()));
    QCOMPARE(dbLeague().path(), second.path());
    QCOMPARE(store::LeagueTable::all().entries(dbLeague()), QStringList{"Second"});
    QCOMPARE(shell::modCommon::windowCaption(), "Velmora - " + QFileInfo(second.path()).fileName());
    QCOMPARE(shell::recentFiles().first(), second.path());
    // It is what opens next time.
    QCOMPARE(shell::modCommon::databasePath(), second.path());
}

void TestDataLocation::newEmptyFile_data()
{
    QTest::addColumn<QString>("typed");     // the name typed in the dialog
    QTest::addColumn<QString>("made");      // the file made, empty: none
    QTest::addColumn<QString>("message");   // the start of the message shown, if any
    QTest::newRow("a name with its extension") << "East.mdb" << "East.mdb" << "";
    QTest::newRow("a name without") << "West" << "West.mdb" << "";
    QTest::newRow("a file that is there") << "Taken.mdb" << "" << "The file ";
    QTest::newRow("a folder that is not there") << "gone/East.mdb" << "" << "The data base ";
}

void TestDataLocation::newEmptyFile()
{
    if (test::onServer())
        QSKIP("files only");
    QFETCH(QString, typed);
    QFETCH(QString, made);
    QFETCH(QString, message);
    test::TestDatabase first;
    first.exec("INSERT INTO tbLeague (League) VALUES ('First')");
    shell::modCommon::setDatabasePath(first.path());
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    QTemporaryDir dir;
    {
        QFile taken(dir.filePath("Taken.mdb"));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("keep me");
    }
    test::ScriptedMessenger messages;
    test::ScriptedFileChooser chooser;
    chooser.answers << dir.filePath(typed);
    shell::newDataBaseFile(nullptr);
    QCOMPARE(chooser.asked.first().purpose, shell::FileRequest::Purpose::Save);
    QCOMPARE(chooser.asked.first().defaultSuffix, QStringLiteral("mdb"));
    if (made.isEmpty()) {
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.lastText().startsWith(message), qPrintable(messages.lastText()));
        QCOMPARE(messages.shown.first().icon, shell::MessageIcon::Stop);
        QCOMPARE(dbLeague().path(), first.path());
        QFile taken(dir.filePath("Taken.mdb"));
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), QByteArray("keep me"));
        return;
    }
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.lastText()));
    QCOMPARE(dbLeague().path(), dir.filePath(made));
    // A data base with every table, no league, and the states list.
    QVERIFY(store::LeagueTable::all().entries(dbLeague()).isEmpty());
    QVERIFY(dbLeague().hasRows("SELECT 1 FROM tbStates"));
    QCOMPARE(shell::modCommon::windowCaption(), "Velmora - " + made);
}

void TestDataLocation::sampleOfferedOnce_data()
{
    QTest::addColumn<bool>("emptyFile");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("makerFails");
    QTest::addColumn<bool>("opened");  // the sample is open afterwards
    QTest::newRow("yes") << true << int(shell::MessageAnswer::Yes) << false << true;
    QTest::newRow("no") << true << int(shell::MessageAnswer::No) << false << false;
    QTest::newRow("a file with a league: not asked") << false << -1 << false << false;
    QTest::newRow("the sample cannot be made") << true << int(shell::MessageAnswer::Yes) << true << false;
}

void TestDataLocation::sampleOfferedOnce()
{
    if (test::onServer())
        QSKIP("files only");
    QFETCH(bool, emptyFile);
    QFETCH(int, answer);
    QFETCH(bool, makerFails);
    QFETCH(bool, opened);
    QFile::remove(shell::samplePath());
    test::TestDatabase first;
    if (!emptyFile)
        first.exec("INSERT INTO tbLeague (League) VALUES ('First')");
    shell::modCommon::setDatabasePath(first.path());
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    // A small stand-in for the season: one league.
    int made = 0;
    shell::setSampleMaker([&](const QString& path) {
        ++made;
        if (makerFails)
            return store::StoreResult::engine(QStringLiteral("GL1997.TXT is missing"));
        if (const auto r = store::createDatabaseFile(path); !r.ok())
            return r;
        store::Database db(QStringLiteral("sample-made"));
        if (const auto r = db.open(path); !r.ok())
            return r;
        return db.exec(QStringLiteral("INSERT INTO tbLeague (League) VALUES ('American League')"));
    });
    test::ScriptedMessenger messages;
    if (answer >= 0)
        messages.answers << shell::MessageAnswer(answer);
    shell::afterStartup();
    QCOMPARE(shell::recentFiles().value(opened ? 1 : 0), first.path());
    if (!emptyFile) {
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(made, 0);
        return;
    }
    QVERIFY(!messages.shown.isEmpty());
    QCOMPARE(messages.shown.first().buttons, shell::MessageButtons::YesNo);
    QVERIFY2(messages.shown.first().text.contains("1997") && messages.shown.first().text.contains(shell::samplePath()),
             qPrintable(messages.shown.first().text));
    QCOMPARE(made, answer == int(shell::MessageAnswer::Yes) ? 1 : 0);
    // The question as the program shows it, when pictures are asked for.
    if (const QString dir = qEnvironmentVariable("VELMORA_PICTURES"); !dir.isEmpty() && opened) {
        std::unique_ptr<QWidget> box(shell::makeMessageBox(messages.shown.first()));
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        QVERIFY(box->grab().save(dir + "/sample-question.png"));
    }
    if (opened) {
        QCOMPARE(dbLeague().path(), shell::samplePath());
        QCOMPARE(store::LeagueTable::all().entries(dbLeague()), QStringList{"American League"});
        QCOMPARE(shell::recentFiles().first(), shell::samplePath());
    } else {
        QCOMPARE(dbLeague().path(), first.path());
        QVERIFY(!QFile::exists(shell::samplePath()));
        if (makerFails)
            QVERIFY2(messages.lastText().startsWith("The sample season cannot be made:\nGL1997.TXT is missing"),
                     qPrintable(messages.lastText()));
    }
    // Asked once: the next start on an empty file says nothing.
    shell::modCommon::setDatabasePath(first.path());
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    messages.clear();
    shell::afterStartup();
    QVERIFY(messages.shown.isEmpty());
    QFile::remove(shell::samplePath());
}

void TestDataLocation::dataBaseDialogOffersAnotherFile()
{
    // Options, Data Base...: another file, chosen among the recent ones or
    // picked with "Browse...".
    QTemporaryDir dir;
    const QString recent = dir.filePath("recent.mdb");
    const QString picked = dir.filePath("picked.mdb");
    shell::rememberRecentFile(recent);
    test::ScriptedFileChooser chooser;
    chooser.answers << picked;
    QStringList seen;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* other = dialog->findChild<QRadioButton*>("optOtherFile");
        auto* path = dialog->findChild<QComboBox*>("cboFile");
        auto* browse = dialog->findChild<QPushButton*>("cmdBrowse");
        auto* box = dialog->findChild<QDialogButtonBox*>();
        seen << other->accessibleName() << path->accessibleName() << browse->accessibleName();
        seen << QString::number(path->isEnabled()) << path->itemText(0);
        other->click();
        seen << QString::number(path->isEnabled());
        browse->click();
        seen << path->currentText();
        box->button(QDialogButtonBox::Ok)->click();
    });
    const std::optional<QString> chosen = shell::chooseDataLocation(nullptr, QString());
    QCOMPARE(seen, (QStringList{"Another data base file:", "Another data base file:", "Browse...", "0",
                                QDir::toNativeSeparators(recent), "1", QDir::toNativeSeparators(picked)}));
    QVERIFY(chosen.has_value());
    QCOMPARE(*chosen, picked);
    QCOMPARE(chooser.asked.size(), 1);
    QCOMPARE(chooser.asked.first().purpose, shell::FileRequest::Purpose::Open);

    // Opened on another file, the dialog shows it chosen.
    QString shown;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (dialog->findChild<QRadioButton*>("optOtherFile")->isChecked())
            shown = dialog->findChild<QComboBox*>("cboFile")->currentText();
        dialog->reject();
    });
    QVERIFY(!shell::chooseDataLocation(nullptr, recent).has_value());
    QCOMPARE(shown, QDir::toNativeSeparators(recent));
}

VELMORA_TEST_SUITE(TestDataLocation)
#include "tst_datalocation.moc"
