// A league's server that goes away and comes back: saves and reports go on
// without anything reopened by hand, a commit whose answer was lost is told
// as not known, a save run again starts from the rows as read, and no read
// that failed passes for an empty report. The line to the server is a proxy
// of the test's own (support/ServerProxy), cut and restored at will.
#include <QSignalSpy>
#include <QtTest>

#include "reports/ReportCatalog.h"
#include "reports/ReportDefinition.h"
#include "store/Database.h"
#include "store/LeagueTable.h"
#include "store/RecordSet.h"
#include "store/ReportQuery.h"
#include "store/StatisticsTables.h"
#include "store/Transaction.h"
#include "support/ScheduleFixture.h"
#include "support/ServerProxy.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;
using store::Database;
using store::RecordSet;
using store::StoreResult;

namespace {

const QString kLeague = QStringLiteral("League A");
const QDate kToday(2024, 6, 1);

void fillLeague(test::TestDatabase& t)
{
    t.exec("INSERT INTO tbLeague (League) VALUES (?)", {kLeague});
    for (const char* team : {"Tigers", "Lions"})
        t.exec("INSERT INTO tbTeam (League, Team) VALUES (?, ?)", {kLeague, team});
    t.exec("INSERT INTO tbFields (League, Field) VALUES (?, ?)", {kLeague, "North Park"});
    if (!test::scheduleGame(t, kLeague,
                            test::game("Tigers", "Lions", "North Park",
                                       QDateTime(QDate(2024, 5, 4), QTime(19, 0)), true, 5, 3)))
        test::failFixture("the game was refused");
}

// A save as the League screen makes one: the league's row, changed.
StoreResult savePresident(Database& db, RecordSet& league, const QString& president)
{
    return store::runSave(db, [&] {
        league.edit();
        league.setValue(QStringLiteral("President"), president);
        return league.update();
    }, {&league});
}

// The program's connection to the test database, through the proxy.
struct Program {
    test::TestDatabase t;
    test::ServerProxy proxy{store::Location::parse(test::serverAdminUrl()).host};
    Database db{QStringLiteral("program")};

    Program()
    {
        fillLeague(t);
        const store::Location at = store::Location::parse(t.path());
        db.setBusyTimeout(test::kTestBusyTimeoutMs);
        db.setReconnectPauses(20, 200);
        store::setSaveReconnectTries(2, 10);
        const StoreResult opened = db.open(proxy.url(at.database, at.user));
        if (!opened.ok())
            test::failFixture("cannot connect through the proxy: " + opened.message);
    }
    ~Program() { store::setSaveReconnectTries(store::kReconnectTries, 250); }
};

}  // namespace

class TestReconnect : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        if (!test::onServer() && !QByteArray(QTest::currentTestFunction()).startsWith("retried"))
            QSKIP("a file is never out of reach");
    }
    void saveAndReportGoOnAfterAnOutageLongerThanOneTry();
    void readWhileTheServerIsGoneFailsTheReport();
    void lostAnswerToCommitIsNotKnown();
    void changesOfOneProgramReachTheOther();
    void retriedSaveStartsFromTheRowAsRead();
    void refusedSaveLeavesTheRowAsRead();
};

void TestReconnect::saveAndReportGoOnAfterAnOutageLongerThanOneTry()
{
    Program p;
    RecordSet league = store::LeagueTable::load(p.db, kLeague);
    QCOMPARE(league.recordCount(), 1);
    QSignalSpy lost(&p.db.events(), &store::DatabaseEvents::connectionLost);
    QSignalSpy back(&p.db.events(), &store::DatabaseEvents::connectionBack);

    p.proxy.cut();
    // Every try of the save, its own included, meets the server gone.
    StoreResult r = savePresident(p.db, league, QStringLiteral("Ann"));
    QVERIFY2(r.lost(), qPrintable(r.message));
    QVERIFY(p.db.lost());
    QCOMPARE(lost.count(), 1);
    // Still gone a while later: the next save fails the same way, and the
    // record set is still the row as read.
    QTest::qWait(60);
    r = savePresident(p.db, league, QStringLiteral("Ann"));
    QVERIFY(r.lost());
    QCOMPARE(league.text(QStringLiteral("President")), QString());
    QCOMPARE(p.t.text("SELECT President FROM tbLeague"), QString());
    QCOMPARE(lost.count(), 1);  // one outage, told once

    p.proxy.restore();
    // Nothing is opened by hand: the save connects anew and goes through,
    // and so does a report after it.
    r = savePresident(p.db, league, QStringLiteral("Ann"));
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(p.t.text("SELECT President FROM tbLeague"), QStringLiteral("Ann"));
    QVERIFY(!p.db.lost());
    QCOMPARE(back.count(), 1);
    const reports::ReportRun standings = reports::runReport(
        *reports::findReport(QStringLiteral("frmRptStandingsLeague")), p.db, {kLeague}, kToday);
    QVERIFY2(standings.result.ok(), qPrintable(standings.result.message));
    QVERIFY(standings.grid.tabbedRows().join('\n').contains(QStringLiteral("Tigers")));
}

void TestReconnect::readWhileTheServerIsGoneFailsTheReport()
{
    Program p;
    p.proxy.cut();
    for (const char* form : {"frmRptTeams", "frmRptStandingsLeague"}) {
        const reports::ReportRun r = reports::runReport(*reports::findReport(QLatin1String(form)),
                                                        p.db, {kLeague}, kToday);
        QVERIFY2(!r.result.ok(), form);
        QVERIFY2(r.result.lost(), qPrintable(r.result.message));
    }
    // Once the line is back, the next report reads again.
    p.proxy.restore();
    QTest::qWait(30);
    const reports::ReportRun r =
        reports::runReport(*reports::findReport(QStringLiteral("frmRptTeams")), p.db, {kLeague}, kToday);
    QVERIFY2(r.result.ok(), qPrintable(r.result.message));
    QVERIFY(r.grid.tabbedRows().join('\n').contains(QStringLiteral("Lions")));
}

void TestReconnect::lostAnswerToCommitIsNotKnown()
{
    Program p;
    RecordSet league = store::LeagueTable::load(p.db, kLeague);
    p.proxy.loseAnswerToCommit();
    const StoreResult r = savePresident(p.db, league, QStringLiteral("Bo"));
    QVERIFY(p.proxy.answerLost());
    QVERIFY2(r.outcomeUnknown(), qPrintable(r.message));
    QVERIFY(r.message.contains(QStringLiteral("not known")));
    // The server did commit; the save was not run again behind the user's
    // back (a second run would have found the row changed).
    QCOMPARE(p.t.text("SELECT President FROM tbLeague"), QStringLiteral("Bo"));
    // The next read connects anew and sees what the server holds.
    QTest::qWait(30);
    RecordSet again = store::LeagueTable::load(p.db, kLeague);
    QVERIFY2(again.status().ok(), qPrintable(again.status().message));
    QCOMPARE(again.text(QStringLiteral("President")), QStringLiteral("Bo"));
}

void TestReconnect::changesOfOneProgramReachTheOther()
{
    // Two programs on the league: this one listens, the other one stores a
    // result. Heard within a second, named by table and row; this
    // program's own saves are told as its own.
    Program p;
    p.db.listen();
    QSignalSpy heard(&p.db.events(), &store::DatabaseEvents::changed);
    Database other(QStringLiteral("other program"));
    QVERIFY(other.open(p.t.path()).ok());
    const qint64 rowid = p.t.text("SELECT rowid FROM tbSchedule WHERE Team = 'Tigers'").toLongLong();
    QVERIFY(store::runSave(other, [&] {
        return other.exec("UPDATE tbSchedule SET RunsFor = '07' WHERE Team = 'Tigers'");
    }).ok());
    QTRY_VERIFY_WITH_TIMEOUT(heard.count() >= 2, 1000);  // the row and its mirror
    QList<store::Change> changes;
    for (const QList<QVariant>& args : std::as_const(heard))
        changes << args.at(0).value<store::Change>();
    auto tigers = std::find_if(changes.begin(), changes.end(),
                               [&](const store::Change& c) { return c.rowid == rowid; });
    QVERIFY(tigers != changes.end());
    QCOMPARE(tigers->table, QStringLiteral("tbschedule"));
    QCOMPARE(tigers->op, QChar('U'));
    QCOMPARE(tigers->league, kLeague);
    QVERIFY(tigers->byOthers);

    heard.clear();
    RecordSet league = store::LeagueTable::load(p.db, kLeague);
    QVERIFY(savePresident(p.db, league, QStringLiteral("Eve")).ok());
    QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty(), 1000);
    QVERIFY(!heard.first().at(0).value<store::Change>().byOthers);

    // After the line was cut and made anew, this program still listens.
    p.proxy.cut();
    QTRY_VERIFY_WITH_TIMEOUT(p.db.lost(), 1000);  // noticed without a statement
    p.proxy.restore();
    QTest::qWait(30);
    QVERIFY(p.db.reconnect().ok());
    heard.clear();
    QVERIFY(other.exec("UPDATE tbLeague SET City = 'Dayton'").ok());
    QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty(), 1000);
    QCOMPARE(heard.first().at(0).value<store::Change>().table, QStringLiteral("tbleague"));
    other.release();
}

void TestReconnect::retriedSaveStartsFromTheRowAsRead()
{
    // A save refused once for a clash with another user's save at the same
    // moment is run again: the row was not changed by anybody, and the
    // second run must not think it was (the first run wrote its values into
    // the set before the unit was undone).
    test::TestDatabase t;
    fillLeague(t);
    RecordSet league = store::LeagueTable::load(t.db(), kLeague);
    int runs = 0;
    const StoreResult r = store::runSave(t.db(), [&] {
        ++runs;
        league.edit();
        league.setValue(QStringLiteral("President"), QStringLiteral("Cy"));
        StoreResult written = league.update();
        if (written.ok() && runs == 1) {
            written = StoreResult::engine(QStringLiteral("could not serialize access"));
            written.engineCode = StoreResult::kConflictCode;
        }
        return written;
    }, {&league});
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(runs, 2);
    QCOMPARE(t.text("SELECT President FROM tbLeague"), QStringLiteral("Cy"));
}

void TestReconnect::refusedSaveLeavesTheRowAsRead()
{
    test::TestDatabase t;
    fillLeague(t);
    RecordSet league = store::LeagueTable::load(t.db(), kLeague);
    // A save refused by the store (a text too long for its column): the
    // set is the row as read, ready for the user's corrected save.
    StoreResult r = store::runSave(t.db(), [&] {
        league.edit();
        league.setValue(QStringLiteral("President"), QStringLiteral("Di"));
        if (StoreResult w = league.update(); !w.ok())
            return w;
        league.edit();
        league.setValue(QStringLiteral("ZipCode"), QStringLiteral("1234567"));
        return league.update();
    }, {&league});
    QCOMPARE(r.kind, StoreResult::Kind::TooLong);
    QCOMPARE(league.text(QStringLiteral("President")), QString());
    QVERIFY(!league.isEditing());
    r = savePresident(t.db(), league, QStringLiteral("Di"));
    QVERIFY2(r.ok(), qPrintable(r.message));
    QCOMPARE(t.text("SELECT President FROM tbLeague"), QStringLiteral("Di"));
}

VELMORA_TEST_SUITE(TestReconnect)
#include "tst_reconnect.moc"
