/*
 * Checks one batting line's figures for consistency. The column names and captions are parallel
 * seventeen-entry lists addressed by the class's named indexes. `outcomes` adds up the figures
 * from B1 through K. `check` compares that sum with AB and requires nonzero innings, then requires
 * RBI and Runs to be at least HR. It returns the `StatisticsRules::figureCheck` result for the
 * first rule broken, or an empty check when all rules hold.
 */
#include "domain/BattingRules.h"

namespace velmora::domain {

const QString BattingRules::kAtBatsMessage =
    QStringLiteral("Total statistics are not equal to Total At Bats \nor Innings Played is equal 0.");
const QString BattingRules::kRbiMessage = QStringLiteral("RBIs are less than Home Runs... ");
const QString BattingRules::kRunsMessage = QStringLiteral("RUNS are less than Home Runs... ");

const QStringList& BattingRules::columns()
{
    static const QStringList c{"AB", "B1", "B2", "B3", "HR", "BB",   "SAC", "HBP", "OBE",
                               "FC", "GO", "FO", "K",  "Runs", "RBI", "SB",  "CS"};
    return c;
}

const QStringList& BattingRules::captions()
{
    static const QStringList c{"Total At Bats",   "Singles",       "Doubles",        "Triples",
                               "Home Runs",       "Bases on Balls", "Sacrifices",     "Hit By Pitches",
                               "On By Error",     "Fielder Choices", "Ground Outs",   "Fly Outs",
                               "Strike Outs",     "Runs",           "Runs Batted In", "Stolen Bases",
                               "Caught Stealing"};
    return c;
}

namespace {

// Uses `value(i)` rather than `at(i)`, so an index past the end of `figures` yields a default
// value instead of failing.
int figure(const BattingRules::Line& line, int i)
{
    return StatisticsRules::count(line.figures.value(i));
}

}  // namespace

// Adds every index from B1 to K, which in the column order runs from singles through strike outs;
// for example, 2 singles, 1 walk and 3 ground outs give 6, which must then equal AB.
int BattingRules::outcomes(const Line& line)
{
    int sum = 0;
    for (int i = B1; i <= K; ++i)
        sum += figure(line, i);
    return sum;
}

// Rules are tried in order and the first broken one decides; a line breaking both the at-bats and
// RBI rules reports only the at-bats message, and zero innings fails even when the sum matches.
StatisticsCheck BattingRules::check(const Line& line)
{
    if (outcomes(line) != figure(line, AB) || StatisticsRules::count(line.innings) == 0)
        return StatisticsRules::figureCheck(kAtBatsMessage, columns().at(AB));
    if (figure(line, RBI) < figure(line, HR))
        return StatisticsRules::figureCheck(kRbiMessage, columns().at(AB));
    if (figure(line, Runs) < figure(line, HR))
        return StatisticsRules::figureCheck(kRunsMessage, columns().at(AB));
    return {};
}

}  // namespace velmora::domain
