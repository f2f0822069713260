#pragma once

#include <QString>

#include "store/ListQuery.h"
#include "store/RecordSet.h"
#include "store/StoreResult.h"

namespace velmora::store {

class Database;

// The SQL of tbFields. Names are listed in alphabetical order without
// regard to letter case.
class FieldTable {
public:
    static const QString kTable;

    // The fields of a league (Field and Schedule screens).
    static ListQuery ofLeague(const QString& league);
    // The field's row, editable; no row when there is none.
    static RecordSet load(const Database& db, const QString& league, const QString& field);
    static RecordSet newRecord(const Database& db);
    // Refuses a name equal to another field's of the league apart from
    // letter case (see refuseNameVariant); loadedName is null for a new field.
    static StoreResult refuseNameVariant(const Database& db, const QString& league,
                                         const QString& field, const QString& loadedName = QString());
};

}  // namespace velmora::store
