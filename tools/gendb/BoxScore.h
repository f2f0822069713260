#pragma once

#include <QList>
#include <array>

namespace velmora::tools {

class Rng;

// Fielding positions a lineup fills, in the order of the lists below; the
// pitcher is the ninth.
enum FieldPosition : int {
    kCatcher, kFirstBase, kSecondBase, kThirdBase, kShortstop,
    kLeftField, kCenterField, kRightField, kPitcher, kFieldPositionCount,
};

// Who plays one game for a team. Players are indexes into the team's roster.
struct Lineup {
    std::array<int, kPitcher> starter{};
    // A substitute who takes a position (and its batting turn) from the
    // start of subInning on; -1 when the starter plays the whole game.
    std::array<int, kPitcher> sub{};
    std::array<int, kPitcher> subInning{};
    // The batting order: position slots 0..7, and kPitcher for the ninth
    // hitter, who is either a designated hitter or the starting pitcher.
    std::array<int, 9> battingOrder{};
    int ninthHitter = -1;
    // Pitchers in the order they pitched and the outs each recorded; the
    // outs add up to 27.
    QList<int> pitchers;
    QList<int> pitcherOuts;
};

// Counts in the column order of tbBatting: AB, B1, B2, B3, HR, BB, SAC, HBP,
// OBE, FC, GO, FO, K, Runs, RBI, SB, CS.
enum BatCount : int {
    kAB, kB1, kB2, kB3, kHR, kBB, kSAC, kHBP, kOBE, kFC, kGO, kFO, kK,
    kRuns, kRBI, kSB, kCS, kBatCountCount,
};

// Counts in the column order of tbPitching: BATTERS, SO, GO, FO, BB, HBP,
// OBE, B1, B2, B3, HR, Runs, ER, Balks, WP.
enum PitchCount : int {
    kBatters, kPSO, kPGO, kPFO, kPBB, kPHBP, kPOBE, kPB1, kPB2, kPB3, kPHR,
    kPRuns, kPER, kPBalks, kPWP, kPitchCountCount,
};

enum class Decision { Win, Loss, Save, BlownSave, None };

struct BattingLine {
    int player = -1;
    int innings = 0;
    std::array<int, kBatCountCount> counts{};
};

struct PitchingLine {
    int player = -1;
    int outs = 0;
    std::array<int, kPitchCountCount> counts{};
    Decision decision = Decision::None;
    bool start = false;
    bool completeGame = false;
};

struct FieldingLine {
    int player = -1;
    int position = kCatcher;
    int assists = 0;
    int putouts = 0;
    int errors = 0;
};

struct TeamLines {
    QList<BattingLine> batting;
    QList<PitchingLine> pitching;
    QList<FieldingLine> fielding;
};

// One played game's figures for both teams, made plate appearance by plate
// appearance so that they agree with each other and with the score the way
// the game review expects: each side's runs scored and its pitchers' runs
// allowed equal the result, at bats equal their outcomes, the putouts equal
// the pitchers' ground and fly outs, errors cover every batter on by error,
// and exactly one pitcher of each side has the win or the loss.
class BoxScore {
public:
    BoxScore(Rng& rng, const Lineup& visitors, int visitorRuns, const Lineup& home, int homeRuns);

    const TeamLines& visitors() const { return m_visitors; }
    const TeamLines& home() const { return m_home; }

private:
    TeamLines m_visitors;
    TeamLines m_home;
};

}  // namespace velmora::tools
