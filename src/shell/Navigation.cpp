#include "shell/Navigation.h"

#include "shell/ModCommon.h"
#include "store/Database.h"

namespace velmora::shell {

namespace {
// Each test only asks whether a row exists, so the engine stops at the first.
bool any(const store::Database& db, const char* table)
{
    return db.hasRows(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(table)));
}
}  // namespace

NavigationState computeNavigation(const store::Database& db, int index)
{
    NavigationState s;

    const bool leagues = any(db, "tbLeague");
    s.entries[kTeams] = s.entries[kFields] = leagues;

    // Some league has a team.
    s.entries[kRosters] = db.hasRows(QStringLiteral(
        "SELECT 1 FROM tbLeague INNER JOIN tbTeam ON tbTeam.League = tbLeague.League LIMIT 1"));

    // Some league has both a team and a field.
    s.entries[kSchedules] = db.hasRows(QStringLiteral(
        "SELECT 1 FROM tbLeague INNER JOIN tbTeam ON tbTeam.League = tbLeague.League "
        "WHERE EXISTS (SELECT 1 FROM tbFields WHERE tbFields.League = tbLeague.League) LIMIT 1"));

    const bool games = any(db, "tbSchedule");
    s.entries[kResults] = games;

    // Some game has a result and its team has at least one player. Run
    // counts are two-digit texts, so '00' compares as a number would.
    const bool played = db.hasRows(QStringLiteral(
        "SELECT 1 FROM tbSchedule "
        "INNER JOIN tbTeam ON tbTeam.League = tbSchedule.League AND tbTeam.Team = tbSchedule.Team "
        "INNER JOIN tbLeague ON tbLeague.League = tbTeam.League "
        "WHERE (tbSchedule.RunsFor > '00' OR tbSchedule.RunsAgainst > '00') "
        "AND EXISTS (SELECT 1 FROM tbRoster WHERE tbRoster.League = tbSchedule.League "
        "AND tbRoster.Team = tbSchedule.Team) LIMIT 1"));
    s.entries[kBatting] = s.entries[kPitching] = s.entries[kFielding] = played;

    s.reportMenus[kMenuLeagues] = leagues;
    s.reportMenus[kMenuTeams] = any(db, "tbTeam");
    s.reportMenus[kMenuFields] = any(db, "tbFields");
    s.reportMenus[kMenuPlayers] = any(db, "tbRoster");
    s.reportMenus[kMenuSchedules] = games;
    s.reportMenus[kMenuBatting] = any(db, "tbBatting");
    s.reportMenus[kMenuPitching] = any(db, "tbPitching");
    s.reportMenus[kMenuFielding] = any(db, "tbFielding");

    s.entries[kLeagues] = true;
    if (index >= 0 && index < kScreenCount)
        s.entries[index] = false;
    return s;
}

}  // namespace velmora::shell
