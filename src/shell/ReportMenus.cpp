/*
 * Holds the Reports menu structure: a fixed table of the eight top-level menus and a list of
 * entries that is replaced whole at start-up. The menu-building code reads both through the
 * accessor functions.
 */
#include "shell/ReportMenus.h"

#include "shell/Navigation.h"

namespace velmora::shell {

namespace {

QList<ReportMenuEntry>& registered()
{
    // A function-local static, so the list exists from its first use whatever the order in which
    // other files start up.
    static QList<ReportMenuEntry> entries;
    return entries;
}

struct TopMenu {
    const char* name;
    const char* caption;
    bool separatorBefore;
};

// In the order of ReportMenu.
const TopMenu kTopMenus[kReportMenuCount] = {
    {"mnuLeaguesx", "Leagues", false},     {"mnuTeamsx", "Teams", false},
    {"mnuFieldsx", "Fields", false},       {"mnuPlayersx", "Players", false},
    {"mnuSchedulesx", "Schedules", true},  {"mnuBattingx", "Batting", true},
    {"mnuPitchingx", "Pitching", true},    {"mnuFieldingx", "Fielding", true},
};

}  // namespace

void setReportMenuEntries(const QList<ReportMenuEntry>& entries)
{
    registered() = entries;
}

const QList<ReportMenuEntry>& reportMenuEntries()
{
    return registered();
}

QString reportMenuName(int menu)
{
    // An index outside 0 to kReportMenuCount − 1 gives an empty string rather than reading past
    // the table.
    return menu >= 0 && menu < kReportMenuCount ? QString::fromLatin1(kTopMenus[menu].name) : QString();
}

QString reportMenuCaption(int menu)
{
    return menu >= 0 && menu < kReportMenuCount ? QString::fromLatin1(kTopMenus[menu].caption)
                                                : QString();
}

bool separatorBeforeReportMenu(int menu)
{
    return menu >= 0 && menu < kReportMenuCount && kTopMenus[menu].separatorBefore;
}

}  // namespace velmora::shell
