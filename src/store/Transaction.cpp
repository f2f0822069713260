#include "store/Transaction.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "store/Database.h"

namespace velmora::store {

namespace {

StoreResult runStatement(const Database& db, const char* sql)
{
    QSqlQuery q(db.connection());
    if (q.exec(QString::fromLatin1(sql)))
        return StoreResult::success();
    StoreResult r = Database::classify(q.lastError());
    if (r.message.isEmpty())
        r.message = QStringLiteral("The data base is not open.");
    return r;
}

}  // namespace

Transaction::Transaction(const Database& db) : m_db(db)
{
    if (m_db.m_transaction) {
        m_outer = m_db.m_transaction;
        m_begun = m_outer->m_begun;
        m_active = m_begun.ok();
        return;
    }
    m_begun = runStatement(m_db, "BEGIN IMMEDIATE");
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
    runStatement(m_db, "ROLLBACK");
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
    const StoreResult r = runStatement(m_db, "COMMIT");
    if (!r.ok()) {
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

}  // namespace

StoreResult runSave(Database& db, const std::function<StoreResult()>& work)
{
    const StoreResult r = saveOnce(db, work);
    if (!r.readOnly() || db.inTransaction())
        return r;
    // A connection opened while the file was read-only stays read-only; a
    // fresh one sees the file as it is now.
    if (!db.reopen().ok())
        return r;
    return saveOnce(db, work);
}

}  // namespace velmora::store
