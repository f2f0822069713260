#pragma once

#include <QDateTime>
#include <QString>

namespace velmora::test {

class TestDatabase;

// One game as the Schedule and Results screens store it, seen from the
// team's side.
struct ScheduledGame {
    QString team;
    QString opponent;
    QString field;
    QDateTime start;          // the game's date and time of day
    bool teamAtHome = true;
    int teamRuns = 0;         // 0 to 0: not played
    int opponentRuns = 0;
    QString notes;            // the team's record only
    QString notesII;          // the team's record only
};

// A game without notes.
ScheduledGame game(const QString& team, const QString& opponent, const QString& field,
                   const QDateTime& start, bool teamAtHome, int teamRuns = 0,
                   int opponentRuns = 0);

// The game text of a game: "1997-Jun-15,07:30 PM," and the opponent's name.
QString gameText(const QDateTime& start, const QString& opponent);

// Writes the team's record of the game and, when the opponent is a team of
// the same league, the mirror record: names, home and visitors and runs
// exchanged, its game text ending with the team's name, its notes empty.
// False (with a warning) when a row is refused.
bool scheduleGame(TestDatabase& t, const QString& league, const ScheduledGame& game);

}  // namespace velmora::test
