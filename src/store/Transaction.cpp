#include "store/Transaction.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QRandomGenerator>
#include <QThread>
#include <atomic>

#include "store/Database.h"
#include "store/RecordSet.h"

namespace velmora::store {

namespace {

StoreResult runStatement(const Database& db, const QString& sql)
{
    QSqlQuery q(db.connection());
    if (db.execute(q, sql))
        return StoreResult::success();
    StoreResult r = db.outcome(q.lastError());
    if (!db.isOpen())
        r.message = QStringLiteral("The data base is not open.");
    return r;
}

}  // namespace

Transaction::Transaction(const Database& db, Purpose purpose) : m_db(db), m_purpose(purpose)
{
    if (m_db.m_transaction) {
        m_outer = m_db.m_transaction;
        m_begun = m_outer->m_begun;
        m_active = m_begun.ok();
        return;
    }
    m_begun = runStatement(m_db, purpose == Purpose::Report ? dialect::beginReport(m_db.engine())
                                                            : dialect::beginWrite(m_db.engine()));
    m_active = m_begun.ok();
    if (m_active)
        m_db.m_transaction = this;
}

Transaction::~Transaction()
{
    if (m_outer) {
        if (m_active)
            m_outer->remember(StoreResult::engine(QStringLiteral("The work was left unfinished.")));
        return;
    }
    if (m_active)
        rollback();
}

StoreResult Transaction::firstFailure() const
{
    return m_outer ? m_outer->firstFailure() : m_first;
}

void Transaction::remember(const StoreResult& failure)
{
    if (m_outer) {
        m_outer->remember(failure);
        return;
    }
    if (m_first.ok() && !failure.ok())
        m_first = failure;
}

void Transaction::rollback()
{
    runStatement(m_db, QStringLiteral("ROLLBACK"));
    m_active = false;
    if (m_db.m_transaction == this)
        m_db.m_transaction = nullptr;
}

StoreResult Transaction::commit()
{
    if (!m_active)
        return m_begun.ok() ? StoreResult::engine(QStringLiteral("The transaction has ended."))
                            : m_begun;
    if (m_outer) {
        m_active = false;
        return m_outer->firstFailure();
    }
    if (!m_first.ok()) {
        rollback();
        return m_first;
    }
    // The server ends a unit that met a failure with COMMIT as if it were
    // ROLLBACK, and says nothing: a unit is committed only when a last
    // statement shows it sound.
    if (m_db.engine() == Engine::PostgreSQL && m_purpose == Purpose::Save) {
        if (const StoreResult sound = runStatement(m_db, QStringLiteral("SELECT 1")); !sound.ok()) {
            rollback();
            return sound;
        }
    }
    StoreResult r = runStatement(m_db, QStringLiteral("COMMIT"));
    if (!r.ok()) {
        if (r.lost()) {
            // The server may have committed before the answer was lost:
            // nobody can tell from here whether the work is stored.
            m_active = false;
            m_db.m_transaction = nullptr;
            r.engineCode = StoreResult::kUnknownCode;
            r.message = QStringLiteral("The connection to the server was lost while the change "
                                       "was being stored; it is not known whether it was stored.\n%1")
                            .arg(r.message);
            return r;
        }
        rollback();
        return r;
    }
    m_active = false;
    m_db.m_transaction = nullptr;
    return r;
}

namespace {

StoreResult saveOnce(Database& db, const std::function<StoreResult()>& work)
{
    Transaction tx(db);
    if (!tx.begun().ok())
        return tx.begun();
    const StoreResult done = work();
    const StoreResult first = tx.firstFailure();
    if (!first.ok())
        return first;  // the cause; the transaction rolls back as it ends
    if (!done.ok())
        return done;
    return tx.commit();
}

// One try of the work, from the record sets as they were read: what a
// failed try wrote into them (new rows, values as stored) goes with it.
StoreResult attempt(Database& db, const std::function<StoreResult()>& work,
                    const QList<RecordSet*>& records)
{
    QList<RecordSet> asRead;
    asRead.reserve(records.size());
    for (const RecordSet* rs : records)
        asRead << *rs;
    const StoreResult r = saveOnce(db, work);
    if (!r.ok())
        for (qsizetype i = 0; i < records.size(); ++i)
            *records.at(i) = asRead.at(i);
    return r;
}

std::atomic<int> conflictRetries{0};

std::pair<int, int>& reconnectTries()
{
    static std::pair<int, int> tries{kReconnectTries, 250};
    return tries;
}

}  // namespace

int conflictsRunAgain()
{
    return conflictRetries.load();
}

void setSaveReconnectTries(int tries, int pauseMs)
{
    reconnectTries() = {qMax(0, tries), qMax(0, pauseMs)};
}

StoreResult runSave(Database& db, const std::function<StoreResult()>& work,
                    const QList<RecordSet*>& records)
{
    if (db.inTransaction())
        return saveOnce(db, work);
    // The first save of a day copies the file first, as it was before it.
    db.takeDailyCopy();
    StoreResult r = attempt(db, work, records);
    // The server refuses one of two saves that waited for each other's rows
    // (a deadlock) or, at a stricter level, read what the other wrote; run
    // again, this save meets the other's work and its checks decide anew.
    for (int again = 0; r.conflict() && again < kConflictRetries; ++again) {
        ++conflictRetries;
        // A moment's wait, longer each time and not the same for everyone,
        // so that the two saves do not meet again at once.
        QThread::msleep(QRandomGenerator::global()->bounded(2, 12) * (again + 1));
        r = attempt(db, work, records);
    }
    if (r.readOnly()) {
        // A connection opened while the file was read-only stays read-only;
        // a fresh one sees the file as it is now.
        if (!db.reopen().ok())
            return r;
        return attempt(db, work, records);
    }
    if (!r.lost())
        return r;  // an unknown outcome among them: never run blindly again
    // The connection went before the work was committed, so the server
    // undid it: once a new connection serves, the whole work runs again.
    // A few short tries; after them the user is told, his entry kept, and
    // the program goes on trying by itself.
    const auto [tries, pauseMs] = reconnectTries();
    for (int i = 0; i < tries; ++i) {
        if (i > 0)
            QThread::msleep(pauseMs * i);
        if (db.reconnect().ok())
            return attempt(db, work, records);
    }
    return r;
}

}  // namespace velmora::store
