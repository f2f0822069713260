#include "store/ListQuery.h"

#include "store/Database.h"
#include "store/RecordSet.h"

namespace velmora::store {

QStringList ListQuery::entries(const Database& db) const
{
    RecordSet rs = RecordSet::snapshot(db, sql, binds);
    QStringList out;
    out.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext())
        out << rs.text(column);
    return out;
}

bool ListQuery::hasRows(const Database& db) const
{
    return db.hasRows(sql, binds);
}

}  // namespace velmora::store
