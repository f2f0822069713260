#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>
#include <utility>

#include "support/ScreenFixture.h"

namespace velmora::test {

// The game the statistics screens' tests enter figures for: Western's
// Tigers beat the Lions 5 to 3 at 07:30 PM on 15 June 1997 (the game's two
// rows). The Tigers also have a game on 20 June without a result.
inline const QString kPlayedGame = QStringLiteral("1997-Jun-15,07:30 PM,Lions");
inline const QString kUnplayedGame = QStringLiteral("1997-Jun-20,01:05 PM,Lions");

// The counts of each statistics table, "00" in a seeded row unless given.
extern const QStringList kBattingCounts;
extern const QStringList kPitchingCounts;
extern const QStringList kFieldingCounts;

// Leagues Western and Eastern (Eastern has nothing); Western's Tigers and
// Lions with the two games above and field Park; the Tigers' players
// "Cobb, Ty ", "Lee, Ann " and "Ruth, George H", the Lions' "Cobb, Ty ".
void seedPlayedGame(TestDatabase& d);
// A game of a team with its result: the schedule row (and the opponent's
// mirror row when the opponent is a team of the league).
void seedGame(TestDatabase& d, const QString& league, const QString& team, const QString& game,
              const QString& runsFor, const QString& runsAgainst);
// One row of tbBatting, tbPitching or tbFielding for the Tigers' played
// game (or `game`): every count of `counts` "00" but those in `values`,
// which may also give other columns (Notes, Position, the flags).
void seedLine(TestDatabase& d, const QString& table, const QString& player, const QStringList& counts,
              const QList<std::pair<QString, QString>>& values, const QString& game = kPlayedGame);

// A statistics screen on the seeded game.
struct StatisticsFixture : ScreenFixture {
    StatisticsFixture() { seedPlayedGame(data); }

    // Opens the screen and chooses Western, the Tigers and the played game.
    void open(int index, const QString& game = kPlayedGame);
    QStringList items(const QString& comboName) const;
    // Drops number image imgNUM(number) of the screen onto a control as
    // the user would: the drag enters the control, then it is dropped.
    // Returns whether the control took the drop.
    bool dropNumber(int number, QWidget* target) const;
    // Presses Enter in a control.
    void enter(QWidget* w) const;
    QString shown(const QString& control) const;
    QString enabled(const QStringList& controls) const;
};

}  // namespace velmora::test
