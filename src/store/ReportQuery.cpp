#include "store/ReportQuery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include "store/Counts.h"
#include "store/Database.h"
#include "store/PreparedStatements.h"

namespace velmora::store {

ReportQuery::ReportQuery(const Database& db, const QString& sql, const QVariantList& binds)
    : m_db(&db), m_query(preparedStatements::take(db, sql, !binds.isEmpty()))
{
    // The same report read again runs the statement prepared the first
    // time (see PreparedStatements.h).
    m_ok = db.run(*m_query, sql, binds);
    if (m_ok) {
        const QSqlRecord record = m_query->record();
        m_names.reserve(record.count());
        for (int i = 0; i < record.count(); ++i)
            m_names.append(record.fieldName(i));
    }
}

ReportQuery::~ReportQuery()
{
    // A query that failed, also halfway through its rows, is not kept.
    preparedStatements::giveBack(std::move(m_query), m_ok);
}

bool ReportQuery::next()
{
    if (!m_ok)
        return false;
    if (m_partition < 0)
        return advance();
    if (m_atNextGroup || m_exhausted || !m_partitionStarted)
        return false;
    if (m_giveCurrent) {
        m_giveCurrent = false;
        return true;
    }
    if (!advance()) {
        m_exhausted = true;
        return false;
    }
    if (m_query->value(m_partition).toString() != m_partitionValue) {
        m_atNextGroup = true;
        return false;
    }
    return true;
}

bool ReportQuery::advance()
{
    if (m_query->next())
        return true;
    // A read that failed halfway (a damaged page, a lost server) is not the
    // end of the rows: it fails as a query that could not run does.
    if (m_query->lastError().isValid()) {
        m_ok = false;
        const StoreResult r = m_db->outcome(m_query->lastError());
        m_db->failed(r);
    }
    return false;
}

void ReportQuery::setPartition(int column)
{
    m_partition = column;
}

bool ReportQuery::nextPartition()
{
    if (!m_ok || m_partition < 0 || m_exhausted)
        return false;
    if (!m_partitionStarted) {
        m_partitionStarted = true;
        if (!advance()) {
            m_exhausted = true;
            return false;
        }
    } else if (!m_atNextGroup) {
        // What is left of the current group is passed over.
        m_giveCurrent = false;
        for (;;) {
            if (!advance()) {
                m_exhausted = true;
                return false;
            }
            if (m_query->value(m_partition).toString() != m_partitionValue)
                break;
        }
    }
    m_partitionValue = m_query->value(m_partition).toString();
    m_atNextGroup = false;
    m_giveCurrent = true;
    return true;
}

int ReportQuery::column(QAnyStringView name) const
{
    auto same = [&](int i) {
        return QAnyStringView::compare(name, m_names.at(i), Qt::CaseInsensitive) == 0;
    };
    // A report reads the same few names on every row; the hint of an
    // earlier look-up is taken only when the name still matches.
    for (const Hint& h : std::as_const(m_hints))
        if (h.data == name.data() && h.size == name.size() && h.index >= 0 && same(h.index))
            return h.index;
    int found = -1;
    for (int i = 0; i < m_names.size() && found < 0; ++i)
        if (same(i))
            found = i;
    if (found >= 0 && m_hints.size() < 64)
        m_hints.append({name.data(), name.size(), found});
    return found;
}

QString ReportQuery::text(int column) const
{
    return column < 0 ? QString() : m_query->value(column).toString();
}

qint32 ReportQuery::integer(int column) const
{
    if (column < 0)
        return 0;
    return countValue(m_query->value(column));
}

double ReportQuery::real(int column) const
{
    return column < 0 ? 0.0 : m_query->value(column).toDouble();
}

}  // namespace velmora::store
