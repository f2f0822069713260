/*
 * Runs a report's query through the database once, at construction, and reads its rows forward
 * only; each column's index is found in the record on first use and cached by the address of its
 * name.
 */
#include "reports/ReportQuery.h"

#include <QSqlRecord>

#include "store/Database.h"

namespace velmora::reports {

ReportQuery::ReportQuery(const store::Database& db, const QString& sql, const QVariantList& binds)
    : m_query(db.connection())
{
    m_query.setForwardOnly(true);
    m_ok = db.run(m_query, sql, binds);
}

bool ReportQuery::next()
{
    return m_ok && m_query.next();
}

int ReportQuery::columnIndex(const char* column)
{
    // Compares pointers, not text, so the same name at another address is looked up and cached
    // again.
    for (const auto& [name, index] : std::as_const(m_columns))
        if (name == column)
            return index;
    // A missing column gives -1, which is cached too, so text() returns empty for it.
    const int index = m_query.record().indexOf(QLatin1String(column));
    m_columns.append({column, index});
    return index;
}

QString ReportQuery::text(const char* column)
{
    const int index = columnIndex(column);
    return index < 0 ? QString() : m_query.value(index).toString();
}

}  // namespace velmora::reports
