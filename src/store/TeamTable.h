#pragma once

#include <QString>

#include "store/ListQuery.h"
#include "store/RecordSet.h"
#include "store/StatementCatalogue.h"
#include "store/StoreResult.h"

namespace velmora::store {

class Database;

// The SQL of tbTeam, and of the other teams' schedule rows that name a team
// as their opponent: the relationships do not carry a team's name into them,
// so renaming and deleting a team rewrites and removes them here. Names are
// listed in alphabetical order without regard to letter case.
class TeamTable {
public:
    static const QString kTable;

    // The teams of a league (Team, Roster and Schedule screens).
    static ListQuery ofLeague(const QString& league);
    // The league's teams other than `team`: the opponents the Schedule
    // screen offers.
    static ListQuery opponentsOf(const QString& league, const QString& team);
    // The league's teams that have a scheduled game (Results screen).
    static ListQuery withScheduledGames(const QString& league);
    // The league's teams that have roster players and a scheduled game,
    // played or not (Batting, Pitching and Fielding screens).
    static ListQuery withPlayersAndGames(const QString& league);

    // Whether `team` is a team of the league (the Schedule screen writes a
    // mirror row only for such an opponent).
    static bool isTeamOfLeague(const Database& db, const QString& league, const QString& team);
    // The statements of the team's own reads and writes (its lists aside),
    // as the engine runs them.
    static QList<CataloguedStatement> statements(Engine engine);
    // The name of the league's team that `name` stands for, as the team is
    // stored: names are one name whatever their letter case, so "bears"
    // stands for the Bears. `name` itself when no team of the league has
    // that name (an outside opponent), or when the read fails (the failure
    // goes to Database::failed()).
    static QString storedName(const Database& db, const QString& league, const QString& name);

    // The team's row, editable; no row when there is none.
    static RecordSet load(const Database& db, const QString& league, const QString& team);
    static RecordSet newRecord(const Database& db);
    // Refuses a name equal to another team's of the league apart from letter
    // case (see refuseNameVariant); loadedName is null for a new team.
    static StoreResult refuseNameVariant(const Database& db, const QString& league,
                                         const QString& team, const QString& loadedName = QString());

    // The other teams' rows of games against `oldName` in the league take
    // the new name: Opponent, and the name behind the date-and-time prefix
    // of their game text (their statistics rows follow the game text through
    // the relationships). Rows that already hold the new name keep their
    // values. Run inside the caller's unit of work (runSave); the first
    // failing read or write is returned and the rest is left to its rollback.
    static StoreResult renameInOpponentRows(const Database& db, const QString& league,
                                            const QString& oldName, const QString& newName);
    // Deletes the other teams' rows of games against `team` in the league,
    // with their statistics. Run inside the caller's unit of work; a failure
    // is returned.
    static StoreResult deleteOpponentRows(const Database& db, const QString& league,
                                          const QString& team);
};

}  // namespace velmora::store
