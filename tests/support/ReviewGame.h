#pragma once

#include <QString>

#include "support/TestDatabase.h"

namespace velmora::test {

// One game for the review windows. League East: the game of `team` against
// the Bears on 15 June 1997 (5 to 3), with batting, pitching and fielding
// rows of two players; another game of the team and the Bears' side of the
// same game, with figures that do not belong to the review.
//   batting:  innings 9 and 6, runs 3 + 1, RBI 2 + 4 (RBIs above runs)
//   pitching: 5 and 2/3 plus 3 and 2/3 innings, 29 batters, runs 3, a win
//             and a save
//   fielding: putouts 24 against the pitchers' 18 ground and fly outs,
//             no errors against 1 on by error
inline const QString kReviewGame = QStringLiteral("1997-Jun-15,07:30 PM,Bears");

inline void fillReviewGame(TestDatabase& d, const QString& team = QStringLiteral("Tigers"))
{
    d.exec("INSERT INTO tbLeague (League) VALUES ('East')");
    d.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', ?), ('East', 'Bears')", {team});
    d.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Park')");
    d.exec("INSERT INTO tbRoster (League, Team, Player) VALUES ('East', ?, 'Lee, Ann '), "
           "('East', ?, 'Cobb, Ty '), ('East', 'Bears', 'Ray, Bo ')",
           {team, team});
    d.exec("INSERT INTO tbSchedule (League, Team, Game, Opponent, Field, RunsFor, RunsAgainst) VALUES "
           "('East', ?, ?, 'Bears', 'Park', '05', '03'), "
           "('East', ?, '1997-Jun-16,07:30 PM,Bears', 'Bears', 'Park', '01', '00'), "
           "('East', 'Bears', '1997-Jun-15,07:30 PM,' || ?, ?, 'Park', '03', '05')",
           {team, kReviewGame, team, team, team});
    const QString game = kReviewGame;
    const QString other = QStringLiteral("1997-Jun-16,07:30 PM,Bears");
    const QString mirror = QStringLiteral("1997-Jun-15,07:30 PM,") + team;
    const QString bat =
        QStringLiteral("INSERT INTO tbBatting (League, Team, Game, Player, Innings, AB, B1, HR, GO, K, Runs, RBI) "
                       "VALUES ('East', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    d.exec(bat, {team, game, "Lee, Ann ", "09", "04", "02", "01", "01", "00", "03", "02"});
    d.exec(bat, {team, game, "Cobb, Ty ", "06", "03", "01", "00", "01", "01", "01", "04"});
    d.exec(bat, {team, other, "Lee, Ann ", "12", "05", "05", "05", "00", "00", "09", "09"});
    d.exec(bat, {"Bears", mirror, "Ray, Bo ", "09", "04", "04", "00", "00", "00", "03", "03"});
    const QString pit =
        QStringLiteral("INSERT INTO tbPitching (League, Team, Game, Player, Innings, Thirds, BATTERS, "
                       "GO, FO, SO, OBE, B1, Runs, ER, Win, Loss, Save) "
                       "VALUES ('East', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    d.exec(pit, {team, game, "Lee, Ann ", "05", "02", "17", "06", "05", "05", "01", "00", "02", "02", 1, 0, 0});
    d.exec(pit, {team, game, "Cobb, Ty ", "03", "02", "12", "04", "03", "04", "00", "01", "01", "01", 0, 0, 1});
    d.exec(pit, {team, other, "Cobb, Ty ", "09", "00", "40", "00", "00", "00", "00", "00", "00", "00", 0, 1, 0});
    const QString fld =
        QStringLiteral("INSERT INTO tbFielding (League, Team, Game, Player, Position, PUTOUTS, ASSISTS, Errors) "
                       "VALUES ('East', ?, ?, ?, ?, ?, ?, ?)");
    d.exec(fld, {team, game, "Lee, Ann ", "Pitcher", "01", "02", "00"});
    d.exec(fld, {team, game, "Lee, Ann ", "Shortstop", "05", "04", "00"});
    d.exec(fld, {team, game, "Cobb, Ty ", "Catcher", "18", "01", "00"});
    d.exec(fld, {team, other, "Cobb, Ty ", "Catcher", "27", "00", "05"});
}

}  // namespace velmora::test
