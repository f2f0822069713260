#pragma once

#include <QString>
#include <QStringList>

namespace velmora::domain {

// The Fielding screen's rules that need no window: its figures, the
// positions a player can be recorded at, and the selections a save needs.
class FieldingRules {
public:
    // The figures cboStats(0) to cboStats(2).
    enum Figure { Assists, Putouts, Errors, kFigureCount };
    static constexpr int kFigureLast = 75;  // "00" .. "75"

    static const QStringList& columns();   // "ASSISTS", "PUTOUTS", "Errors"
    static const QStringList& captions();  // "Assists", "Putouts", "Errors"
    // The positions of cboPosition, in the order it offers them.
    static const QStringList& positions();

    // The five selections a fielding row is kept under, in the order they
    // are required.
    enum class Selection { None, League, Team, Game, Player, Position };
    struct Entry {
        QString league;
        QString team;
        QString game;
        QString player;
        QString position;
    };
    // The first selection that is empty after trimming blanks, in the order
    // league, team, game, player, position; None when all five are made.
    // The figures are not checked.
    static Selection firstMissing(const Entry& entry);
};

}  // namespace velmora::domain
