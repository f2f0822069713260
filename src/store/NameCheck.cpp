#include "store/NameCheck.h"

#include "store/Database.h"
#include "store/RecordSet.h"

namespace velmora::store {

QString nameCheckStatement(Engine engine, const QString& table, const QString& nameColumn,
                           const QStringList& scopeColumns)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(dialect::quoted(engine, nameColumn), table);
    QStringList where;
    for (const QString& c : scopeColumns)
        where << dialect::quoted(engine, c) + QStringLiteral(" = ?");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
    return sql;
}

StoreResult refuseNameVariant(const Database& db, const QString& table, const QString& nameColumn,
                              const QStringList& scopeColumns, const QVariantList& scope,
                              const QString& name, const QString& loadedName)
{
    const bool updating = !loadedName.isNull();
    if (updating && name == loadedName)
        return StoreResult::success();
    // Table and column names come from the program, never from the user.
    QString sql = nameCheckStatement(db.engine(), table, nameColumn, scopeColumns);
    // Letter case is folded here rather than by the engine, whose folding
    // knows only the letters A to Z.
    RecordSet rs = RecordSet::snapshot(db, sql, scope);
    if (!rs.status().ok())
        return rs.status();
    for (; !rs.eof(); rs.moveNext()) {
        const QString stored = rs.text(nameColumn);
        if (updating && stored == loadedName)
            continue;  // the record itself
        if (stored.compare(name, Qt::CaseInsensitive) == 0)
            return StoreResult::constraint(
                QStringLiteral("%1 \"%2\" already exists as \"%3\".").arg(nameColumn, name, stored));
    }
    return StoreResult::success();
}

}  // namespace velmora::store
