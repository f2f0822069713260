#pragma once

#include <QString>
#include <QStringList>
#include <QTime>

#include "store/StoreResult.h"

namespace velmora::store {
class Database;
}

namespace velmora::test {

// The folder of the 1997 major-league season that travels with the tests
// (tests/data/mlb1997 of the checkout); the environment variable
// VELMORA_MLB1997 names another.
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

// What a loaded game log holds.
struct LoadedGameLog {
    int games = 0;   // lines of the log
    int records = 0; // tbSchedule rows written
    QStringList leagues;
};

// Loads a season's game log (Retrosheet's layout: one game a line, date
// "yyyymmdd", game number, visitors and their league, home team and its
// league, the two scores, day or night, park code) into db, in one
// transaction with prepared inserts. Each league of the log becomes a
// league (leagueName), each team code a team of its league, each park
// where a league's team played a field of that league (fieldName, city
// and state from the park codes). A game between two teams of one league
// is held as the pair of records the Schedule screen writes, with the
// score as the Results screen writes it; a game between teams of two
// leagues as each team's record against an outside opponent, one row in
// each league. Nothing is written when a line cannot be read, a park is
// not in the park codes, a score does not fit two digits or a row is
// refused; the message then says which line or what the engine said.
store::StoreResult loadGameLog(const store::Database& db, const QString& gameLogPath,
                               const QString& parkCodesPath, LoadedGameLog* loaded = nullptr);

}  // namespace velmora::test
