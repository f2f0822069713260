#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>
#include <optional>

namespace velmora::store {
class Database;
}

namespace velmora::domain {

// The three game review windows: batting, pitching and fielding figures of
// one team's game.
enum class ReviewKind { Batting, Pitching, Fielding };

// One stored row of a statistics table, by column name as the table spells
// it ("AB", "Thirds", "Win"). A column the row lacks counts 0.
using ReviewLine = QVariantHash;

// The game's result as its schedule row stores it: two-digit texts.
struct GameResult {
    QString runsFor;
    QString runsAgainst;
    bool operator==(const GameResult&) const = default;
};

// The review rules that need no window: the totals of a game's stored
// figures with their captions and slots, and the problem lines of the rules
// the totals break, in the rules' order. None of these functions fails.
class ReviewRules {
public:
    // The window lists at most this many problems.
    static constexpr int kProblemLines = 5;

    // A total's caption beside its slot (the number of its value label).
    struct Caption {
        int slot;
        QString caption;
    };

    // The game's figures added up, slot by slot.
    struct Totals {
        ReviewKind kind = ReviewKind::Batting;
        QList<qint32> values;  // by slot number; all 0 without rows
        // Pitching: the thirds of an inning beyond the whole innings of slot
        // 0 (0, 1 or 2).
        qint32 thirds = 0;
        // Fielding: the pitchers' ground outs and fly outs, and their on by
        // errors, from the game's pitching rows (not shown).
        qint32 pitchersOuts = 0;
        qint32 pitchersOnByError = 0;

        qint32 at(int slot) const { return slot >= 0 && slot < values.size() ? values.at(slot) : 0; }
        // Pitching: the outs pitched, three to the inning.
        qint64 outs() const { return 3 * qint64(at(0)) + thirds; }
    };

    // What a review window shows for one game.
    struct Review {
        ReviewKind kind = ReviewKind::Batting;
        QString league;
        QString team;
        QString game;
        // Empty when the game has no schedule row.
        std::optional<GameResult> result;
        Totals totals;
        // Every rule the totals break, in the rules' order.
        QStringList problems;
        // The problems the window lists: the first kProblemLines.
        QStringList problemLines() const;
    };

    // "frmReviewBatting", "frmReviewPitching", "frmReviewFielding".
    static QString formName(ReviewKind kind);
    // "Review Game Batting Stats", ...
    static QString title(ReviewKind kind);
    // The totals in the order the window lists them.
    static const QList<Caption>& captions(ReviewKind kind);
    // The number of total slots: 18, 20 and 4.
    static int slotCount(ReviewKind kind);

    // Adds up the rows of the kind's table for one game; the fielding
    // review also reads the game's pitching rows. Innings: batting shows the
    // largest of any row; pitching sums whole innings and thirds apart and
    // carries every three thirds into an inning.
    static Totals sum(ReviewKind kind, const QList<ReviewLine>& lines,
                      const QList<ReviewLine>& pitchingLines = {});
    // The messages of the rules the totals break, in the rules' order,
    // all of them. Without a result (no schedule row) the rules that
    // compare with the result are skipped.
    static QStringList problems(const Totals& totals, const std::optional<GameResult>& result,
                                const QString& team);
    // The first kProblemLines of the problems.
    static QStringList problemLines(const QStringList& problems);

    // A total as the window shows it: the whole number without leading
    // zeros ("0", "12").
    static QString totalText(qint32 value);
    // The thirds beside the pitching innings: "1/3", "2/3", or empty for 0.
    static QString thirdsText(qint32 thirds);

    // The whole review of one game from its rows.
    static Review review(ReviewKind kind, const QString& league, const QString& team,
                         const QString& game, const std::optional<GameResult>& result,
                         const QList<ReviewLine>& lines, const QList<ReviewLine>& pitchingLines = {});
    // The whole review of one game as the file holds it: the team's
    // schedule row of the game, and its rows in the kind's table (fielding:
    // also in tbPitching). A game without a schedule row reviews without a
    // result. A failing read reaches the store's failure handler and counts
    // as no rows.
    static Review read(const store::Database& db, ReviewKind kind, const QString& league,
                       const QString& team, const QString& game);
};

}  // namespace velmora::domain
