// The copies of the league's file as the user meets them: an upgraded file
// told once with its copy, a damaged file refused with the offer of its
// newest sound copy, a copy that cannot be made told once while saves go
// on, Options, Restore from Backup... and Options, Backups...
#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

#include "screens/LeagueScreen.h"
#include "shell/BackupOptions.h"
#include "shell/DataLocation.h"
#include "shell/ModCommon.h"
#include "shell/RestoreDialog.h"
#include "store/Backups.h"
#include "store/Schema.h"
#include "store/Transaction.h"
#include "support/FileAccess.h"
#include "support/ScreenFixture.h"
#include "support/ScriptedFileChooser.h"
#include "support/ScriptedMessenger.h"
#include "support/TestMain.h"

using namespace velmora;
using shell::MessageAnswer;
using shell::modCommon::dbLeague;
using store::BackupKind;
using test::ScreenFixture;

namespace {

using test::fileHash;

// Parses a minute-precise time in "yyyy-MM-dd HH:mm" form, so a clock lambda can return a fixed
// moment; for example, "2025-03-14 09:00" gives the "2025-03-14-090000" part of the copy's name
// checked in the upgrade test.
QDateTime at(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm"));
}

// A league file of its own, in a folder of its own, holding these leagues.
QString leagueFile(const QTemporaryDir& dir, const QStringList& leagues)
{
    // Each test passes its own QTemporaryDir, so files named alike never meet; creating the file,
    // opening it or storing a league fails the fixture instead of returning a half-made file.
    const QString path = dir.filePath(QStringLiteral("VLMRA.mdb"));
    if (!store::createDatabaseFile(path).ok())
        test::failFixture(QStringLiteral("no file made"));
    store::Database db(QStringLiteral("fixture"));
    if (!db.open(path).ok())
        test::failFixture(QStringLiteral("the new file does not open"));
    for (const QString& l : leagues)
        if (!db.exec(QStringLiteral("INSERT INTO tbLeague (League) VALUES (?)"), {l}).ok())
            test::failFixture(QStringLiteral("no league stored"));
    // The fixture's own connection is released before the path is handed on, so the shell is the
    // only one opening the file afterwards.
    db.release();
    return path;
}

// Counts the leagues a file holds through the backups module; -1 when its contents cannot be read,
// so a comparison with 1 or 2 fails rather than passing by chance.
int leaguesIn(const QString& path)
{
    store::FileContents held;
    if (!store::backups::contents(path, held).ok())
        return -1;
    return held.leagues;
}

// Truncating to half the size, for example 64 KiB down to 32 KiB, leaves the file unreadable as a
// database; the tests rely on this to produce the "damaged" and "malformed" outcomes.
void cutInHalf(const QString& path)
{
    QFile f(path);
    if (!f.resize(f.size() / 2))
        test::failFixture(QStringLiteral("the file was not cut"));
}

// Every control of a window a person uses has an accessible name.
QStringList unnamed(QWidget* window)
{
    // Collects "ClassName objectName" for each offending control, so an empty list means the
    // window passes and a failure names the culprits.
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool used = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                          || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTableWidget*>(w);
        // The parts a view or a box makes of itself (a table's corner
        // button, a spin box's text) are named by the view or the box.
        QWidget* owner = w->parentWidget();
        // A control whose parent is a spin box or an item view is an inner part of it, and is
        // skipped because the owner carries the name.
        const bool part = qobject_cast<QAbstractSpinBox*>(owner) || qobject_cast<QAbstractItemView*>(owner);
        // Only controls of the four kinds above that the window would show are checked; hidden
        // ones are ignored.
        if (used && !part && w->isVisibleTo(window) && w->accessibleName().isEmpty())
            out << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
    }
    return out;
}

// Runs `inside` on the modal dialog once it is shown (the dialogs run their
// own event loop).
void whenModal(std::function<void(QWidget*)> inside)
{
    // The single-shot timer queues the lambda, and the dialog opened right after whenModal runs it
    // from inside its own event loop; called any earlier, activeModalWidget would still be null.
    QTimer::singleShot(0, [inside = std::move(inside)] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            // qFail inside a timer lambda cannot leave the test function, so the lambda returns at
            // once instead of touching a null dialog.
            QTest::qFail("no dialog came up", __FILE__, __LINE__);
            return;
        }
        inside(dialog);
    });
}

}  // namespace

class TestBackupOptions : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void upgradeToldOnceWithTheCopy();
    void damagedFileOffersTheNewestCopy_data();
    void damagedFileOffersTheNewestCopy();
    void damagedFileChosenInDataBaseToldOnce();
    void copyThatFailsIsToldOnce();
    void restoreDialogListsTheCopies();
    void restoreFromTheMenu_data();
    void restoreFromTheMenu();
    void backupsDialogSetsFolderAndCounts();
};

void TestBackupOptions::initTestCase()
{
    // Test mode, together with the organization and application names, keeps settings written here
    // apart from a real user's.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("velmora-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_backupoptions"));
    // The league screen is registered so that f.go(shell::kLeagues) in the screen tests can build
    // it.
    shell::modCommon::registerScreen(shell::kLeagues, [] { return new screens::LeagueScreen; });
}

void TestBackupOptions::init()
{
    // Each test starts from default backup settings and a clock fixed at Fri 14 Mar 2025 09:00,
    // the time the daily-copy checks below expect.
    shell::saveBackupSettings({});
    shell::setBackupClock([] { return at(QStringLiteral("2025-03-14 09:00")); });
}

void TestBackupOptions::cleanup()
{
    // Teardown undoes what init and the tests set, and releases the league database last, so the
    // next test opens its file afresh.
    shell::setBackupClock({});
    shell::saveBackupSettings({});
    dbLeague().setDailyCopies(false);
    shell::modCommon::setDatabasePath({});
    dbLeague().release();
}

void TestBackupOptions::upgradeToldOnceWithTheCopy()
{
    shell::Session session;
    test::ScriptedMessenger messages;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VLMRA.mdb"));
    QVERIFY(QFile::copy(QStringLiteral(VELMORA_SOURCE_DIR "/tests/data/league-v1.mdb"), path));
    // A file copied from the source tree may be read-only, and the upgrade has to write to it, so
    // the owner is given read and write.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    shell::modCommon::setDatabasePath(path);
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    QCOMPARE(messages.shown.size(), 1);
    // The copy's name is built from the fixed clock: 09:00 appears as 090000, followed by
    // "before-upgrade".
    const QString copy = dbLeague().upgraded().copy;
    QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("VLMRA-2025-03-14-090000-before-upgrade.mdb"));
    const QString told = messages.lastText();
    QVERIFY2(told.contains(path) && told.contains(QStringLiteral("version 1"))
                 && told.contains(QStringLiteral("version 2")) && told.contains(QDir::toNativeSeparators(copy)),
             qPrintable(told));
    // Opened again (a report window), it is of this version: nothing told.
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    QCOMPARE(messages.shown.size(), 1);
}

void TestBackupOptions::damagedFileOffersTheNewestCopy_data()
{
    QTest::addColumn<bool>("hasCopy");
    QTest::addColumn<bool>("yes");
    QTest::newRow("restored on Yes") << true << true;
    QTest::newRow("left on No") << true << false;
    QTest::newRow("no sound copy") << false << false;
}

void TestBackupOptions::damagedFileOffersTheNewestCopy()
{
    QFETCH(bool, hasCopy);
    QFETCH(bool, yes);
    shell::Session session;
    test::ScriptedMessenger messages;
    QTemporaryDir dir;
    const QString path = leagueFile(dir, {QStringLiteral("Valley League")});
    QString copy;
    // The copy is taken before the file is cut, so it is sound; at the fixed clock it is listed as
    // "Fri 14 Mar 2025, 09:00:00".
    if (hasCopy)
        QVERIFY(store::backups::takeOfFile(path, shell::backupPlan(), BackupKind::Daily, &copy).ok());
    cutInHalf(path);
    const QByteArray damaged = fileHash(path);
    // An answer is queued only for the Yes row; the other rows queue none.
    if (yes)
        messages.answers << MessageAnswer::Yes;

    shell::modCommon::setDatabasePath(path);
    // Opened anew by a report window, it is refused without the offer.
    QVERIFY(shell::modCommon::OpenDatabaseFile().damaged());
    QVERIFY(messages.shown.isEmpty());
    const store::StoreResult opened = shell::modCommon::OpenDatabaseFileOrCopy();
    QCOMPARE(opened.ok(), yes);
    // The message names the file and what is wrong, and offers the copy.
    QVERIFY(!messages.shown.isEmpty());
    const shell::Message offer = messages.shown.first();
    QVERIFY2(offer.text.contains(path) && offer.text.contains(QStringLiteral("damaged"))
                 && offer.text.contains(QStringLiteral("malformed")),
             qPrintable(offer.text));
    // Yes/No is offered only when a sound copy exists; otherwise the message has a single OK.
    QCOMPARE(offer.buttons, hasCopy ? shell::MessageButtons::YesNo : shell::MessageButtons::Ok);
    if (hasCopy)
        QVERIFY2(offer.text.contains(QDir::toNativeSeparators(copy))
                     && offer.text.contains(QStringLiteral("Fri 14 Mar 2025, 09:00:00")),
                 qPrintable(offer.text));
    else
        QVERIFY2(offer.text.contains(QStringLiteral("No backup copy of it passes the check")), qPrintable(offer.text));
    // Without a restore, the damaged file is left byte for byte, nothing is open, and the offer is
    // the only message.
    if (!yes) {
        QVERIFY(opened.damaged());
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(!dbLeague().isOpen());
        QCOMPARE(fileHash(path), damaged);
        return;
    }
    // Restored and opened: the damaged file is kept byte for byte.
    QVERIFY(dbLeague().isOpen());
    QCOMPARE(leaguesIn(path), 1);
    // The second message tells where the damaged file was kept, and that kept file is the first
    // entry the backup list returns.
    QCOMPARE(messages.shown.size(), 2);
    const auto kept = store::backups::list(path, shell::backupPlan());
    QCOMPARE(kept.first().kind, BackupKind::Damaged);
    QCOMPARE(fileHash(kept.first().path), damaged);
    QVERIFY2(messages.lastText().contains(QDir::toNativeSeparators(kept.first().path)), qPrintable(messages.lastText()));
}

void TestBackupOptions::damagedFileChosenInDataBaseToldOnce()
{
    shell::Session session;
    test::ScriptedMessenger messages;
    QTemporaryDir soundDir;
    QTemporaryDir damagedDir;
    const QString sound = leagueFile(soundDir, {QStringLiteral("Valley League")});
    const QString damaged = leagueFile(damagedDir, {QStringLiteral("Hill League")});
    cutInHalf(damaged);
    shell::modCommon::setDatabasePath(sound);
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    // Switching to a damaged file is refused: the sound file stays open and the damaged location
    // is not remembered.
    const store::StoreResult switched = shell::modCommon::switchDataLocation(damaged);
    QVERIFY(switched.damaged());
    // One message (the offer, without a copy to offer), and the file open
    // before stays in use.
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(dbLeague().path(), sound);
    QVERIFY(dbLeague().isOpen());
    QVERIFY(shell::rememberedLocation().isEmpty());
}

void TestBackupOptions::copyThatFailsIsToldOnce()
{
    ScreenFixture f;
    shell::startDailyCopies(dbLeague());
    QTemporaryDir dir;
    // A plain file named "file" makes "file/backups" impossible to create as a folder, so every
    // copy fails; the settings ask for 7 daily and 4 weekly copies.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    shell::saveBackupSettings({dir.filePath(QStringLiteral("file/backups")), 7, 4});
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    QVERIFY(f.go(shell::kLeagues));
    // Two leagues added on the screen, one after the other.
    for (const QString& name : {QStringLiteral("Valley League"), QStringLiteral("Hill League")}) {
        f.type(f.edit(QStringLiteral("txtLeague")), name);
        f.choose(f.combo(QStringLiteral("cboInnings")), QStringLiteral("09"));
        f.click(0);
    }
    // Both leagues are stored in spite of the failed copies, listed in name order.
    QCOMPARE(f.listed(), (QStringList{QStringLiteral("Hill League"), QStringLiteral("Valley League")}));
    // Two saves both fail to copy, yet the failure is told only once.
    QCOMPARE(f.messages.shown.size(), 1);
    const QString told = f.messages.lastText();
    QVERIFY2(told.contains(QStringLiteral("No backup copy")) && told.contains(QStringLiteral("stored all the same"))
                 && told.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("file/backups")))),
             qPrintable(told));
}

void TestBackupOptions::restoreDialogListsTheCopies()
{
    QTemporaryDir dir;
    const QString path = leagueFile(dir, {QStringLiteral("Valley League"), QStringLiteral("Hill League")});
    // Three copies are made with the clock moved on each time: a daily one at 14 Mar 09:00, a
    // before-upgrade one at 15 Mar 18:30, and a daily one at 16 Mar 07:45 that is then cut.
    store::BackupPlan plan = shell::backupPlan();
    QString daily, upgrade, cut;
    QVERIFY(store::backups::takeOfFile(path, plan, BackupKind::Daily, &daily).ok());
    plan.clock = [] { return at(QStringLiteral("2025-03-15 18:30")); };
    QVERIFY(store::backups::takeOfFile(path, plan, BackupKind::BeforeUpgrade, &upgrade).ok());
    plan.clock = [] { return at(QStringLiteral("2025-03-16 07:45")); };
    QVERIFY(store::backups::takeOfFile(path, plan, BackupKind::Daily, &cut).ok());
    cutInHalf(cut);

    shell::RestoreDialog dialog(shell::copyRows(path, plan), path);
    QTableWidget* t = dialog.table();
    QCOMPARE(t->rowCount(), 3);
    auto row = [&](int r) {
        QStringList cells;
        for (int c = 0; c < t->columnCount(); ++c)
            cells << (t->item(r, c) ? t->item(r, c)->text() : QString());
        return cells;
    };
    // Rows are listed newest first; the cut copy shows "Cannot be read", so only its first three
    // cells are compared.
    QCOMPARE(row(0).mid(0, 3), (QStringList{"Sun 16 Mar 2025, 07:45:00", "Daily", "Cannot be read"}));
    // The cells after the time and kind are 2 for the two leagues, then three zeros, then the
    // copy's file name.
    QCOMPARE(row(1), (QStringList{"Sat 15 Mar 2025, 18:30:00", "Before an upgrade", "2", "0", "0", "0",
                                  QFileInfo(upgrade).fileName()}));
    QCOMPARE(row(2).mid(0, 6), (QStringList{"Fri 14 Mar 2025, 09:00:00", "Daily", "2", "0", "0", "0"}));
    // The damaged copy cannot be chosen; the newest sound one is chosen first.
    QVERIFY(!(t->item(0, 0)->flags() & Qt::ItemIsSelectable));
    // The default choice skips the newer damaged row and falls on the newest sound copy, the one
    // taken before the upgrade.
    QCOMPARE(dialog.chosen()->path, upgrade);
    QVERIFY(dialog.restoreButton()->isEnabled());
    t->selectRow(0);
    // Selecting the damaged row never makes it the choice, and Restore is enabled exactly when
    // something is chosen.
    QVERIFY(!dialog.chosen() || dialog.chosen()->path != cut);
    QCOMPARE(dialog.restoreButton()->isEnabled(), dialog.chosen().has_value());
    t->clearSelection();
    QVERIFY(!dialog.restoreButton()->isEnabled());
    t->selectRow(2);
    QCOMPARE(dialog.chosen()->path, daily);
    QCOMPARE(unnamed(&dialog), QStringList{});
    QVERIFY(t->accessibleName().contains(QDir::toNativeSeparators(path)));
}

void TestBackupOptions::restoreFromTheMenu_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("restored") << "restore";
    QTest::newRow("cancelled in the dialog") << "cancel";
    QTest::newRow("No to the question") << "no";
    QTest::newRow("the copy damaged since it was listed") << "damaged";
}

void TestBackupOptions::restoreFromTheMenu()
{
    QFETCH(QString, how);
    ScreenFixture f;
    // The copy is taken between the two inserts, so it holds one league while the file in use
    // holds two.
    const QString path = f.data.path();
    QVERIFY(f.data.exec(QStringLiteral("INSERT INTO tbLeague (League) VALUES ('Valley League')")));
    QString copy;
    QVERIFY(store::backups::takeOfFile(path, shell::backupPlan(), BackupKind::Daily, &copy).ok());
    QVERIFY(f.data.exec(QStringLiteral("INSERT INTO tbLeague (League) VALUES ('Hill League')")));
    QVERIFY(f.go(shell::kLeagues));
    QCOMPARE(f.listed().size(), 2);
    // The clock is moved past the daily copy's time, so a before-restore copy would come first in
    // the list.
    shell::setBackupClock([] { return at(QStringLiteral("2025-03-15 12:00")); });
    const QByteArray before = fileHash(path);
    // Yes answers the confirmation in every row except "no".
    if (how != QLatin1String("no"))
        f.messages.answers << MessageAnswer::Yes;

    // The handler is set up before the trigger, because trigger() blocks inside the dialog's own
    // event loop.
    whenModal([&](QWidget* dialog) {
        auto* restore = dialog->findChild<QPushButton*>(QStringLiteral("cmdRestore"));
        QVERIFY(restore && restore->isEnabled());
        if (how == QLatin1String("cancel")) {
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
            return;
        }
        if (how == QLatin1String("damaged"))
            cutInHalf(copy);
        QTest::mouseClick(restore, Qt::LeftButton);
    });
    f.screen()->findChild<QAction*>(QStringLiteral("mnuRestore"))->trigger();

    if (how == QLatin1String("restore")) {
        QCOMPARE(leaguesIn(path), 1);
        // After the restore the file matches the copy byte for byte, and the copy kept before the
        // restore still holds both leagues.
        QCOMPARE(fileHash(path), fileHash(copy));
        QVERIFY(dbLeague().isOpen());
        // The screen is shown anew on the restored file.
        QCOMPARE(f.listed(), QStringList{QStringLiteral("Valley League")});
        const auto copies = store::backups::list(path, shell::backupPlan());
        QCOMPARE(copies.first().kind, BackupKind::BeforeRestore);
        QCOMPARE(leaguesIn(copies.first().path), 2);
        QVERIFY2(f.messages.lastText().contains(QDir::toNativeSeparators(copies.first().path)),
                 qPrintable(f.messages.lastText()));
        return;
    }
    // Nothing changed; the file stays in use.
    QCOMPARE(fileHash(path), before);
    QVERIFY(dbLeague().isOpen());
    QCOMPARE(f.listed().size(), 2);
    QCOMPARE(store::backups::list(path, shell::backupPlan()).size(), 1);
    if (how == QLatin1String("damaged"))
        QVERIFY2(f.messages.lastText().contains(QStringLiteral("was not restored"))
                     && f.messages.lastText().contains(QStringLiteral("damaged")),
                 qPrintable(f.messages.lastText()));
    else
        QCOMPARE(f.messages.shown.size(), how == QLatin1String("no") ? 1 : 0);
}

void TestBackupOptions::backupsDialogSetsFolderAndCounts()
{
    ScreenFixture f;
    test::ScriptedFileChooser chooser;
    QTemporaryDir dir;
    // The scripted chooser answers the single folder request with the temporary directory.
    chooser.answers << dir.path();
    QVERIFY(f.go(shell::kLeagues));
    QAction* entry = f.screen()->findChild<QAction*>(QStringLiteral("mnuBackups"));
    QVERIFY(entry);

    whenModal([&](QWidget* dialog) {
        QCOMPARE(unnamed(dialog), QStringList{});
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdChooseFolder")), Qt::LeftButton);
        auto* daily = dialog->findChild<QSpinBox*>(QStringLiteral("spnDaily"));
        auto* weekly = dialog->findChild<QSpinBox*>(QStringLiteral("spnWeekly"));
        // Typed beyond its limit, a count stays within it.
        daily->selectAll();
        QTest::keyClicks(daily, QStringLiteral("9999"));
        QVERIFY(daily->value() <= shell::kMostDailyCopies);
        daily->setValue(10);
        weekly->setValue(0);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    entry->trigger();
    QCOMPARE(chooser.asked.size(), 1);
    QCOMPARE(chooser.asked.first().purpose, shell::FileRequest::Purpose::Folder);
    // The settings hold the folder, then the daily count, then the weekly count; a weekly count of
    // 0 is accepted.
    const shell::BackupSettings chosen{dir.path(), 10, 0};
    QCOMPARE(shell::backupSettings(), chosen);
    // The open league database takes the new plan as soon as OK is clicked.
    QCOMPARE(dbLeague().backupPlan().folder, dir.path());
    QCOMPARE(dbLeague().backupPlan().daily, 10);
    QCOMPARE(dbLeague().backupPlan().weekly, 0);

    // Cancelled, nothing changes.
    whenModal([](QWidget* dialog) {
        // A change followed by Cancel leaves the saved settings at 10 daily copies.
        dialog->findChild<QSpinBox*>(QStringLiteral("spnDaily"))->setValue(3);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    });
    entry->trigger();
    QCOMPARE(shell::backupSettings(), chosen);
}

VELMORA_TEST_SUITE(TestBackupOptions)
#include "tst_backupoptions.moc"
