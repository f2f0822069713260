#pragma once

#include <QList>
#include <QString>

namespace velmora::shell {

// One entry of the Reports menu of every data-entry screen. The eight
// top-level menus belong to the navigation rules (ReportMenu in
// Navigation.h); the entries under them, with the report window each opens,
// come from the report catalog, which registers them at start-up.
struct ReportMenuEntry {
    int menu = 0;              // the top-level menu, a ReportMenu index
    QString name;              // objectName, "mnuTeamStuff(0)"; empty when the top-level
                               // entry itself opens the report ("Leagues")
    QString caption;           // "Summary Report"
    QString formName;          // the report window, "frmRptTeamsSum"
    bool separatorBefore = false;  // a separator above the entry within its menu
};

// The entries in menu order; they replace any registered before. Screens
// made afterwards build their menu from them.
void setReportMenuEntries(const QList<ReportMenuEntry>& entries);
const QList<ReportMenuEntry>& reportMenuEntries();

// The top-level menus: objectName ("mnuTeamsx") and caption ("Teams") of a
// ReportMenu index, and whether a separator stands above it.
QString reportMenuName(int menu);
QString reportMenuCaption(int menu);
bool separatorBeforeReportMenu(int menu);

}  // namespace velmora::shell
