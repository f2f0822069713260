/*
 * Turns a ListQuery into the statement its engine runs and runs it. text() appends ORDER BY only
 * when byName is set, and both entries() and hasRows() run that same text with the query's binds,
 * so they test the same rows.
 */
#include "store/ListQuery.h"

#include "store/Database.h"
#include "store/RecordSet.h"

namespace velmora::store {

QString ListQuery::text(Engine engine) const
{
    if (byName.isEmpty())
        return sql;
    return sql + QStringLiteral(" ORDER BY ") + dialect::byName(engine, byName);
}

QStringList ListQuery::entries(const Database& db) const
{
    RecordSet rs = RecordSet::snapshot(db, text(db.engine()), binds);
    QStringList out;
    out.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        out << rs.text(column);
    return out;
}

bool ListQuery::hasRows(const Database& db) const
{
    return db.hasRows(text(db.engine()), binds);
}

}  // namespace velmora::store
