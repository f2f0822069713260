#pragma once

#include <QList>

#include "reports/ReportDefinition.h"
#include "reports/ReportTable.h"

namespace velmora::reports {

// The twelve batting, pitching and fielding reports: a team's season by
// player and by game, a player's season game by game and one game player
// by player, each summed in blocks with a statistics line per block and the
// grand totals.
QList<ReportDefinition> statisticsReports();

// The table of a player's season by game ("Player Season by Game" of
// batting, pitching or fielding, by its form name) of every player of the
// team who has rows, each as the report's table for him: one query for the
// team, read player by player through the report's own block routine.
// Players by roster key; nothing for another form or a failing query.
QList<QPair<QString, ReportTable>> playerSeasonTables(const QString& formName, const store::Database& db,
                                                    const QString& league, const QString& team);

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

// The leagues whose teams have lines in the table, by name.
store::reportStatements::Builder statisticsLeaguesSql(store::reportStatements::Lines lines);

// The league's game length in innings; 0 for a league that is not there.
int leagueInnings(const store::Database& db, const QString& league);

// The player's roster name (first name, initial, last name), or his roster
// key when he has no roster row under the league and team.
QString rosterNameFor(const store::Database& db, const QString& league, const QString& team,
                      const QString& player);

}  // namespace velmora::reports
