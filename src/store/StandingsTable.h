#pragma once

#include <QString>
#include <QVariantList>

#include "store/StatementCatalogue.h"
#include "store/StoreResult.h"

namespace velmora::store {

class Database;

// The SQL of tbStandings, the work table the standings report is read from.
// It holds one league's standings at a time.
class StandingsTable {
public:
    static const QString kTable;

    // Rewrites tbStandings with one row per team of the league that has
    // games: its wins and losses (a game counts when its runs differ; a tie
    // or a game not yet played, "00" to "00", counts for neither), its
    // percentage and its games behind the team with the best difference of
    // wins and losses (never measured from below 0). Every old row, of every
    // league, is deleted and the new ones added as one unit (on a server in
    // one statement); on any failure (the file is locked, a row is refused)
    // nothing changes and the engine's message is returned. On the file,
    // a table that already holds exactly those rows (the same standings
    // shown again) is left as it is.
    static StoreResult refill(const Database& db, const QString& league);

    // The statement that gives a report the table's rows: read is a SELECT
    // over the table named %1, with its own values readBinds. On a server
    // the table is emptied, filled and read in that one statement (one
    // trip there and back; fills is true); on the file it reads the table,
    // which refill() fills first.
    struct Read {
        QString sql;
        QVariantList binds;
        bool fills = false;
    };
    static Read readStatement(const Database& db, const QString& league, const QString& read,
                              const QVariantList& readBinds);

    // Every statement of the table as the engine runs it, with read as in
    // readStatement().
    static QList<CataloguedStatement> statements(Engine engine, const QString& read);
};

}  // namespace velmora::store
