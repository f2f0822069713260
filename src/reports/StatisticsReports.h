#pragma once

#include <QList>

#include "reports/ReportDefinition.h"

namespace velmora::reports {

// The twelve batting, pitching and fielding reports: a team's season by
// player and by game, a player's season game by game and one game player
// by player, each summed in blocks with a statistics line per block and the
// grand totals.
QList<ReportDefinition> statisticsReports();

// Print layouts of the statistics reports (the leaders reports share them).
ReportDefinition::PrintLayout battingPrintLayout();
ReportDefinition::PrintLayout pitchingPrintLayout();
ReportDefinition::PrintLayout fieldingPrintLayout();

// What every statistics and leaders report shares: one column of 9090
// twips, four title rows, Close, the grid kept in view while it refills and
// the database reopened for every fill.
ReportDefinition statisticsLineReport(const QString& formName, const QColor& band);

// Band colours of the batting, pitching and fielding windows.
QColor battingBand();
QColor pitchingBand();
QColor fieldingBand();

// The leagues whose teams have rows in the table, by name.
QString statisticsLeaguesSql(const QString& table);

// The league's game length in innings; 0 for a league that is not there.
int leagueInnings(const store::Database& db, const QString& league);

// The player's roster name (first name, initial, last name), or his roster
// key when he has no roster row under the league and team.
QString rosterNameFor(const store::Database& db, const QString& league, const QString& team,
                      const QString& player);

}  // namespace velmora::reports
