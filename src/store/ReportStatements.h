#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "store/Dialect.h"

// The statements of the reports and of the tools that read a league as the
// reports do, each built for the engine it runs on. What varies from one
// report to another (the table of game lines, the shape of the rows, the
// column a ranking is by) is an argument here; the user's choices are
// never part of the text: they are bound to the ? placeholders, in the
// order each function names.
namespace velmora::store::reportStatements {

// A statement as the engine spells it; empty for a list of fixed entries.
using Builder = std::function<QString(Engine engine)>;

// ---- Directories -------------------------------------------------------------

// The leagues that have teams, fields or roster rows; every league.
// Names alphabetically without regard to letter case, as the selection
// lists show them.
QString leaguesWithTeams(Engine engine);
QString leaguesWithFields(Engine engine);
QString leaguesWithPlayers(Engine engine);
QString leagues(Engine engine);
// The teams of a league (bound: league) that have roster rows.
QString teamsOfLeagueWithPlayers(Engine engine);
// The records of a league's teams, fields or roster rows (bound: league),
// by name; a team's roster rows (bound: league, team).
QString teamsOfLeague(Engine engine);
QString fieldsOfLeague(Engine engine);
QString playersOfLeague(Engine engine);
QString playersOfTeam(Engine engine);

// ---- Schedules -----------------------------------------------------------------

// The leagues that have games; the teams of a league (bound: league) that
// have games of their own.
QString leaguesWithGames(Engine engine);
QString teamsOfLeagueWithGames(Engine engine);
// The games of a league (bound: league) or of one team (bound: league,
// team), by date, field and time.
QString scheduleOfLeague(Engine engine);
QString scheduleOfTeam(Engine engine);
// The standings of a league (bound: league) read from the work table named
// %1, the leader first.
QString standingsRows(Engine engine);

// ---- Statistics ----------------------------------------------------------------

// The three tables of game lines.
enum class Lines { Batting, Pitching, Fielding };
QString linesTable(Lines lines);

// The leagues whose teams have lines; the teams of a league (bound:
// league), the players of a team (bound: league, team) and the games of a
// team (bound: league, team) that have lines.
QString leaguesWithLines(Engine engine, Lines lines);
QString teamsWithLines(Engine engine, Lines lines);
QString playersWithLines(Engine engine, Lines lines);
QString gamesWithLines(Engine engine, Lines lines);

// The four ways a statistics report reads a team's lines.
enum class Shape {
    TeamSeasonPlayer,    // bound: league, team; by player
    TeamSeasonGame,      // bound: league, team; by game
    PlayerSeasonByGame,  // bound: league, team, player; by game
    GameByPlayer,        // bound: league, team, game; by player
};

// The lines of one report, each with its player's roster name (columns
// RosterFound, RosterFirstName, RosterInitial, RosterLastName) and, for
// pitching, its league's game length (LeagueInnings). With everyPlayer the
// lines of every player of a team (bound: league, team), player after
// player, each one's by game.
QString statisticsRows(Engine engine, Lines lines, Shape shape, bool everyPlayer = false);

// How one count of a line adds up over many lines.
enum class Sum {
    Value,   // the stored count
    Thrice,  // three times the stored count (whole innings as thirds)
    Flag,    // 1 for a line where it is set
    Rows,    // 1 for every line
};
struct SummedCount {
    QString column;
    Sum sum = Sum::Value;
};

// A team's season (bound: league, team) summed by the engine: one row per
// player (and position) or per game (shape TeamSeasonPlayer or
// TeamSeasonGame), in the report's order, each holding the sums under the
// names of the columns they come from (Value and Thrice both as the plain
// sum; Rows as Appearances), with the roster name columns of
// statisticsRows() by player, and for pitching LeagueInnings.
QString seasonSums(Engine engine, Lines lines, Shape shape, const QList<SummedCount>& counts);

// A league's game length (bound: league): column Innings.
QString leagueInnings(Engine engine);
// A player's roster name (bound: league, team, player): FirstName,
// Initial, LastName.
QString rosterName(Engine engine);

// ---- Leaders -----------------------------------------------------------------

// Each count's sum over a player's lines of one team, one select-list term
// each, in order (Thrice as three times the sum, Rows as COUNT(*)).
QStringList countSums(Engine engine, const QList<SummedCount>& counts);
// A value expression: a league's game length as a number (bound: league),
// 0 for a league without a row.
QString leagueInningsValue(Engine engine);
// A league's leaders (bound: league) from the work table named %1, ranked
// by the column, highest first, equal values by roster key, then by team,
// with the roster name columns of statisticsRows().
QString leadersRows(Engine engine, const QString& rankColumn);

// ---- Checks of a loaded league -----------------------------------------------

// The notes of one batting line (bound: league, team, game, player).
QString battingNotes(Engine engine);
// Every game record of a league (bound: league): Team, Opponent, Game,
// RunsFor, RunsAgainst.
QString gameResults(Engine engine);
// Every row of the standings work table: Team, Wins, Losses.
QString standingsTableRows(Engine engine);

}  // namespace velmora::store::reportStatements
