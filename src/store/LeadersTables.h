#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include "store/Dialect.h"
#include "store/StoreResult.h"

namespace velmora::store {

class Database;

// The SQL of the leaders work tables (tbBatLeaders, tbPitLeaders,
// tbFieldingLeaders): one row per player of one league, his season summed
// from a table of game lines (tbBatting, tbPitching, tbFielding).
class LeadersTables {
public:
    // What one work table is refilled from.
    struct Refill {
        QString table;   // the work table, "tbBatLeaders"
        QString source;  // the table of game lines, "tbBatting"
        // The sums of a player's lines of one team: one select-list term
        // each (SUM(...)), in order. The player's sums over all his teams
        // are named after their place: c0, c1, ... (0 where a sum had no
        // value).
        QStringList sums;
        // The work table's columns after League, Player and Team, and the
        // expression of each one's value over c0, c1, ...; a ? there takes
        // the next of binds, in order.
        QStringList columns;
        QStringList values;
        QVariantList binds;
    };

    // Rewrites the work table with one row per player of the league: his
    // sums over every game and team of the league, the values made from
    // them, and the team of his latest game (of two teams with games at
    // the same latest time, the first by name). The engine computes every
    // row in one INSERT ... SELECT. The old rows are deleted and the new
    // ones added as one unit (on a server in one statement); on any
    // failure (the file is read-only or locked, a row is refused) nothing
    // changes and the engine's message is returned.
    static StoreResult refill(const Database& db, const Refill& refill, const QString& league);

    // The statement refill() runs on the engine, with the statement that
    // empties the table first when withDelete (the server's one
    // statement); its values are league, league, then binds.
    static QString fillStatement(Engine engine, const Refill& refill, bool withDelete);

    // The statement that gives a report the work table's rows: read is a
    // SELECT over the table named %1, with its own values readBinds. On a
    // server the table is emptied, filled and read in that one statement
    // (one trip there and back, as a plain query of the rows; fills is
    // true); on the file it reads the table, which refill() fills first.
    struct Read {
        QString sql;
        QVariantList binds;
        bool fills = false;
    };
    static Read readStatement(const Database& db, const Refill& refill, const QString& league,
                              const QString& read, const QVariantList& readBinds);
};

}  // namespace velmora::store
