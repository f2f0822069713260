#pragma once

#include <QString>
#include <QStringList>

#include "domain/StatisticsRules.h"

namespace velmora::domain {

// The Pitching screen's rules that need no window: its figures and
// decisions, innings pitched as whole innings and thirds, and the checks of
// a pitching line in the order they are made.
class PitchingRules {
public:
    // The figures cboStats(0) to cboStats(14), in this order.
    enum Figure { Batters, SO, GO, FO, BB, HBP, OBE, B1, B2, B3, HR, Runs, ER, Balks, WP, kFigureCount };
    // The decision buttons optDECISION(0) to optDECISION(4); None for a
    // stored row that holds none of them.
    enum class Decision { Win, Loss, Save, BlownSave, NoDecision, None };

    static constexpr int kInningsLast = 35;  // "00" .. "35"
    static constexpr int kThirdsLast = 2;    // "00" .. "02"
    static constexpr int kFigureLast = 75;   // "00" .. "75"

    // The column of each figure ("BATTERS" .. "WP") and its label's caption.
    static const QStringList& columns();
    static const QStringList& captions();
    // The decision buttons' columns ("Win" .. "ND") and captions ("Win" ..
    // "No Decision"), in button order.
    static const QStringList& decisionColumns();
    static const QStringList& decisionCaptions();

    static const QString kBattersMessage;
    static const QString kEarnedRunsMessage;
    static const QString kHomeRunsMessage;
    static const QString kCompleteGameMessage;

    // Innings pitched: whole innings and the outs of the next one (0 to 2).
    struct InningsPitched {
        int innings = 0;
        int thirds = 0;
        // Three outs to an inning.
        int outs() const { return 3 * innings + thirds; }
        // "1/3", "2/3", or empty for whole innings.
        QString thirdsText() const;
        bool operator==(const InningsPitched&) const = default;
    };
    // Whole innings and any number of thirds, the thirds' whole innings
    // carried: 8 innings and 4 thirds are 9 and 1/3.
    static InningsPitched inningsPitched(int innings, int thirds);
    // The sum of two pitchers' innings, thirds carried.
    static InningsPitched add(const InningsPitched& a, const InningsPitched& b);

    // The texts and choices of a pitching line.
    struct Line {
        QString innings;
        QString thirds;
        QStringList figures;  // kFigureCount texts, Batters Faced first
        Decision decision = Decision::NoDecision;
        bool start = false;
        bool completeGame = false;
    };

    // Every batter's outcome: Strike Outs to Home Runs (figures 1 to 10);
    // Batters Faced must equal it.
    static int outcomes(const Line& line);

    // The checks in order: batters faced against their outcomes, and not
    // "00" (focus on Batters Faced); earned runs not more than runs; home
    // runs not more than runs; a complete game with a win or a loss (these
    // three with the focus on Earned Runs). Innings and thirds are not
    // checked: a pitcher may face batters without getting an out.
    static StatisticsCheck check(const Line& line);
};

}  // namespace velmora::domain
