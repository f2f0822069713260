/*
 * Builds the reads of the three per-game figure tables, which differ only in the table name that
 * tableName() supplies. The player's row is filtered by one shared WHERE clause; the fielding row
 * adds Position after it. statements() rebuilds the game-lines and player-line reads from the same
 * text, so the catalogue matches what is run.
 */
#include "store/StatisticsTables.h"

namespace velmora::store {

namespace {
// Shared by load(), loadFielding() and statements(); the binds must come in the order league,
// team, game, player.
const QString kPlayerOfGame =
    QStringLiteral("WHERE League = ? AND Team = ? AND Game = ? AND Player = ?");

// The same text serves every engine, so statements() catalogues it as it is, without the engine.
QString linesOfGameStatement(StatisticsTable table)
{
    return QStringLiteral("SELECT * FROM %1 WHERE League = ? AND Team = ? AND Game = ? ORDER BY Player")
        .arg(StatisticsTables::tableName(table));
}
}

QString StatisticsTables::tableName(StatisticsTable table)
{
    switch (table) {
    case StatisticsTable::Batting: return QStringLiteral("tbBatting");
    case StatisticsTable::Pitching: return QStringLiteral("tbPitching");
    case StatisticsTable::Fielding: return QStringLiteral("tbFielding");
    }
    // Any value outside the three cases gives an empty table name.
    return {};
}

RecordSet StatisticsTables::load(const Database& db, StatisticsTable table, const QString& league,
                                 const QString& team, const QString& game, const QString& player)
{
    return RecordSet::dynaset(db, tableName(table), kPlayerOfGame, {league, team, game, player});
}

RecordSet StatisticsTables::loadFielding(const Database& db, const QString& league,
                                         const QString& team, const QString& game,
                                         const QString& player, const QString& position)
{
    // Position is appended to the shared clause, so it becomes the fifth bind, after the four of
    // the player's game.
    return RecordSet::dynaset(db, tableName(StatisticsTable::Fielding),
                              kPlayerOfGame + QStringLiteral(" AND Position = ?"),
                              {league, team, game, player, position});
}

RecordSet StatisticsTables::newRecord(const Database& db, StatisticsTable table)
{
    return RecordSet::newRow(db, tableName(table));
}

// Only builds the list query; the four values travel with it and are bound when the list is run.
ListQuery StatisticsTables::positionsOf(const QString& league, const QString& team,
                                        const QString& game, const QString& player)
{
    return {QStringLiteral("SELECT Position FROM tbFielding WHERE League = ? AND Team = ? AND Game = ? "
                           "AND Player = ? ORDER BY Position"),
            QStringLiteral("Position"),
            {league, team, game, player}};
}

RecordSet StatisticsTables::linesOfGame(const Database& db, StatisticsTable table,
                                        const QString& league, const QString& team,
                                        const QString& game)
{
    // Reads through snapshot(), whereas load() and loadFielding() read through dynaset().
    return RecordSet::snapshot(db, linesOfGameStatement(table), {league, team, game});
}

QList<CataloguedStatement> StatisticsTables::statements(Engine engine)
{
    QList<CataloguedStatement> out;
    // Two statements per table, six in all; the fielding position filter, newRecord() and
    // positionsOf() are not among them, the last being catalogued as a list.
    for (StatisticsTable t : {StatisticsTable::Batting, StatisticsTable::Pitching,
                              StatisticsTable::Fielding}) {
        out.append({QStringLiteral("lines of a game (%1)").arg(tableName(t)), linesOfGameStatement(t)});
        out.append({QStringLiteral("line of a player (%1)").arg(tableName(t)),
                    RecordSet::dynasetStatement(engine, tableName(t), kPlayerOfGame)});
    }
    return out;
}

}  // namespace velmora::store
