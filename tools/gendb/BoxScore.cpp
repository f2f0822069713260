/*
 * Builds one game's box score from the two lineups and the final runs. playOffense simulates each
 * side's plate appearances until 27 outs, tagging each with the batter, the defending pitcher's
 * index and the inning. Every plate appearance of a side then feeds that side's batting lines and
 * the other side's pitching and fielding lines. Runs, runs batted in and runs allowed are spread
 * over players with distribute, within limits taken from those counts, and decisions are assigned
 * last. All draws come from the one Rng in a fixed order, so reordering any call changes every
 * figure that follows.
 */
#include "BoxScore.h"

#include <QHash>

#include "Rng.h"

namespace velmora::tools {

namespace {

// K, GO, FO, FC and SAC are outs (see isOut); every other outcome puts the batter on base.
enum class Outcome { K, GO, FO, FC, SAC, B1, B2, B3, HR, BB, HBP, OBE };

struct PlateAppearance {
    int batter;
    int pitcher;  // index into the defending lineup's pitchers
    int inning;
    Outcome outcome;
};

constexpr int kOutsPerGame = 27;
constexpr int kInnings = 9;
// Beyond this many batters reaching base the rest of the game is strikeouts:
// it keeps a complete game's batters faced within the pitching lists ("75")
// and every batter's at bats within the batting lists ("15").
constexpr int kMaxOnBase = 45;
// Ceilings per line when runs are spread: a batter's runs and runs batted in stay at most kBatMax,
// a pitcher's runs allowed at most kPitchMax.
constexpr int kBatMax = 15;
constexpr int kPitchMax = 75;

Outcome drawOutcome(Rng& rng)
{
    // Shares per thousand plate appearances, roughly those of a season.
    static const struct {
        Outcome outcome;
        int share;
    } table[] = {
        {Outcome::K, 190},  {Outcome::GO, 230}, {Outcome::FO, 205}, {Outcome::FC, 15},
        {Outcome::SAC, 10}, {Outcome::B1, 160}, {Outcome::B2, 45},  {Outcome::B3, 5},
        {Outcome::HR, 28},  {Outcome::BB, 90},  {Outcome::HBP, 9},  {Outcome::OBE, 13},
    };
    // Walks the cumulative shares; for example x = 700 passes K (510 left), GO (280), FO (75), FC
    // (60) and SAC (50), and lands in B1's 160.
    int x = rng.below(1000);
    for (const auto& row : table) {
        if (x < row.share)
            return row.outcome;
        x -= row.share;
    }
    return Outcome::GO;
}

bool isOut(Outcome o)
{
    return o == Outcome::K || o == Outcome::GO || o == Outcome::FO || o == Outcome::FC
           || o == Outcome::SAC;
}

// From subInning on, the substitute holds the position; with subInning 6 the starter plays innings
// 1 to 5.
int fielderAt(const Lineup& l, int position, int inning)
{
    return (l.sub[position] >= 0 && inning >= l.subInning[position]) ? l.sub[position]
                                                                     : l.starter[position];
}

int batterAt(const Lineup& l, int slot, int inning)
{
    const int position = l.battingOrder[slot];
    return position == kPitcher ? l.ninthHitter : fielderAt(l, position, inning);
}

QList<PlateAppearance> playOffense(Rng& rng, const Lineup& offense, const Lineup& defense,
                                   int runs)
{
    QList<PlateAppearance> pas;
    int outs = 0;
    int onBase = 0;
    int slot = 0;
    int pitcher = 0;
    // Each pitcher stays in until the running total of pitcherOuts is reached; with outs {15, 9,
    // 3} pitcher 0 faces outs 0 to 14, pitcher 1 outs 15 to 23 and pitcher 2 the rest. An empty
    // list counts as one pitcher for all 27 outs.
    int pitcherDone = defense.pitcherOuts.value(0, kOutsPerGame);
    while (outs < kOutsPerGame) {
        // The last pitcher is never replaced, whatever the outs.
        while (outs >= pitcherDone && pitcher + 1 < defense.pitchers.size())
            pitcherDone += defense.pitcherOuts.at(++pitcher);
        // Once kMaxOnBase batters have reached, only strikeouts follow, so the loop always reaches
        // 27 outs.
        const Outcome o = onBase >= kMaxOnBase ? Outcome::K : drawOutcome(rng);
        // The inning is derived from the outs so far: 7 outs gives inning 3.
        const int inning = outs / 3 + 1;
        pas.append({batterAt(offense, slot, inning), pitcher, inning, o});
        if (isOut(o))
            ++outs;
        else
            ++onBase;
        slot = (slot + 1) % 9;
    }
    // A side cannot hit more home runs than it scores runs: the surplus
    // become doubles.
    int homeRuns = 0;
    for (const PlateAppearance& pa : pas)
        homeRuns += pa.outcome == Outcome::HR;
    // Surplus home runs are turned into doubles from the last plate appearance backwards.
    for (qsizetype i = pas.size() - 1; i >= 0 && homeRuns > runs; --i) {
        if (pas[i].outcome == Outcome::HR) {
            pas[i].outcome = Outcome::B2;
            --homeRuns;
        }
    }
    return pas;
}

// Hands out amount one at a time, each to an entry drawn evenly among those
// still below their limit; returns what could not be placed.
int distribute(Rng& rng, QList<int>& values, const QList<int>& limits, int amount)
{
    // For example, values {0, 2} with limits {1, 2} and amount 3 gives the first entry 1 and
    // returns 2, since no entry is then below its limit.
    while (amount > 0) {
        QList<int> open;
        for (qsizetype i = 0; i < values.size(); ++i)
            if (values[i] < limits[i])
                open.append(int(i));
        if (open.isEmpty())
            break;
        ++values[open.at(rng.below(int(open.size())))];
        --amount;
    }
    return amount;
}

int batCountOf(Outcome o)
{
    switch (o) {
    case Outcome::K: return kK;
    case Outcome::GO: return kGO;
    case Outcome::FO: return kFO;
    case Outcome::FC: return kFC;
    case Outcome::SAC: return kSAC;
    case Outcome::B1: return kB1;
    case Outcome::B2: return kB2;
    case Outcome::B3: return kB3;
    case Outcome::HR: return kHR;
    case Outcome::BB: return kBB;
    case Outcome::HBP: return kHBP;
    case Outcome::OBE: return kOBE;
    }
    return kGO;
}

// The pitching lines have no fielder's choices or sacrifices: both are balls
// put in play on the ground, and so ground outs for the pitcher.
int pitchCountOf(Outcome o)
{
    switch (o) {
    case Outcome::K: return kPSO;
    case Outcome::GO:
    case Outcome::FC:
    case Outcome::SAC: return kPGO;
    case Outcome::FO: return kPFO;
    case Outcome::B1: return kPB1;
    case Outcome::B2: return kPB2;
    case Outcome::B3: return kPB3;
    case Outcome::HR: return kPHR;
    case Outcome::BB: return kPBB;
    case Outcome::HBP: return kPHBP;
    case Outcome::OBE: return kPOBE;
    }
    return kPGO;
}

QList<BattingLine> battingLines(Rng& rng, const Lineup& l, const QList<PlateAppearance>& pas,
                                int runs)
{
    QList<BattingLine> lines;
    QHash<int, qsizetype> byPlayer;
    auto add = [&](int player, int innings) {
        byPlayer.insert(player, lines.size());
        BattingLine line;
        line.player = player;
        line.innings = innings;
        lines.append(line);
    };
    // A substituted position gets two lines: with subInning 6 the starter is credited with 5
    // innings and the substitute with 4.
    for (int slot = 0; slot < 9; ++slot) {
        const int position = l.battingOrder[slot];
        if (position == kPitcher) {
            add(l.ninthHitter, kInnings);
        } else if (l.sub[position] >= 0) {
            add(l.starter[position], l.subInning[position] - 1);
            add(l.sub[position], kInnings + 1 - l.subInning[position]);
        } else {
            add(l.starter[position], kInnings);
        }
    }
    for (const PlateAppearance& pa : pas) {
        BattingLine& line = lines[byPlayer.value(pa.batter)];
        ++line.counts[kAB];
        ++line.counts[batCountOf(pa.outcome)];
    }

    // Runs: every home run is one; the others go to batters who reached
    // base, as far as they did, and only then to anybody.
    QList<int> scored, limits, anyLimit;
    int homeRuns = 0;
    for (const BattingLine& line : lines) {
        const auto& c = line.counts;
        scored.append(c[kHR]);
        homeRuns += c[kHR];
        limits.append(qMin(kBatMax, c[kHR] + c[kB1] + c[kB2] + c[kB3] + c[kBB] + c[kHBP] + c[kOBE]
                                        + c[kFC]));
        anyLimit.append(kBatMax);
    }
    int rest = runs - homeRuns;
    rest = distribute(rng, scored, limits, rest);
    distribute(rng, scored, anyLimit, rest);

    // Runs batted in: at least the home runs, never more than the runs.
    QList<int> batted, rbiLimits;
    for (const BattingLine& line : lines) {
        const auto& c = line.counts;
        batted.append(c[kHR]);
        // A hit may drive in two, and outs in play and walks one, so a line's runs batted in stay
        // within what its plate appearances allow.
        rbiLimits.append(qMin(kBatMax, c[kHR] + 2 * (c[kB1] + c[kB2] + c[kB3]) + c[kSAC] + c[kGO]
                                           + c[kFO] + c[kBB] + c[kHBP]));
    }
    const int extra = runs - homeRuns;
    // Runs batted in other than home runs are the remaining runs less a random amount; with 8 such
    // runs the amount is drawn by rng.below(3).
    int rbi = extra - (extra > 0 ? rng.below(extra / 4 + 1) : 0);
    rbi = distribute(rng, batted, rbiLimits, rbi);
    distribute(rng, batted, anyLimit, rbi);

    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto& c = lines[i].counts;
        c[kRuns] = scored[i];
        c[kRBI] = batted[i];
        // Each time on base by a single, walk, hit by pitch, error or fielder's choice is one
        // chance: a stolen base at 8%, or else a caught stealing at 3%.
        const int timesOn = c[kB1] + c[kBB] + c[kHBP] + c[kOBE] + c[kFC];
        for (int t = 0; t < timesOn; ++t) {
            if (rng.chance(0.08))
                ++c[kSB];
            else if (rng.chance(0.03))
                ++c[kCS];
        }
    }
    return lines;
}

QList<PitchingLine> pitchingLines(Rng& rng, const Lineup& l, const QList<PlateAppearance>& pas,
                                  int runs)
{
    QList<PitchingLine> lines;
    for (qsizetype i = 0; i < l.pitchers.size(); ++i) {
        PitchingLine line;
        line.player = l.pitchers.at(i);
        line.outs = l.pitcherOuts.at(i);
        line.start = i == 0;
        line.completeGame = l.pitchers.size() == 1;
        lines.append(line);
    }
    for (const PlateAppearance& pa : pas) {
        PitchingLine& line = lines[pa.pitcher];
        ++line.counts[kBatters];
        ++line.counts[pitchCountOf(pa.outcome)];
    }

    QList<int> allowed, limits, anyLimit;
    int homeRuns = 0;
    for (const PitchingLine& line : lines) {
        const auto& c = line.counts;
        allowed.append(c[kPHR]);
        homeRuns += c[kPHR];
        // A pitcher's runs allowed go first up to the home runs and runners he allowed, and only
        // then to any pitcher up to kPitchMax.
        limits.append(c[kPHR] + c[kPB1] + c[kPB2] + c[kPB3] + c[kPBB] + c[kPHBP] + c[kPOBE]);
        anyLimit.append(kPitchMax);
    }
    int rest = distribute(rng, allowed, limits, runs - homeRuns);
    distribute(rng, allowed, anyLimit, rest);

    for (qsizetype i = 0; i < lines.size(); ++i) {
        auto& c = lines[i].counts;
        c[kPRuns] = allowed[i];
        // Runs that scored on an error are unearned.
        const int unearnedRoom = qMin(c[kPOBE], allowed[i] - c[kPHR]);
        c[kPER] = allowed[i] - (unearnedRoom > 0 ? rng.between(0, unearnedRoom) : 0);
        c[kPWP] = rng.chance(0.12) ? rng.between(1, 2) : 0;
        c[kPBalks] = rng.chance(0.02) ? 1 : 0;
    }
    return lines;
}

QList<FieldingLine> fieldingLines(Rng& rng, const Lineup& l, const QList<PlateAppearance>& pas)
{
    QList<FieldingLine> lines;
    QHash<int, qsizetype> byKey;
    auto add = [&](int player, int position) {
        // The key pairs a player with a position, so one player gets one line per position played.
        const int key = player * kFieldPositionCount + position;
        if (byKey.contains(key))
            return;
        byKey.insert(key, lines.size());
        FieldingLine line;
        line.player = player;
        line.position = position;
        lines.append(line);
    };
    // Positions 0 to 7 get their starter and any substitute; pitchers are added afterwards at
    // kPitcher.
    for (int p = 0; p < kPitcher; ++p) {
        add(l.starter[p], p);
        if (l.sub[p] >= 0)
            add(l.sub[p], p);
    }
    for (int pitcher : l.pitchers)
        add(pitcher, kPitcher);

    // Credits the player who held the position in the plate appearance's inning; at pitcher it is
    // the pitcher who faced the batter.
    auto at = [&](const PlateAppearance& pa, int position) -> FieldingLine& {
        const int player = position == kPitcher ? l.pitchers.at(pa.pitcher)
                                                : fielderAt(l, position, pa.inning);
        return lines[byKey.value(player * kFieldPositionCount + position)];
    };
    // Shares are percentages; each list below adds up to 100.
    auto pick = [&](std::initializer_list<std::pair<int, int>> shares) {
        int x = rng.below(100);
        for (const auto& [position, share] : shares) {
            if (x < share)
                return position;
            x -= share;
        }
        return shares.begin()->first;
    };

    for (const PlateAppearance& pa : pas) {
        switch (pa.outcome) {
        case Outcome::SAC: {
            ++at(pa, pick({{kCatcher, 34}, {kPitcher, 33}, {kThirdBase, 33}})).assists;
            ++at(pa, kFirstBase).putouts;
            break;
        }
        case Outcome::GO:
        case Outcome::FC: {
            // 12% are unassisted at first base, 10% are the pitcher to first, and the rest an
            // infielder's throw: 80% to first base, otherwise a force at second taken by the
            // middle infielder who did not throw.
            const int roll = rng.below(100);
            if (roll < 12) {
                ++at(pa, kFirstBase).putouts;
            } else if (roll < 22) {
                ++at(pa, kPitcher).assists;
                ++at(pa, kFirstBase).putouts;
            } else {
                const int thrower = pick({{kShortstop, 35}, {kSecondBase, 35}, {kThirdBase, 30}});
                ++at(pa, thrower).assists;
                if (rng.chance(0.8))
                    ++at(pa, kFirstBase).putouts;
                else
                    ++at(pa, thrower == kSecondBase ? kShortstop : kSecondBase).putouts;
            }
            break;
        }
        case Outcome::FO:
            ++at(pa, pick({{kLeftField, 22}, {kCenterField, 28}, {kRightField, 22},
                           {kShortstop, 8}, {kSecondBase, 7}, {kThirdBase, 6}, {kFirstBase, 4},
                           {kCatcher, 3}}))
                  .putouts;
            break;
        case Outcome::OBE:
            ++at(pa, pick({{kShortstop, 25}, {kThirdBase, 20}, {kSecondBase, 18},
                           {kFirstBase, 10}, {kLeftField, 6}, {kCenterField, 6}, {kRightField, 6},
                           {kCatcher, 4}, {kPitcher, 5}}))
                  .errors;
            break;
        default:
            break;
        }
    }
    // Now and then an error that put nobody on base (a throw that let a
    // runner take an extra base).
    if (!pas.isEmpty() && rng.chance(0.08))
        ++at(pas.at(rng.below(int(pas.size()))), rng.below(kFieldPositionCount)).errors;
    return lines;
}

void assignDecisions(Rng& rng, QList<PitchingLine>& lines, int runsFor, int runsAgainst)
{
    const int n = int(lines.size());
    // A tie, or a side with no pitching lines, gets no decisions.
    if (n == 0 || runsFor == runsAgainst)
        return;
    if (runsFor > runsAgainst) {
        // The starter needs five innings for the win; otherwise it goes to
        // the first reliever.
        const int win = (lines[0].outs >= 15 || n == 1) ? 0 : 1;
        lines[win].decision = Decision::Win;
        // A save goes only to a last pitcher who is not the winner, with a lead of three or fewer,
        // three times in four.
        if (n > win + 1 && runsFor - runsAgainst <= 3 && rng.chance(0.75))
            lines[n - 1].decision = Decision::Save;
    } else {
        // The starter takes the loss 65% of the time, or always when he pitched alone; otherwise a
        // random reliever does.
        const int loss = (n == 1 || rng.chance(0.65)) ? 0 : rng.between(1, n - 1);
        lines[loss].decision = Decision::Loss;
        if (n >= 3 && rng.chance(0.15)) {
            int blown = rng.between(1, n - 1);
            // A blown save drawn on the loser moves to the next pitcher, or wraps to pitcher 1
            // when the loser pitched last.
            if (blown == loss)
                blown = blown == n - 1 ? 1 : blown + 1;
            if (blown != loss)
                lines[blown].decision = Decision::BlownSave;
        }
    }
}

}  // namespace

BoxScore::BoxScore(Rng& rng, const Lineup& visitors, int visitorRuns, const Lineup& home,
                   int homeRuns)
{
    // The visitors bat against the home pitchers first; the order of these calls fixes which draws
    // each part receives.
    const QList<PlateAppearance> top = playOffense(rng, visitors, home, visitorRuns);
    const QList<PlateAppearance> bottom = playOffense(rng, home, visitors, homeRuns);

    m_visitors.batting = battingLines(rng, visitors, top, visitorRuns);
    m_home.pitching = pitchingLines(rng, home, top, visitorRuns);
    m_home.fielding = fieldingLines(rng, home, top);

    m_home.batting = battingLines(rng, home, bottom, homeRuns);
    m_visitors.pitching = pitchingLines(rng, visitors, bottom, homeRuns);
    m_visitors.fielding = fieldingLines(rng, visitors, bottom);

    assignDecisions(rng, m_visitors.pitching, visitorRuns, homeRuns);
    assignDecisions(rng, m_home.pitching, homeRuns, visitorRuns);
}

}  // namespace velmora::tools
