/*
 * Builds, once, the ordered list of Reports menu entries, each pairing a menu, an indexed item
 * name, a caption and a report form name. Fixed entries for leagues, teams, fields, players and
 * schedules come first. After them, a table of three statistics menus expands into five entries
 * each, using shared captions.
 */
#include "reports/ReportMenu.h"

#include "shell/Navigation.h"

namespace velmora::reports {

const QList<shell::ReportMenuEntry>& reportMenu()
{
    static const QList<shell::ReportMenuEntry> entries = [] {
        using shell::ReportMenuEntry;
        QList<ReportMenuEntry> m;
        // indexed("mnuSchedule", 2) gives "mnuSchedule(2)".
        auto indexed = [](const char* group, int i) {
            return QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(i);
        };
        // separatorBefore defaults to false; among the calls here, only the by-team players
        // summary sets it.
        auto add = [&](int menu, const QString& name, const char* caption, const char* form,
                       bool separatorBefore = false) {
            m << ReportMenuEntry{menu, name, QString::fromLatin1(caption), QString::fromLatin1(form),
                                 separatorBefore};
        };
        // This is the only entry added with an empty item name; every other entry gets an indexed
        // one.
        add(shell::kMenuLeagues, QString(), "Leagues", "frmRptLeagues");
        add(shell::kMenuTeams, indexed("mnuTeamStuff", 0), "Summary Report", "frmRptTeamsSum");
        add(shell::kMenuTeams, indexed("mnuTeamStuff", 1), "Detail Report", "frmRptTeams");
        add(shell::kMenuFields, indexed("mnuFieldStuff", 0), "Summary Report", "frmRptFieldsSum");
        add(shell::kMenuFields, indexed("mnuFieldStuff", 1), "Detail Report", "frmRptFields");
        add(shell::kMenuPlayers, indexed("mnuPlayersLeague", 0), "by League (Summary Report)",
            "frmRptRosterLeagueSum");
        add(shell::kMenuPlayers, indexed("mnuPlayersLeague", 1), "by League (Detail Report)",
            "frmRptRosterLeague");
        add(shell::kMenuPlayers, indexed("mnuPlayersTeam", 0), "by Team (Summary Report)",
            "frmRptRosterTeamSum", true);
        add(shell::kMenuPlayers, indexed("mnuPlayersTeam", 1), "by Team (Detail Report)",
            "frmRptRosterTeam");
        add(shell::kMenuSchedules, indexed("mnuSchedule", 0), "League", "frmRptScheduleLeague");
        add(shell::kMenuSchedules, indexed("mnuSchedule", 1), "Team", "frmRptScheduleTeam");
        add(shell::kMenuSchedules, indexed("mnuSchedule", 2), "League Standings",
            "frmRptStandingsLeague");
        add(shell::kMenuSchedules, indexed("mnuSchedule", 3), "Team Record", "frmRptTeamRecord");

        // The three statistics menus share their captions.
        const char* const captions[] = {"Team Season by Player", "Team Season by Game",
                                        "Player Season by Game", "Game by Player", "League Leaders"};
        // The forms are listed in caption order, so entry i pairs captions[i] with forms[i].
        struct StatMenu {
            int menu;
            const char* entries;
            const char* forms[5];
        };
        const StatMenu stats[] = {
            {shell::kMenuBatting, "mnuBatting",
             {"frmRptBatTeamSeasonPlayer", "frmRptBatTeamSeasonGame", "frmRptBatPlayerSeasonByGame",
              "frmRptBatGameByPlayer", "frmRptBatLeaders"}},
            {shell::kMenuPitching, "mnuPitching",
             {"frmRptPitTeamSeasonPlayer", "frmRptPitTeamSeasonGame", "frmRptPitPlayerSeasonByGame",
              "frmRptPitGameByPlayer", "frmRptPitLeaders"}},
            {shell::kMenuFielding, "mnuFielding",
             {"frmRptFieldingTeamSeasonPlayer", "frmRptFieldingTeamSeasonGame",
              "frmRptFieldingPlayerSeasonByGame", "frmRptFieldingGameByPlayer",
              "frmRptFieldingLeaders"}},
        };
        // Adds 3 menus of 5 entries, 15 in all, after the 13 fixed ones, for 28 entries. For
        // example, batting with i = 4 gives "mnuBatting(4)", "League Leaders" and
        // "frmRptBatLeaders".
        for (const StatMenu& s : stats)
            for (int i = 0; i < 5; ++i)
                add(s.menu, indexed(s.entries, i), captions[i], s.forms[i]);
        return m;
    }();
    return entries;
}

}  // namespace velmora::reports
