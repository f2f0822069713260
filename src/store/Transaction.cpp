#include "store/Transaction.h"

#include <QSqlDatabase>
#include <QSqlError>

#include "store/Database.h"

namespace velmora::store {

Transaction::Transaction(const Database& db) : m_db(db)
{
    QSqlDatabase c = m_db.connection();
    m_active = c.transaction();
    if (!m_active)
        m_begun = Database::classify(c.lastError());
}

Transaction::~Transaction()
{
    if (m_active)
        m_db.connection().rollback();
}

StoreResult Transaction::commit()
{
    if (!m_active)
        return m_begun.ok() ? StoreResult::engine(QStringLiteral("The transaction has ended."))
                            : m_begun;
    QSqlDatabase c = m_db.connection();
    if (!c.commit()) {
        StoreResult r = Database::classify(c.lastError());
        c.rollback();
        m_active = false;
        return r;
    }
    m_active = false;
    return StoreResult::success();
}

}  // namespace velmora::store
