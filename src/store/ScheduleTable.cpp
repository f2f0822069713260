#include "store/ScheduleTable.h"

#include "store/Database.h"
#include "store/GameText.h"

namespace velmora::store {

const QString ScheduleTable::kTable = QStringLiteral("tbSchedule");

namespace {

const QString kGame = QStringLiteral("Game");

// The date and time columns of a row, compared as the exact texts.
const QString kAtTime = QStringLiteral(
    "Year = ? AND Month = ? AND Day = ? AND Hour = ? AND Minute = ? AND AmPm = ?");

QVariantList timeBinds(const GameText& when)
{
    return {when.year(), when.month(), when.day(), when.hour(), when.minute(), when.ampm()};
}

}  // namespace

ListQuery ScheduleTable::gamesOfTeam(const QString& league, const QString& team)
{
    return {QStringLiteral("SELECT Game FROM tbSchedule WHERE League = ? AND Team = ? "
                           "ORDER BY Date, Time, Game"),
            kGame,
            {league, team}};
}

ListQuery ScheduleTable::playedGamesOfTeam(const QString& league, const QString& team)
{
    // Run counts are two-digit texts, so '00' compares as a number would.
    return {QStringLiteral("SELECT Game FROM tbSchedule WHERE League = ? AND Team = ? "
                           "AND (RunsFor > '00' OR RunsAgainst > '00') ORDER BY Date, Time, Game"),
            kGame,
            {league, team}};
}

RecordSet ScheduleTable::load(const Database& db, const QString& league, const QString& team,
                              const QString& game)
{
    return RecordSet::dynaset(db, kTable, QStringLiteral("WHERE League = ? AND Team = ? AND Game = ?"),
                              {league, team, game});
}

RecordSet ScheduleTable::loadMirror(const Database& db, const QString& league,
                                    const QString& opponent, const GameText& game,
                                    const QString& team)
{
    return load(db, league, opponent, game.withOpponent(team).text());
}

RecordSet ScheduleTable::newRecord(const Database& db)
{
    return RecordSet::newRow(db, kTable);
}

bool ScheduleTable::teamBusy(const Database& db, const QString& team, const GameText& when)
{
    return db.hasRows(QStringLiteral("SELECT 1 FROM tbSchedule WHERE Team = ? AND ") + kAtTime
                          + QStringLiteral(" LIMIT 1"),
                      QVariantList{team} + timeBinds(when));
}

bool ScheduleTable::fieldBusy(const Database& db, const QString& field, const GameText& when)
{
    return db.hasRows(QStringLiteral("SELECT 1 FROM tbSchedule WHERE Field = ? AND ") + kAtTime
                          + QStringLiteral(" LIMIT 1"),
                      QVariantList{field} + timeBinds(when));
}

}  // namespace velmora::store
