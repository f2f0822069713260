/*
 * Field rows of a league in tbFields: the list query, the editable row, a new row and the
 * case-variant name check all name the table through kTable. Each narrows to one league by its
 * League column.
 */
#include "store/FieldTable.h"

#include "store/NameCheck.h"

namespace velmora::store {

const QString FieldTable::kTable = QStringLiteral("tbFields");

ListQuery FieldTable::ofLeague(const QString& league)
{
    return {QStringLiteral("SELECT Field FROM tbFields WHERE League = ?"),
            QStringLiteral("Field"),
            {league},
            QStringLiteral("Field")};
}

// The row is keyed by league and field together, bound in the order of the two placeholders.
RecordSet FieldTable::load(const Database& db, const QString& league, const QString& field)
{
    return RecordSet::dynaset(db, kTable, QStringLiteral("WHERE League = ? AND Field = ?"),
                              {league, field});
}

RecordSet FieldTable::newRecord(const Database& db)
{
    return RecordSet::newRow(db, kTable);
}

StoreResult FieldTable::refuseNameVariant(const Database& db, const QString& league,
                                          const QString& field, const QString& loadedName)
{
    return store::refuseNameVariant(db, kTable, QStringLiteral("Field"), {QStringLiteral("League")},
                                    {league}, field, loadedName);
}

}  // namespace velmora::store
