/*
 * Builds the roster table's SQL: a team's player list, one player's editable row, a blank new row,
 * and the check that refuses a player name differing from another only in letter case, scoped by
 * league and team.
 */
#include "store/RosterTable.h"

#include "store/NameCheck.h"

namespace velmora::store {

const QString RosterTable::kTable = QStringLiteral("tbRoster");

ListQuery RosterTable::ofTeam(const QString& league, const QString& team)
{
    // The binds fill the question marks in order, league then team, and the SQL has no ORDER BY
    // clause of its own.
    return {QStringLiteral("SELECT Player FROM tbRoster WHERE League = ? AND Team = ?"),
            QStringLiteral("Player"),
            {league, team},
            QStringLiteral("Player")};
}

RecordSet RosterTable::load(const Database& db, const QString& league, const QString& team,
                            const QString& player)
{
    return RecordSet::dynaset(db, kTable, QStringLiteral("WHERE League = ? AND Team = ? AND Player = ?"),
                              {league, team, player});
}

RecordSet RosterTable::newRecord(const Database& db)
{
    return RecordSet::newRow(db, kTable);
}

StoreResult RosterTable::refuseNameVariant(const Database& db, const QString& league,
                                           const QString& team, const QString& player,
                                           const QString& loadedName)
{
    // League and team are the scope columns, so the same name on another team's roster is not
    // refused.
    return store::refuseNameVariant(db, kTable, QStringLiteral("Player"),
                                    {QStringLiteral("League"), QStringLiteral("Team")}, {league, team},
                                    player, loadedName);
}

}  // namespace velmora::store
