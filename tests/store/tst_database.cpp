// Opening a database file, units of work and saves: what the connection
// does when the file is unsound, locked or read-only.
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Schema.h"
#include "store/Transaction.h"
#include "support/FileAccess.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using velmora::store::Database;
using velmora::store::RecordSet;
using velmora::store::StoreResult;
using velmora::store::Transaction;
using velmora::test::TestDatabase;

namespace {

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Hears every failure the store hands to the program-wide handler.
struct HandlerSpy {
    QStringList heard;
    HandlerSpy()
    {
        Database::setQueryFailureHandler([this](const QString& m) { heard << m; });
    }
    ~HandlerSpy() { Database::setQueryFailureHandler({}); }
};

// Another connection to the same file, as another program would hold it.
struct OtherConnection {
    QString name;
    QSqlDatabase db;
    explicit OtherConnection(const QString& path, const QString& tag = QStringLiteral("other"))
        : name(QStringLiteral("lock-") + tag)
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
    }
    bool exec(const QString& sql)
    {
        QSqlQuery q(db);
        const bool ok = q.exec(sql);
        if (!ok)
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return ok;
    }
    ~OtherConnection()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};

}  // namespace

class TestDatabaseAccess : public QObject {
    Q_OBJECT
private slots:
    void busyTimeoutIsAnOption();
    void failedOpenKeepsTheLiveConnection_data();
    void failedOpenKeepsTheLiveConnection();
    void tableWithoutColumnIsRefused_data();
    void tableWithoutColumnIsRefused();
    void columnNamesIgnoreCase();
    void transactionMeetsALockBeforeAnyWork();
    void failuresInsideATransactionStayWithIt();
    void joinedTransactionCommitsWithTheOuterOne();
    void oneStatementForManyRows();
    void saveRetriesOnceOnAReadOnlyConnection();
    void saveDoesNotRetryOtherFailures();
    void saveWaitsForAnotherWriterToFinish();
    void versionOfTheTables_data();
    void versionOfTheTables();
};

void TestDatabaseAccess::failedOpenKeepsTheLiveConnection_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("not a database") << "garbage";
    QTest::newRow("table missing") << "table";
    QTest::newRow("column missing") << "column";
    QTest::newRow("own file moved away, reopened") << "moved";
}

void TestDatabaseAccess::failedOpenKeepsTheLiveConnection()
{
    QFETCH(QString, kind);
    if (velmora::test::onServer())
        QSKIP("spoilt files; a server database that is refused: tst_schema");
    TestDatabase live(QStringLiteral("live"));
    QVERIFY(live.exec("INSERT INTO tbLeague (League, Innings) VALUES ('Central', '09')"));
    RecordSet before = RecordSet::snapshot(live.db(), "SELECT * FROM tbLeague");

    if (kind == "moved") {
        // The file is moved while the program runs: opening it again fails,
        // and the open connection goes on serving.
        const QString away = live.path() + ".moved";
        QVERIFY(QFile::rename(live.path(), away));
        const StoreResult r = live.db().reopen();
        QVERIFY(!r.ok());
        QVERIFY2(r.message.contains("does not exist"), qPrintable(r.message));
        QVERIFY(live.db().isOpen());
        QCOMPARE(live.db().path(), live.path());
        // It still reads (the engine itself refuses writes to a moved file).
        QCOMPARE(RecordSet::snapshot(live.db(), "SELECT League FROM tbLeague").text("League"),
                 QString("Central"));
        QCOMPARE(live.count("PRAGMA foreign_keys"), 1);
        QCOMPARE(before.text("League"), QString("Central"));
        return;
    }
    TestDatabase other(QStringLiteral("spoilt"));
    QString path = other.path();
    if (kind == "missing") {
        path += ".gone";
    } else if (kind == "garbage") {
        other.db().release();
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(8192, 'x'));
    } else if (kind == "table") {
        QVERIFY(other.exec("DROP TABLE tbStates"));
    } else {
        QVERIFY(other.exec("ALTER TABLE tbSchedule DROP COLUMN NotesII"));
    }
    const QByteArray spoiltBefore = fileHash(path);

    const StoreResult r = live.db().open(path);
    QVERIFY(!r.ok());
    QVERIFY(!r.message.isEmpty());
    // The connection open before still serves, on the same file.
    QVERIFY(live.db().isOpen());
    QCOMPARE(live.db().path(), live.path());
    QCOMPARE(RecordSet::snapshot(live.db(), "SELECT League FROM tbLeague").text("League"),
             QString("Central"));
    QVERIFY(live.db().exec("INSERT INTO tbLeague (League, Innings) VALUES ('Pacific', '07')").ok());
    QCOMPARE(live.count("SELECT count(*) FROM tbLeague"), 2);
    QCOMPARE(live.count("PRAGMA foreign_keys"), 1);
    QCOMPARE(before.text("League"), QString("Central"));
    // The refused file is as it was.
    QCOMPARE(fileHash(path), spoiltBefore);
}

void TestDatabaseAccess::tableWithoutColumnIsRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // A column of every table the program reads or writes that the engine
    // lets go (tbStates has only its key).
    for (const auto& t : velmora::store::schemaTables()) {
        const QString column = t.columns.last().name;
        if (t.key.contains(column))
            continue;
        QTest::newRow(qPrintable(t.name + "." + column)) << t.name << column;
    }
}

void TestDatabaseAccess::tableWithoutColumnIsRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    TestDatabase t;
    if (velmora::test::onServer())
        QSKIP("the file's own bytes are compared; the server's opening check is tested in tst_schema");
    // The file's own table: a work table of the same name belongs to the
    // connection.
    QVERIFY(t.exec(QStringLiteral("ALTER TABLE main.%1 DROP COLUMN %2").arg(table, column)));
    t.db().release();
    const QByteArray before = fileHash(t.path());

    Database db(QStringLiteral("checked"));
    const StoreResult r = db.open(t.path());
    QVERIFY(!r.ok());
    QVERIFY2(r.message.contains(table) && r.message.contains(column), qPrintable(r.message));
    QVERIFY(!db.isOpen());
    QCOMPARE(fileHash(t.path()), before);
}

void TestDatabaseAccess::columnNamesIgnoreCase()
{
    // A file whose columns are spelt in other letter cases is sound.
    if (velmora::test::onServer())
        QSKIP("the server's names are all of one case");
    TestDatabase t;
    QVERIFY(t.exec("ALTER TABLE tbFielding RENAME COLUMN Errors TO ERRORS"));
    QVERIFY(t.exec("ALTER TABLE tbStandings RENAME COLUMN Pct TO PCT"));
    Database db(QStringLiteral("cases"));
    const StoreResult r = db.open(t.path());
    QVERIFY2(r.ok(), qPrintable(r.message));
}

void TestDatabaseAccess::transactionMeetsALockBeforeAnyWork()
{
    if (velmora::test::onServer())
        QSKIP("a server locks rows, not the file: tst_concurrency");
    TestDatabase t;
    OtherConnection other(t.path());
    // Another program is about to write: it holds the reserved lock.
    QVERIFY(other.exec("BEGIN IMMEDIATE"));
    {
        Transaction tx(t.db());
        QVERIFY(!tx.begun().ok());
        QVERIFY2(tx.begun().busy(), qPrintable(tx.begun().message));
        QVERIFY(!tx.commit().ok());
    }
    QVERIFY(other.exec("ROLLBACK"));
    Transaction tx(t.db());
    QVERIFY(tx.begun().ok());
}

void TestDatabaseAccess::failuresInsideATransactionStayWithIt()
{
    TestDatabase t;
    HandlerSpy spy;
    {
        Transaction tx(t.db());
        QVERIFY(tx.begun().ok());
        QVERIFY(t.db().exec("INSERT INTO tbLeague (League, Innings) VALUES ('Gone', '09')").ok());
        RecordSet missing = RecordSet::snapshot(t.db(), "SELECT * FROM tbNoSuchTable");
        QVERIFY(!missing.status().ok());
        QVERIFY(missing.status().message.contains("tbNoSuchTable", Qt::CaseInsensitive));
        QVERIFY(!t.db().hasRows("SELECT * FROM tbAnotherMissingTable"));
        RecordSet row = RecordSet::newRow(t.db(), "tbLeague");
        row.setValue("League", "Kept?");
        // The server refuses every statement of a unit after its first
        // failure; the file engine goes on, and the unit fails at the end.
        QCOMPARE(row.update().ok(), !velmora::test::onServer());
        QVERIFY(spy.heard.isEmpty());
        const StoreResult first = tx.firstFailure();
        QVERIFY(first.message.contains("tbNoSuchTable", Qt::CaseInsensitive));
        const StoreResult committed = tx.commit();
        QVERIFY(!committed.ok());
        QCOMPARE(committed.message, first.message);
    }
    // Nothing of the unit was kept.
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 0);
    QVERIFY(spy.heard.isEmpty());
    // Outside a transaction a failed read goes to the handler again.
    RecordSet missing = RecordSet::snapshot(t.db(), "SELECT * FROM tbNoSuchTable");
    QVERIFY(!missing.status().ok());
    QCOMPARE(spy.heard.size(), 1);
}

void TestDatabaseAccess::joinedTransactionCommitsWithTheOuterOne()
{
    TestDatabase t;
    {
        Transaction outer(t.db());
        {
            Transaction inner(t.db());
            QVERIFY(inner.begun().ok());
            QVERIFY(t.db().exec("INSERT INTO tbLeague (League, Innings) VALUES ('Inner', '09')").ok());
            QVERIFY(inner.commit().ok());
        }
        // The outer unit ends without commit: the inner work goes too.
    }
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 0);
    {
        Transaction outer(t.db());
        {
            Transaction inner(t.db());
            QVERIFY(t.db().exec("INSERT INTO tbLeague (League, Innings) VALUES ('Left', '09')").ok());
            // left without commit: the outer unit fails
        }
        QVERIFY(!outer.commit().ok());
    }
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 0);
}

void TestDatabaseAccess::oneStatementForManyRows()
{
    TestDatabase t;
    HandlerSpy spy;
    const QString insert = QStringLiteral("INSERT INTO tbLeague (League, Innings) VALUES (?, ?)");
    QVERIFY(t.db().execEach(insert, {}).ok());
    QVERIFY(t.db().execEach(insert, {{"North", "09"}, {"South", "07"}, {"East", "05"}}).ok());
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 3);
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague WHERE League = 'South' AND Innings = '07'"), 1);

    // The run stops at the row refused; the rows before it stay written
    // unless a transaction takes them back.
    const StoreResult clash =
        t.db().execEach(insert, {{"West", "09"}, {"north", "09"}, {"Far", "09"}});
    QCOMPARE(clash.kind, StoreResult::Kind::Constraint);
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague WHERE League IN ('West', 'Far')"), 1);
    {
        Transaction tx(t.db());
        QVERIFY(!t.db().execEach(insert, {{"Near", "09"}, {"NORTH", "09"}}).ok());
        QCOMPARE(tx.firstFailure().kind, StoreResult::Kind::Constraint);
        QVERIFY(!tx.commit().ok());
    }
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague WHERE League = 'Near'"), 0);
    // A write that fails is returned to the caller, never to the handler.
    QVERIFY(spy.heard.isEmpty());
}

void TestDatabaseAccess::saveRetriesOnceOnAReadOnlyConnection()
{
    TestDatabase t;
    // A connection that cannot write while the file itself can: as one
    // opened while the file was read-only.
    const bool server = velmora::test::onServer();
    QSqlQuery q(t.db().connection());
    QVERIFY(q.exec(server ? "SET default_transaction_read_only = on" : "PRAGMA query_only = ON"));
    q.finish();
    const StoreResult refused = t.db().exec("INSERT INTO tbLeague (League) VALUES ('x')");
    QVERIFY2(refused.readOnly(), qPrintable(refused.message + " " + QString::number(refused.engineCode)));

    int runs = 0;
    const StoreResult r = velmora::store::runSave(t.db(), [&] {
        ++runs;
        RecordSet row = RecordSet::newRow(t.db(), "tbLeague");
        row.setValue("League", "Written");
        row.setValue("Innings", "09");
        return row.update();
    });
    QVERIFY2(r.ok(), qPrintable(r.message));
    // Met at the start of the unit (or in the work), the read-only
    // connection gave way to a fresh one, and the work was done once there.
    QVERIFY(runs == 1 || runs == 2);
    QCOMPARE(t.text(server ? "SHOW default_transaction_read_only" : "PRAGMA query_only"),
             QString(server ? "off" : "0"));
    QCOMPARE(t.text("SELECT League FROM tbLeague"), QString("Written"));
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 1);
}

void TestDatabaseAccess::saveDoesNotRetryOtherFailures()
{
    TestDatabase t;
    QVERIFY(t.exec("INSERT INTO tbLeague (League, Innings) VALUES ('Central', '09')"));
    HandlerSpy spy;
    int runs = 0;
    const StoreResult r = velmora::store::runSave(t.db(), [&] {
        ++runs;
        RecordSet row = RecordSet::newRow(t.db(), "tbLeague");
        row.setValue("League", "Central");
        return row.update();
    });
    QCOMPARE(r.kind, StoreResult::Kind::Constraint);
    QCOMPARE(runs, 1);
    QVERIFY(spy.heard.isEmpty());
    QCOMPARE(t.count("SELECT count(*) FROM tbLeague"), 1);
}

void TestDatabaseAccess::saveWaitsForAnotherWriterToFinish()
{
    if (velmora::test::onServer())
        QSKIP("another program holding the file; on a server: tst_concurrency");
    TestDatabase t;
    // The program's own wait, not the tests' short one.
    t.db().setBusyTimeout(Database::kBusyTimeoutMs);
    const QString path = t.path();
    // Another program writes for a moment: it holds the reserved lock, then
    // commits. A save started meanwhile waits and then goes through.
    QSemaphore locked;
    QThread* writer = QThread::create([path, &locked] {
        OtherConnection other(path, QStringLiteral("writer"));
        other.exec("BEGIN IMMEDIATE");
        other.exec("INSERT INTO tbLeague (League, Innings) VALUES ('Theirs', '09')");
        locked.release();
        QThread::msleep(700);
        other.exec("COMMIT");
    });
    writer->start();
    QVERIFY(locked.tryAcquire(1, 10000));
    HandlerSpy spy;
    const StoreResult r = velmora::store::runSave(t.db(), [&] {
        RecordSet row = RecordSet::newRow(t.db(), "tbLeague");
        row.setValue("League", "Ours");
        row.setValue("Innings", "09");
        return row.update();
    });
    QVERIFY(writer->wait(10000));
    delete writer;
    QVERIFY2(r.ok(), qPrintable(r.message));
    QVERIFY(spy.heard.isEmpty());
    QCOMPARE(t.texts("SELECT League FROM tbLeague ORDER BY League"), QStringList({"Ours", "Theirs"}));
}

void TestDatabaseAccess::busyTimeoutIsAnOption()
{
    // The wait for a locked file is the connection's own setting: it holds
    // for the open connection and for every reopen.
    TestDatabase t;
    // The file engine waits for a locked file; the server, for a row another
    // user holds.
    auto engineTimeout = [&] {
        QSqlQuery q(t.db().connection());
        if (velmora::test::onServer())
            return q.exec("SHOW lock_timeout") && q.next()
                       ? q.value(0).toString().remove("ms").toInt()
                       : -1;
        return q.exec("PRAGMA busy_timeout") && q.next() ? q.value(0).toInt() : -1;
    };
    QCOMPARE(engineTimeout(), velmora::test::kTestBusyTimeoutMs);
    t.db().setBusyTimeout(250);
    QCOMPARE(t.db().busyTimeout(), 250);
    QCOMPARE(engineTimeout(), 250);
    QVERIFY(t.db().reopen().ok());
    QCOMPARE(engineTimeout(), 250);
    // The program's own connections wait three seconds.
    QCOMPARE(Database::kBusyTimeoutMs, 3000);
    Database fresh(QStringLiteral("fresh"));
    Database::setDefaultBusyTimeout(Database::kBusyTimeoutMs);
    Database programs(QStringLiteral("program's"));
    QCOMPARE(programs.busyTimeout(), 3000);
    Database::setDefaultBusyTimeout(velmora::test::kTestBusyTimeoutMs);
    QCOMPARE(fresh.busyTimeout(), velmora::test::kTestBusyTimeoutMs);
}

void TestDatabaseAccess::versionOfTheTables_data()
{
    QTest::addColumn<int>("version");  // written into the file; -1: as made
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("upgraded");  // copied, then brought to this version (tst_upgrade)
    QTest::newRow("made now") << -1 << true << false;
    QTest::newRow("made before the version was written down") << 0 << true << true;
    QTest::newRow("the first version") << 1 << true << true;
    QTest::newRow("made by a newer program") << velmora::store::kSchemaVersion + 1 << false << false;
}

void TestDatabaseAccess::versionOfTheTables()
{
    QFETCH(int, version);
    QFETCH(bool, opens);
    QFETCH(bool, upgraded);
    if (velmora::test::onServer())
        QSKIP("a server database's version: tst_serverattacks (upgrade) and tst_schema");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("league.mdb"));
    QVERIFY(velmora::store::createDatabaseFile(path).ok());
    {
        OtherConnection file(path, QStringLiteral("version"));
        QSqlQuery q(file.db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
        QCOMPARE(q.value(0).toInt(), velmora::store::kSchemaVersion);
        q.finish();
        if (version >= 0)
            QVERIFY(file.exec(QStringLiteral("PRAGMA user_version = %1").arg(version)));
    }
    const QByteArray before = fileHash(path);
    const QStringList rowsBefore = velmora::test::fileRows(path);
    Database db(QStringLiteral("versioned"));
    const StoreResult r = db.open(path);
    QCOMPARE(r.ok(), opens);
    if (!opens) {
        // Both versions named, and the file left as it was.
        QVERIFY(r.otherVersion());
        QVERIFY2(r.message.contains(QStringLiteral("newer version"))
                     && r.message.contains(QString::number(version))
                     && r.message.contains(QString::number(velmora::store::kSchemaVersion)),
                 qPrintable(r.message));
        QVERIFY(!db.isOpen());
    }
    QCOMPARE(db.upgraded().from, upgraded ? 1 : 0);
    db.release();
    if (upgraded) {
        // The copy holds the file as it was, and the file is of this version.
        QCOMPARE(velmora::test::fileRows(db.upgraded().copy), rowsBefore);
        OtherConnection file(path, QStringLiteral("upgraded"));
        QSqlQuery q(file.db);
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
        QCOMPARE(q.value(0).toInt(), velmora::store::kSchemaVersion);
        return;
    }
    QCOMPARE(fileHash(path), before);
}

VELMORA_TEST_SUITE_GUILESS(TestDatabaseAccess)
#include "tst_database.moc"
