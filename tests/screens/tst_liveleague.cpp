// Several programs on one league's server: what one stores, the others show
// within a second (the open list keeps its choice and the user's typing;
// an open standings report is made again; a record the user is editing and
// another user changed is marked before he saves). And a server that goes
// away: the screen keeps the user's entry, the program connects anew by
// itself once the server answers, and a save whose commit was cut off is
// followed by the record as the server holds it.
#include <QPointer>
#include <QStatusBar>
#include <QtTest>

#include "reports/ReportCatalog.h"
#include "reports/ReportWindow.h"
#include "screens/Screens.h"
#include "shell/ConnectionWatch.h"
#include "shell/ModCommon.h"
#include "store/Database.h"
#include "store/ScheduleTable.h"
#include "store/Transaction.h"
#include "support/ScheduleFixture.h"
#include "support/ScreenFixture.h"
#include "support/ServerProxy.h"
#include "support/TestMain.h"

using namespace velmora;
using test::ScreenFixture;

namespace {

const QString kLeague = QStringLiteral("Central");
const QDateTime kFirst(QDate(2024, 5, 4), QTime(19, 0));
const QDateTime kSecond(QDate(2024, 5, 11), QTime(13, 30));

void fillLeague(test::TestDatabase& t)
{
    t.exec("INSERT INTO tbLeague (League, Innings) VALUES (?, '09')", {kLeague});
    for (const char* team : {"Tigers", "Lions"})
        t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {kLeague, team});
    t.exec("INSERT INTO tbFields (League, Field) VALUES (?, ?)", {kLeague, "North Park"});
    if (!test::scheduleGame(t, kLeague, test::game("Tigers", "Lions", "North Park", kFirst, true, 5, 3)))
        test::failFixture("the game was refused");
}

// Another program on the same league: a connection of its own, storing as
// the screens store.
struct OtherProgram {
    store::Database db{QStringLiteral("another program")};
    explicit OtherProgram(const QString& url)
    {
        if (!db.open(url).ok())
            test::failFixture("the other program cannot connect");
    }
    ~OtherProgram() { db.release(); }
    bool addGame(const QDateTime& when, int tigers, int lions)
    {
        store::ScheduleTable::NewGame g;
        g.league = kLeague;
        g.team = QStringLiteral("Tigers");
        g.opponent = QStringLiteral("Lions");
        g.field = QStringLiteral("North Park");
        g.when = store::GameText(test::gameText(when, QStringLiteral("Lions")));
        g.homeVisitors = QStringLiteral("Home");
        g.runsFor = QStringLiteral("%1").arg(tigers, 2, 10, QLatin1Char('0'));
        g.runsAgainst = QStringLiteral("%1").arg(lions, 2, 10, QLatin1Char('0'));
        return store::runSave(db, [&] { return store::ScheduleTable::addGame(db, g); }).ok();
    }
};

// Pictures of the windows for a person to look at, when VELMORA_TEST_GRABS
// names a folder (the windows are drawn off screen all the same).
void grab(QWidget* w, const QString& name)
{
    const QString folder = qEnvironmentVariable("VELMORA_TEST_GRABS");
    if (folder.isEmpty() || !w)
        return;
    w->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

class TestLiveLeague : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { screens::registerScreens(); }
    void init()
    {
        if (!test::onServer())
            QSKIP("a file tells nobody of its changes: one program works on it at a time");
    }
    void othersGameShowsInTheListAndTheStandings();
    void recordChangedByAnotherIsMarked();
    void screenGoesOnAfterTheServerCameBack();
    void saveCutOffAtItsCommitShowsTheStoredRecord();
};

void TestLiveLeague::othersGameShowsInTheListAndTheStandings()
{
    ScreenFixture f;
    fillLeague(f.data);
    f.go(shell::kSchedules);
    f.choose(f.combo("cboLeagues"), kLeague);
    f.choose(f.combo("cboTeam"), "Tigers");
    QCOMPARE(f.listed().size(), 1);
    // The user has picked the game and typed notes he has not saved yet.
    QVERIFY(f.pick(f.listed().first()));
    const QString picked = f.list()->currentItem()->text();
    f.typeNotes(QStringLiteral("bring the tarp"));
    const QString buttonsBefore = f.buttons();

    QPointer<reports::ReportWindow> standings = reports::ReportWindow::open(
        *reports::findReport(QStringLiteral("frmRptStandingsLeague")), f.screen());
    QVERIFY(standings->choose(0, kLeague));
    auto tigersRow = [&] {
        for (const QString& row : standings->grid().tabbedRows())
            if (row.contains(QStringLiteral("Tigers")))
                return row;
        return QString();
    };
    const QString before = tigersRow();
    QVERIFY2(!before.isEmpty(), qPrintable(standings->grid().tabbedRows().join('\n')));
    grab(f.screen(), QStringLiteral("schedule-before"));
    grab(standings, QStringLiteral("standings-before"));

    // Another program stores a second game, won by the Lions.
    OtherProgram other(f.data.path());
    QVERIFY(other.addGame(kSecond, 2, 6));
    QTRY_COMPARE_WITH_TIMEOUT(f.listed().size(), 2, 1000);
    // One win and now one loss.
    QTRY_VERIFY_WITH_TIMEOUT(tigersRow() != before, 1000);
    QVERIFY2(tigersRow().count(QStringLiteral("001")) == 2, qPrintable(tigersRow()));
    // The user's choice and typing stay.
    QCOMPARE(f.list()->currentItem()->text(), picked);
    QVERIFY(f.list()->currentItem()->isSelected());
    QVERIFY(f.find<QPlainTextEdit>("txtNotes")->toPlainText().contains(QStringLiteral("bring the tarp")));
    QCOMPARE(f.buttons(), buttonsBefore);
    QVERIFY(f.messages.shown.isEmpty());
    grab(f.screen(), QStringLiteral("schedule-after"));
    grab(standings, QStringLiteral("standings-after"));
    delete standings.data();
}

void TestLiveLeague::recordChangedByAnotherIsMarked()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, City, State, Innings) VALUES ('Central', 'Dayton', 'Ohio', '09')"));
    f.go(shell::kLeagues);
    QVERIFY(f.pick("Central"));
    f.replaceText("txtCity", "Springfield");
    auto marked = [&] {
        const QLabel* mark = f.screen()->changedMark();
        return mark && mark->isVisible();
    };

    // A notice of a change that did not happen (the league's own row
    // named, nothing changed) marks nothing: the row is checked.
    store::Database other(QStringLiteral("another program"));
    QVERIFY(other.open(f.data.path()).ok());
    const QString rowid = f.data.text("SELECT rowid FROM tbLeague");
    QVERIFY(other.exec(QStringLiteral("SELECT pg_notify('velmora_changed', "
                                      "'{\"table\":\"tbleague\",\"op\":\"U\",\"rowid\":%1}')")
                           .arg(rowid))
                .ok());
    QTest::qWait(400);
    QVERIFY(!marked());

    QVERIFY(other.exec("UPDATE tbLeague SET President = 'Bo Bird' WHERE League = 'Central'").ok());
    QTRY_VERIFY_WITH_TIMEOUT(marked(), 1000);
    grab(f.screen(), QStringLiteral("league-marked"));
    QVERIFY(f.screen()->changedMark()->accessibleName().contains(QStringLiteral("Another user changed")));
    // His typing stays until he saves; the save shows the stored record.
    QCOMPARE(f.edit("txtCity")->text(), QStringLiteral("Springfield"));
    f.click(1);
    QVERIFY(f.messages.lastText().startsWith("Another user changed this record"));
    QCOMPARE(f.edit("txtPresident")->text(), QStringLiteral("Bo Bird"));
    QVERIFY(!marked());
    other.release();
}

void TestLiveLeague::screenGoesOnAfterTheServerCameBack()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, City, State, Innings) VALUES ('Central', 'Dayton', 'Ohio', '09')"));
    test::ServerProxy proxy(store::Location::parse(test::serverAdminUrl()).host);
    const store::Location at = store::Location::parse(f.data.path());
    shell::modCommon::setDatabasePath(proxy.url(at.database, at.user));
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    shell::modCommon::dbLeague().setReconnectPauses(20, 100);
    store::setSaveReconnectTries(1, 0);
    shell::ConnectionWatch watch(shell::modCommon::dbLeague());
    watch.setPauses(20, 100);
    f.go(shell::kLeagues);
    QVERIFY(f.pick("Central"));

    proxy.cut();
    f.replaceText("txtCity", "Springfield");
    f.click(1);  // Update
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.lastText().contains(QStringLiteral("lost")), qPrintable(f.messages.lastText()));
    QCOMPARE(f.edit("txtCity")->text(), QStringLiteral("Springfield"));
    QCOMPARE(f.data.text("SELECT City FROM tbLeague"), QStringLiteral("Dayton"));
    QTRY_VERIFY_WITH_TIMEOUT(watch.serverUnreachable(), 1000);
    QVERIFY(f.screen()->windowTitle().contains(QStringLiteral("cannot be reached")));
    // Down for several of the watch's tries.
    QTest::qWait(150);
    QVERIFY(watch.serverUnreachable());

    proxy.restore();
    QTRY_VERIFY_WITH_TIMEOUT(!watch.serverUnreachable(), 2000);
    QVERIFY2(f.messages.lastText().contains(QStringLiteral("can be reached again")),
             qPrintable(f.messages.lastText()));
    QVERIFY(!f.screen()->windowTitle().contains(QStringLiteral("cannot be reached")));
    // The entry is still there; saved again, it is stored.
    QCOMPARE(f.edit("txtCity")->text(), QStringLiteral("Springfield"));
    const int shown = int(f.messages.shown.size());
    f.click(1);
    QCOMPARE(f.messages.shown.size(), shown);
    QCOMPARE(f.data.text("SELECT City FROM tbLeague"), QStringLiteral("Springfield"));
    store::setSaveReconnectTries(store::kReconnectTries, 250);
    shell::modCommon::dbLeague().close();
}

void TestLiveLeague::saveCutOffAtItsCommitShowsTheStoredRecord()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, City, State, Innings) VALUES ('Central', 'Dayton', 'Ohio', '09')"));
    test::ServerProxy proxy(store::Location::parse(test::serverAdminUrl()).host);
    const store::Location at = store::Location::parse(f.data.path());
    shell::modCommon::setDatabasePath(proxy.url(at.database, at.user));
    QVERIFY(shell::modCommon::OpenDatabaseFile().ok());
    shell::modCommon::dbLeague().setReconnectPauses(20, 100);
    shell::ConnectionWatch watch(shell::modCommon::dbLeague());
    watch.setPauses(20, 100);
    f.go(shell::kLeagues);
    QVERIFY(f.pick("Central"));

    proxy.loseAnswerToCommit();
    f.replaceText("txtCity", "Springfield");
    f.click(1);  // Update
    QVERIFY(proxy.answerLost());
    QVERIFY2(f.messages.lastText().contains(QStringLiteral("not known whether it was stored")),
             qPrintable(f.messages.lastText()));
    QVERIFY(f.screen()->RecordChanged);
    // Once connected anew, the screen shows what the server holds: here
    // the change, which the server did store.
    QTRY_VERIFY_WITH_TIMEOUT(f.messages.lastText().contains(QStringLiteral("can be reached again")),
                             2000);
    QTRY_VERIFY_WITH_TIMEOUT(!f.screen()->RecordChanged, 1000);
    QCOMPARE(f.edit("txtCity")->text(), QStringLiteral("Springfield"));
    QCOMPARE(f.data.text("SELECT City FROM tbLeague"), QStringLiteral("Springfield"));
    shell::modCommon::dbLeague().close();
}

VELMORA_TEST_SUITE(TestLiveLeague)
#include "tst_liveleague.moc"
