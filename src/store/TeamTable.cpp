/*
 * Builds the SQL for the team table and for the schedule rows of other teams that name a team as
 * their Opponent. The list methods only return a ListQuery (a statement, the Team column and the
 * bound values) for a screen to run. The other methods run their statement at once on the Database
 * they are given. renameInOpponentRows edits schedule rows one by one through an editable record
 * set, and deleteOpponentRows removes them with a single statement; both rely on the caller's
 * transaction. statements() names the fixed statements so that the catalogue shows the same text
 * the methods run.
 */
#include "store/TeamTable.h"

#include "store/Database.h"
#include "store/GameText.h"
#include "store/NameCheck.h"

namespace velmora::store {

const QString TeamTable::kTable = QStringLiteral("tbTeam");

namespace {
const QString kTeam = QStringLiteral("Team");
const QString kSchedule = QStringLiteral("tbSchedule");
// Matches the name exactly as bound, with no lower(), unlike kStoredName.
const QString kIsTeamOfLeague = QStringLiteral("SELECT 1 FROM tbTeam WHERE League = ? AND Team = ?");
// The exact name first, should an older file hold names that differ only
// in letter case.
const QString kStoredName = QStringLiteral(
    "SELECT Team FROM tbTeam WHERE League = ? AND lower(Team) = lower(?) "
    "ORDER BY Team = ? DESC, Team LIMIT 1");
// A WHERE clause rather than a whole statement: RecordSet::dynaset builds the statement around it
// from the table name, which is why statements() asks RecordSet::dynasetStatement for the engine's
// text.
const QString kOpponentRows = QStringLiteral("WHERE League = ? AND Opponent = ? ORDER BY Team");
const QString kDeleteOpponentRows =
    QStringLiteral("DELETE FROM tbSchedule WHERE League = ? AND Opponent = ?");
}  // namespace

ListQuery TeamTable::ofLeague(const QString& league)
{
    return {QStringLiteral("SELECT Team FROM tbTeam WHERE League = ?"), kTeam, {league}, kTeam};
}

ListQuery TeamTable::opponentsOf(const QString& league, const QString& team)
{
    // The `<>` compares against the name exactly as given, so only the row stored under that exact
    // spelling is left out.
    return {QStringLiteral("SELECT Team FROM tbTeam WHERE League = ? AND Team <> ?"),
            kTeam,
            {league, team},
            kTeam};
}

ListQuery TeamTable::withScheduledGames(const QString& league)
{
    // The subquery is tied to the outer row by both League and Team, so games of a same-named team
    // in another league do not count.
    return {QStringLiteral("SELECT Team FROM tbTeam WHERE League = ? AND EXISTS "
                           "(SELECT 1 FROM tbSchedule WHERE tbSchedule.League = tbTeam.League "
                           "AND tbSchedule.Team = tbTeam.Team)"),
            kTeam,
            {league},
            kTeam};
}

ListQuery TeamTable::withPlayersAndGames(const QString& league)
{
    // Both EXISTS must hold: a team with roster players but no schedule row, or the reverse, is
    // left out.
    return {QStringLiteral("SELECT Team FROM tbTeam WHERE League = ? "
                           "AND EXISTS (SELECT 1 FROM tbRoster WHERE tbRoster.League = tbTeam.League "
                           "AND tbRoster.Team = tbTeam.Team) "
                           "AND EXISTS (SELECT 1 FROM tbSchedule WHERE tbSchedule.League = tbTeam.League "
                           "AND tbSchedule.Team = tbTeam.Team)"),
            kTeam,
            {league},
            kTeam};
}

bool TeamTable::isTeamOfLeague(const Database& db, const QString& league, const QString& team)
{
    return db.hasRows(kIsTeamOfLeague, {league, team});
}

QString TeamTable::storedName(const Database& db, const QString& league, const QString& name)
{
    // The name is bound twice: once for the case-blind match and once for the ORDER BY, where
    // `Team = ?` is 1 for the exact spelling and sorts it first. With "Bears" and "bears" both
    // stored, "bears" returns "bears".
    const RecordSet rows = RecordSet::snapshot(db, kStoredName, {league, name, name});
    // An empty result gives back the caller's own text unchanged.
    return rows.eof() ? name : rows.text(kTeam);
}

RecordSet TeamTable::load(const Database& db, const QString& league, const QString& team)
{
    return RecordSet::dynaset(db, kTable, QStringLiteral("WHERE League = ? AND Team = ?"),
                              {league, team});
}

RecordSet TeamTable::newRecord(const Database& db)
{
    return RecordSet::newRow(db, kTable);
}

StoreResult TeamTable::refuseNameVariant(const Database& db, const QString& league,
                                         const QString& team, const QString& loadedName)
{
    // League is the only column that scopes the name check, so a variant is refused only among the
    // teams of the same league.
    return store::refuseNameVariant(db, kTable, kTeam, {QStringLiteral("League")}, {league}, team,
                                    loadedName);
}

StoreResult TeamTable::renameInOpponentRows(const Database& db, const QString& league,
                                            const QString& oldName, const QString& newName)
{
    RecordSet rows = RecordSet::dynaset(db, kSchedule, kOpponentRows, {league, oldName});
    // A failed read is returned before the loop, so no row is touched.
    if (!rows.status().ok())
        return rows.status();
    for (; !rows.eof(); rows.moveNext()) {
        rows.edit();
        // GameText rewrites only the opponent part of the stored game text; Opponent is then set
        // to match it, so both columns carry the new name.
        const GameText game(rows.text(QStringLiteral("Game")));
        rows.setValue(QStringLiteral("Game"), game.withOpponent(newName).text());
        rows.setValue(QStringLiteral("Opponent"), newName);
        if (const StoreResult r = rows.update(); !r.ok())
            return r;
    }
    return StoreResult::success();
}

StoreResult TeamTable::deleteOpponentRows(const Database& db, const QString& league,
                                          const QString& team)
{
    return db.exec(kDeleteOpponentRows, {league, team});
}

QList<CataloguedStatement> TeamTable::statements(Engine engine)
{
    // Each entry is the same constant the methods run, except for the opponent rows, whose text
    // depends on the engine.
    return {{QStringLiteral("team of a league"), kIsTeamOfLeague},
            {QStringLiteral("stored team name"), kStoredName},
            {QStringLiteral("opponent rows"), RecordSet::dynasetStatement(engine, kSchedule, kOpponentRows)},
            {QStringLiteral("opponent rows deleted"), kDeleteOpponentRows}};
}

}  // namespace velmora::store
