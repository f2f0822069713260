#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "store/Dialect.h"
#include "store/StoreResult.h"

namespace velmora::store {

class Database;

// Names of leagues, teams, fields and players are told apart without regard
// to letter case: "Tigers" and "tigers" are one team. New files hold a
// unique index for this beside each key; files made before have none, so
// every save asks here first.
//
// Refuses `name` (a Constraint result, as the engine would give for a
// duplicate key) when another row of `table` within the same scope holds a
// name equal to it apart from case. `scopeColumns` and `scope` name the
// rows the name must be unique among (a team's league, a player's league
// and team). For an update, `loadedName` is the name the record was loaded
// with: that row is the record itself, and an update that keeps the name
// exactly is not refused (a file made before may hold such pairs already).
// A null `loadedName` means a new record. A failing read refuses the name
// with the engine's failure.
StoreResult refuseNameVariant(const Database& db, const QString& table, const QString& nameColumn,
                              const QStringList& scopeColumns, const QVariantList& scope,
                              const QString& name, const QString& loadedName = QString());

// The read refuseNameVariant() makes: the name column of the table's rows
// within the scope (bound: the scope's values, in order).
QString nameCheckStatement(Engine engine, const QString& table, const QString& nameColumn,
                           const QStringList& scopeColumns);

}  // namespace velmora::store
