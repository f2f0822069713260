#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

namespace velmora::reports {

// The counts of the batting, pitching and fielding reports and the figures
// computed from them. Counts are summed as 32-bit whole numbers; every
// figure is computed from summed counts, never averaged from other figures,
// and a zero divisor gives 0. None of these functions fails.

// A fixed number of counts, one per slot, added slot by slot.
template <int N>
struct StatisticsCounts {
    static constexpr int kSlots = N;
    std::array<qint32, N> slot{};

    qint32& operator[](int i) { return slot[i]; }
    qint32 operator[](int i) const { return slot[i]; }
    StatisticsCounts& operator+=(const StatisticsCounts& other)
    {
        for (int i = 0; i < N; ++i)
            slot[i] += other.slot[i];
        return *this;
    }
    bool operator==(const StatisticsCounts&) const = default;
};

// ---- Formats ---------------------------------------------------------------

// "000": at least three digits with leading zeros (7 gives "007", 1234
// keeps its four digits).
QString formatCount(qint32 value);
// A fraction with at least integerDigits digits before the point (leading
// zeros) and exactly decimals after it, rounded half away from zero:
// formatFigure(2.0 / 3, 1, 4) gives "0.6667", formatFigure(0.125, 1, 2)
// "0.13". "0.0000" is (1, 4), "000.0" (3, 1), "000.00" (3, 2).
QString formatFigure(double value, int integerDigits, int decimals);

// A count as a plain number for a spreadsheet: 7 gives "7".
QString plainCount(qint32 value);
// A fraction as a plain number with the line's decimals, rounded as
// formatFigure does but without leading zeros: (0.6667, 4) gives "0.6667",
// (13.67, 1) "13.7".
QString plainFigure(double value, int decimals);

// ---- Batting ---------------------------------------------------------------

struct BattingSlot {
    enum : int {
        Innings, AB, B1, B2, B3, HR, BB, SAC, HBP, OBE, FC, GO, FO, K, Runs, RBI, SB, CS,
        Count
    };
};
using BattingCounts = StatisticsCounts<BattingSlot::Count>;

struct BattingFigures {
    qint32 oab = 0;   // official at bats: hits, on by error, fielder's choice, outs, strikeouts
    qint32 hits = 0;
    qint32 tb = 0;    // total bases
    double batAvg = 0;  // hits / official at bats
    double obAvg = 0;   // (hits + walks + hit by pitch) / at bats
    double slug = 0;    // total bases / at bats (all of them, not the official ones)
};

BattingFigures computeBattingFigures(const BattingCounts& c);
// 17 blanks, then Inn, AB, OAB, Hits, BatAvg, OBAvg, TB, Slug, 1B, 2B, 3B,
// HR, Sac, BB, HBP, K, GO, FO, FC, Runs, RBIs, SB and CS joined by two
// blanks. The on-by-error count has no column of its own.
QString formatBattingLine(const BattingCounts& c, const BattingFigures& f);
// The column heading of the grid (row 2) and of the printed pages.
QString battingGridHeading();
QString battingPrintHeading();
// The printed page's headings, one for each field of the line: the words of
// the printed heading line.
QStringList battingPrintHeadings();
// The fields of the batting line, in its order, as plain numbers, and
// their headings: Inn, AB, OAB, Hits, BatAvg, OBAvg, TB, Slug, 1B, 2B, 3B,
// HR, Sac, BB, HBP, K, GO, FO, FC, Runs, RBIs, SB, CS.
QStringList battingFields(const BattingCounts& c, const BattingFigures& f);
QStringList battingFieldHeadings();

// ---- Pitching --------------------------------------------------------------

struct PitchingSlot {
    enum : int {
        Outs,  // three for every whole inning pitched
        Thirds,
        Starts, CompleteGames, Wins, Losses, Saves, BlownSaves,
        Runs, ER, B1, B2, B3, HR, SO, BB, HBP, GO, FO, OBE, WP, Balks,
        Appearances,
        Count
    };
};
using PitchingCounts = StatisticsCounts<PitchingSlot::Count>;

struct PitchingFigures {
    double innings = 0;  // innings pitched: outs / 3, so 41 outs are 13.67
    double winPct = 0;   // wins / (wins + losses)
    double era = 0;      // earned runs per game of the league's length
    qint32 hits = 0;     // hits allowed
};

// leagueInnings is the league's game length in innings ("Innings in a
// Game"); the earned run average is scaled to it.
PitchingFigures computePitchingFigures(const PitchingCounts& c, int leagueInnings);
// IP, App, GS, CG, Win, Loss, WinPCT, Save, Blown, Runs, ERs, ERA, Hits, 1B,
// 2B, 3B, HR, SO, BB, HBP, GO, FO, OBE, WP and Balks, each followed by the
// blanks of its column; no leading blanks.
QString formatPitchingLine(const PitchingCounts& c, const PitchingFigures& f);
QString pitchingGridHeading();
QString pitchingPrintHeading();
QStringList pitchingPrintHeadings();
// The fields of the pitching line, in its order, as plain numbers, and
// their headings (those of the line's heading).
QStringList pitchingFields(const PitchingCounts& c, const PitchingFigures& f);
QStringList pitchingFieldHeadings();

// ---- Fielding --------------------------------------------------------------

struct FieldingSlot {
    enum : int { Assists, Putouts, Errors, Count };
};
using FieldingCounts = StatisticsCounts<FieldingSlot::Count>;

// (assists + putouts) / (assists + putouts + errors); 0 without chances.
double fieldingAverage(const FieldingCounts& c);
// 22 blanks, assists, 7 blanks, putouts, 7 blanks, errors, 7 blanks and
// the fielding average "0.000".
QString formatFieldingLine(const FieldingCounts& c, double average);
QString fieldingGridHeading();
QString fieldingPrintHeading();
// Assists, PutOuts, Errors and "Fielding Average" (two words, one heading).
QStringList fieldingPrintHeadings();
// Assists, PutOuts, Errors and Fielding Average as plain numbers, and
// their headings.
QStringList fieldingFields(const FieldingCounts& c, double average);
QStringList fieldingFieldHeadings();

}  // namespace velmora::reports
