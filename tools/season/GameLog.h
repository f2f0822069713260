#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTime>

#include "store/StoreResult.h"

namespace velmora::store {
class Database;
}

namespace velmora::tools {

// The folder of the 1997 major-league season: the one the environment
// variable VELMORA_MLB1997 names, else tests/data/mlb1997 of the checkout
// this was built from.
QString seasonDataFolder();

// One text line of comma-separated values, with fields in double quotes
// that may hold commas and doubled quotes.
QStringList splitCsvLine(const QString& line);

// The name a league of the game log gets: "American League" for AL,
// "National League" for NL, any other code as it is.
QString leagueName(const QString& code);

// A field's name from a park's name in the park codes: the name it had
// last (before the first ";"), the characters a name box refuses ("'",
// "-", "~") as blanks, runs of blanks as one, cut to size characters and
// trimmed.
QString fieldName(const QString& parkName, int size);

// When a game starts: 1:05 PM for a day game, 7:05 PM for a night game;
// the later games of a double-header (game number 2, 3, or "B") three
// hours later for each number, so the games of one day never share a time.
// (The third game of a night triple-header would pass midnight; the logs
// of 1997 have no triple-header.)
QTime gameStart(bool night, const QString& gameNumber);

// The clubs' names in a season's team table (the databank's Teams.csv:
// columns teamIDretro and name), by their game log code. Empty, with the
// reason in error, when the file cannot be read or lacks those columns.
QHash<QString, QString> readTeamNames(const QString& teamsPath, QString* error = nullptr);

// The outs in play of every team's batting in a season's team game lines
// (retrosplits' teams file: its play-by-play lines of the regular season),
// split as the opposing pitchers recorded them: ground outs and fly outs,
// by outsInPlayKey. Empty, with the reason in error, when the file cannot
// be read or lacks its columns.
QHash<QString, QPair<int, int>> readOutsInPlay(const QString& splitsPath,
                                               QString* error = nullptr);
// A game's home team code, its date "yyyymmdd" and number, and the code of
// the batting team, joined as readOutsInPlay keys its figures.
QString outsInPlayKey(const QString& home, const QString& date, const QString& number,
                      const QString& batting);

// How a game log is loaded.
struct GameLogOptions {
    // A team's name by its code in the log; a code missing here is its
    // own name.
    QHash<QString, QString> teamNames;
    // Whether each team's batting, pitching and fielding of every game is
    // entered too, under players named after the team (teamPlayerName).
    bool teamLines = false;
    // The game logs count a team's outs in play but not what kind they
    // were; a game found here (readOutsInPlay) has them split as recorded,
    // any other game shares them evenly, the ground outs the larger half.
    QHash<QString, QPair<int, int>> outsInPlay;
};

// What a loaded game log holds.
struct LoadedGameLog {
    int games = 0;   // lines of the log
    int records = 0; // tbSchedule rows written
    QStringList leagues;
    int players = 0;  // tbRoster rows written (team lines only)
    int batting = 0;  // tbBatting rows written
    int pitching = 0; // tbPitching rows written
    int fielding = 0; // tbFielding rows written
};

// The roster entry a team's own game lines are entered under: the team's
// name as the last name, "Team" as the first, the number (1, 2, ...) as
// the initial. A batting line holds at most 15 of any count (the Batting
// screen's lists), so a team's batting of a game is shared over as many
// entries as that takes (mostly three), dealt out as a batting order deals
// the times up, the remainders going round from game to game: every
// entry's line is one the Batting screen takes, and no entry gets more
// than its share. The pitching line is the first entry's; in a saved game
// the second entry closes it with the save (the outs he recorded), so
// each line has one decision. The fielding line is the first entry's.
struct TeamPlayer {
    QString lastName;
    QString firstName;
    QString initial;
    QString player;  // the composed name, as the Roster screen forms it
};
TeamPlayer teamPlayerName(const QString& teamName, int number);

// Loads a season's game log (Retrosheet's layout: one game a line, date
// "yyyymmdd", game number, visitors and their league, home team and its
// league, the two scores, day or night, park code, then each team's
// batting, pitching and fielding of the game) into db, in one transaction
// through the store's row writers. Each league of the log becomes a
// league (leagueName), each team code a team of its league, each park
// where a league's team played a field of that league (fieldName, city
// and state from the park codes). A game between two teams of one league
// is held as the pair of records the Schedule screen writes, with the
// score as the Results screen writes it; a game between teams of two
// leagues as each team's record against an outside opponent, one row in
// each league. With options.teamLines each team's line of each game goes
// in as well (see teamPlayerName). Nothing is written when a line cannot
// be read, a park is not in the park codes, a score does not fit two
// digits or a row is refused; the message then says which line or what
// the engine said.
store::StoreResult loadGameLog(const store::Database& db, const QString& gameLogPath,
                               const QString& parkCodesPath, LoadedGameLog* loaded = nullptr,
                               const GameLogOptions& options = {});

}  // namespace velmora::tools
