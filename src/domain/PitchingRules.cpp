/*
 * Gives the Pitching screen's fixed columns, captions and messages, does innings-pitched
 * arithmetic in whole innings and thirds, and checks a pitching line. Figures are read and columns
 * looked up by their Figure position, so Line::figures, columns() and the enum must keep the same
 * order.
 */
#include "domain/PitchingRules.h"

namespace velmora::domain {

const QString PitchingRules::kBattersMessage =
    QStringLiteral("Total statistics are not equal to Batters Faced \nor Batters Faced equal 00.");
const QString PitchingRules::kEarnedRunsMessage = QStringLiteral("Earned Runs cannot be greater than RUNS");
const QString PitchingRules::kHomeRunsMessage = QStringLiteral("Home Runs cannot be greater than RUNS");
const QString PitchingRules::kCompleteGameMessage = QStringLiteral("Complete game must have WIN or LOSS");

const QStringList& PitchingRules::columns()
{
    static const QStringList c{"BATTERS", "SO", "GO", "FO",   "BB", "HBP",   "OBE", "B1",
                               "B2",      "B3", "HR", "Runs", "ER", "Balks", "WP"};
    return c;
}

const QStringList& PitchingRules::captions()
{
    static const QStringList c{"Batters Faced", "Strike Outs", "Ground Outs",    "Fly Outs",
                               "Bases on Balls", "Hit By Pitches", "On By Errors", "Singles",
                               "Doubles",       "Triples",     "Home Runs",      "Runs",
                               "Earned Runs",   "Balks",       "Wild Pitches"};
    return c;
}

const QStringList& PitchingRules::decisionColumns()
{
    static const QStringList c{"Win", "Loss", "Save", "BlownSave", "ND"};
    return c;
}

const QStringList& PitchingRules::decisionCaptions()
{
    static const QStringList c{"Win", "Loss", "Save", "Blown Save", "No Decision"};
    return c;
}

QString PitchingRules::InningsPitched::thirdsText() const
{
    return thirds == 0 ? QString() : QStringLiteral("%1/3").arg(thirds);
}

PitchingRules::InningsPitched PitchingRules::inningsPitched(int innings, int thirds)
{
    // Carries every three thirds into a whole inning, and add relies on this: 8 2/3 plus 1 2/3 is
    // inningsPitched(9, 4), which is 10 and 1/3.
    return {innings + thirds / 3, thirds % 3};
}

PitchingRules::InningsPitched PitchingRules::add(const InningsPitched& a, const InningsPitched& b)
{
    return inningsPitched(a.innings + b.innings, a.thirds + b.thirds);
}

namespace {

int figure(const PitchingRules::Line& line, int i)
{
    // value() gives an empty text for an index past the end of the list, so a short list does not
    // fault here.
    return StatisticsRules::count(line.figures.value(i));
}

}  // namespace

int PitchingRules::outcomes(const Line& line)
{
    int sum = 0;
    // Adds figures SO through HR by enum position, that is indices 1 to 10; Runs, ER, Balks and WP
    // are not outcomes.
    for (int i = SO; i <= HR; ++i)
        sum += figure(line, i);
    return sum;
}

StatisticsCheck PitchingRules::check(const Line& line)
{
    const int batters = figure(line, Batters);
    // Returns at the first failure. A line with no batters faced fails even when its outcomes also
    // total zero.
    if (outcomes(line) != batters || batters == 0)
        return StatisticsRules::figureCheck(kBattersMessage, columns().at(Batters));
    if (figure(line, Runs) < figure(line, ER))
        return StatisticsRules::figureCheck(kEarnedRunsMessage, columns().at(ER));
    if (figure(line, Runs) < figure(line, HR))
        return StatisticsRules::figureCheck(kHomeRunsMessage, columns().at(ER));
    if (line.completeGame && line.decision != Decision::Win && line.decision != Decision::Loss)
        return StatisticsRules::figureCheck(kCompleteGameMessage, columns().at(ER));
    return {};
}

}  // namespace velmora::domain
