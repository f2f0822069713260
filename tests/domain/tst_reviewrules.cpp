// The game review rules without a window: the totals of a game's figures
// with their captions and slots, the innings with their thirds carried,
// and the problem lines of the rules each kind breaks, in order and at most
// five; then the same read from a database file.
#include <QtTest>
#include <optional>

#include "domain/ReviewRules.h"
#include "support/ReviewGame.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora::domain;

using namespace velmora;
using domain::GameResult;
using domain::ReviewKind;
using domain::ReviewLine;
using domain::ReviewRules;

// Registers ReviewKind with the meta-type system, so that QTest data columns and QFETCH can carry
// it.
Q_DECLARE_METATYPE(ReviewKind)

namespace {

using Lines = QList<ReviewLine>;

// The team every review below is made for; kInnings and kRuns below carry the same name inside
// their text.
const QString kTeam = QStringLiteral("Tigers");

// The problem texts exactly as review() must return them, compared character for character, spaces
// included.
const QString kSurrendered =
    QStringLiteral("Surrendered RUNS Not Equal to runs supplied as Result Runs Against");
const QString kEarned = QStringLiteral("Earned Runs greater than runs supplied as Result Runs Against");
const QString kInnings = QStringLiteral("Total Innings does not Tigers reflect total Batters Faced");
const QString kOneDecision = QStringLiteral("Only 1 WIN or LOSS allowed");
const QString kOneSave = QStringLiteral("Only 1 SAVE allowed");
const QString kSaveWin = QStringLiteral("SAVE must have a WIN");
const QString kWin = QStringLiteral("Results reflect a WIN");
const QString kLoss = QStringLiteral("Results reflect a LOSS");
const QString kRbi = QStringLiteral("RBIs are greater than Runs");
const QString kRuns = QStringLiteral("RUNS greater than Tigers Game Result Runs");
const QString kPutouts = QStringLiteral("PUTOUTS do not equal PITCHING Ground Outs and Fly Outs");
const QString kErrors = QStringLiteral("ERRORS less than PITCHING On By Errors");

// "05-03": the result as stored; "" for a game without a schedule row.
std::optional<GameResult> resultOf(const QString& score)
{
    // An empty score stands for a game with no schedule row, so the review gets no result and
    // skips its result rules.
    if (score.isEmpty())
        return std::nullopt;
    // Splits on the first '-': "05-03" gives runsFor "05" and runsAgainst "03", kept as text with
    // their leading zeros.
    return GameResult{score.section('-', 0, 0), score.section('-', 1, 1)};
}

// Totals hold qint32 values; copying them into a QList<int> lets QCOMPARE check them against the
// expected column, which is QList<int>.
QList<int> ints(const QList<qint32>& values)
{
    return QList<int>(values.begin(), values.end());
}

}  // namespace

class TestReviewRules : public QObject {
    Q_OBJECT
private slots:
    void captionsAndSlots_data();
    void captionsAndSlots();
    void totals_data();
    void totals();
    void shownTexts_data();
    void shownTexts();
    void problems_data();
    void problems();
    void problemLinesKeepRuleOrder();
    void readsTheGameFromTheFile_data();
    void readsTheGameFromTheFile();
    void gameWithoutScheduleRowNeverFails_data();
    void gameWithoutScheduleRowNeverFails();
};

// slotOrder is the order in which captions() lists the slots; someCaptions checks a few captions
// exactly, trailing spaces included.
void TestReviewRules::captionsAndSlots_data()
{
    QTest::addColumn<ReviewKind>("kind");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<int>>("slotOrder");
    QTest::addColumn<QStringList>("someCaptions");  // "slot=caption", exact texts

    // Batting lists its 18 slots in plain order, 0 to 17.
    QList<int> batting;
    for (int i = 0; i < 18; ++i)
        batting << i;
    QTest::newRow("batting") << ReviewKind::Batting << "frmReviewBatting" << "Review Game Batting Stats"
                             << batting
                             << QStringList{"0=Innings Played  ", "1=Total Runs Scored ",
                                            "2=Total At Bats ", "7=Bases On Balls",
                                            "9=Hit By Pitcher", "11=Fielders Choices",
                                            "14=Strike Outs", "15=Runs Batted In", "17=Caught Stolen"};
    // Earned runs, the last slot, are listed after the runs.
    QTest::newRow("pitching") << ReviewKind::Pitching << "frmReviewPitching" << "Review Game Pitching Stats"
                              << QList<int>{0, 1, 19, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}
                              << QStringList{"0=Innings Played  ", "1=Total Runs Surrendered",
                                             "19=Earned Runs", "2=Total Batters Faced",
                                             "8=On By Error", "9=Hit By Pitcher", "10=Fly Outs",
                                             "11=Ground Outs", "13=Wild Pitches", "15=Save",
                                             "18=Blown Save"};
    // Fielding has four slots, listed in order.
    QTest::newRow("fielding") << ReviewKind::Fielding << "frmReviewFielding" << "Review Game Fielding Stats"
                              << QList<int>{0, 1, 2, 3}
                              << QStringList{"0=Fielding Chances", "1=Putouts", "2=Assists", "3=Errors"};
}

void TestReviewRules::captionsAndSlots()
{
    QFETCH(ReviewKind, kind);
    QFETCH(QString, form);
    QFETCH(QString, title);
    QFETCH(QList<int>, slotOrder);
    QFETCH(QStringList, someCaptions);

    QCOMPARE(ReviewRules::formName(kind), form);
    QCOMPARE(ReviewRules::title(kind), title);
    // The slot count must equal the number of captions, so every slot is listed exactly once.
    QCOMPARE(ReviewRules::slotCount(kind), int(slotOrder.size()));
    QList<int> order;
    QHash<int, QString> captionOf;
    for (const ReviewRules::Caption& c : ReviewRules::captions(kind)) {
        order << c.slot;
        captionOf.insert(c.slot, c.caption);
    }
    QCOMPARE(order, slotOrder);
    // "19=Earned Runs" is split at the first '=' into slot 19 and the caption "Earned Runs".
    for (const QString& sc : someCaptions)
        QCOMPARE(captionOf.value(sc.section('=', 0, 0).toInt()), sc.section('=', 1));
}

// The expected values are indexed by slot, not by the order in which the captions are listed.
void TestReviewRules::totals_data()
{
    QTest::addColumn<ReviewKind>("kind");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Lines>("pitchingLines");
    QTest::addColumn<QList<int>>("expected");  // by slot
    QTest::addColumn<int>("thirds");

    // With no rows, every one of the 18 slots is zero.
    QTest::newRow("batting, no rows") << ReviewKind::Batting << Lines{} << Lines{} << QList<int>(18, 0) << 0;
    // Innings take the largest row, max(9, 7, 11) = 11, while the other fields are summed: at bats
    // 5 + 4 + 15 = 24, strike-outs 0 + 2 + 15 = 17. A field missing from a row counts as zero.
    QTest::newRow("batting, innings the largest, the rest summed")
        << ReviewKind::Batting
        << Lines{ReviewLine{{"Innings", "09"}, {"Runs", "02"}, {"AB", "05"}, {"B1", "01"}, {"B2", "01"},
                            {"B3", "00"}, {"HR", "01"}, {"BB", "01"}, {"SAC", "00"}, {"HBP", "00"},
                            {"OBE", "00"}, {"FC", "00"}, {"GO", "01"}, {"FO", "00"}, {"K", "00"},
                            {"RBI", "03"}, {"SB", "01"}, {"CS", "00"}},
                 ReviewLine{{"Innings", "07"}, {"Runs", "01"}, {"AB", "04"}, {"B1", "00"}, {"B2", "00"},
                            {"B3", "01"}, {"HR", "00"}, {"BB", "00"}, {"SAC", "01"}, {"HBP", "01"},
                            {"OBE", "01"}, {"FC", "01"}, {"GO", "00"}, {"FO", "01"}, {"K", "02"},
                            {"RBI", "00"}, {"SB", "00"}, {"CS", "02"}},
                 ReviewLine{{"Innings", "11"}, {"AB", "15"}, {"K", "15"}}}
        << Lines{}
        // Innings, Runs, AB, 1B, 2B, 3B, HR, BB, SAC, HBP, OBE, FC, GO, FO, K, RBI, SB, CS
        << QList<int>{11, 3, 24, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 17, 3, 1, 2} << 0;

    // With no rows, every one of the 20 pitching slots is zero and there are no thirds.
    QTest::newRow("pitching, no rows") << ReviewKind::Pitching << Lines{} << Lines{} << QList<int>(20, 0) << 0;
    QList<int> nineAndAThird(20, 0);
    nineAndAThird[0] = 9;
    nineAndAThird[2] = 28;
    // 5 2/3 + 3 2/3 = 8 + 4/3, so the 4 thirds carry one whole inning: slot 0 holds 9 and thirds
    // 1. Batters faced, slot 2, are 17 + 11 = 28.
    QTest::newRow("pitching, 5 and 2/3 plus 3 and 2/3 make 9 and 1/3")
        << ReviewKind::Pitching
        << Lines{ReviewLine{{"Innings", "05"}, {"Thirds", "02"}, {"BATTERS", "17"}},
                 ReviewLine{{"Innings", "03"}, {"Thirds", "02"}, {"BATTERS", "11"}}}
        << Lines{} << nineAndAThird << 1;
    QList<int> sixAndTwoThirds(20, 0);
    sixAndTwoThirds[0] = 6;
    // A single row keeps its thirds: 6 innings with 2 thirds left over.
    QTest::newRow("pitching, one pitcher of 6 and 2/3")
        << ReviewKind::Pitching << Lines{ReviewLine{{"Innings", "06"}, {"Thirds", "02"}}} << Lines{}
        << sixAndTwoThirds << 2;
    QList<int> relievers(20, 0);
    relievers[0] = 2;
    // 3 × 2/3 = 6/3 = 2 whole innings, with nothing left in thirds.
    QTest::newRow("pitching, three relievers of 2/3 make 2 whole innings")
        << ReviewKind::Pitching
        << Lines{ReviewLine{{"Innings", "00"}, {"Thirds", "02"}}, ReviewLine{{"Innings", "00"}, {"Thirds", "02"}},
                 ReviewLine{{"Innings", "00"}, {"Thirds", "02"}}}
        << Lines{} << relievers << 0;
    // Flags count the same whether given as bool or as 0/1. Earned runs sit in slot 19, 2 + 1 = 3;
    // the win, save and blown save each add 1.
    QTest::newRow("pitching, every count and flag")
        << ReviewKind::Pitching
        << Lines{ReviewLine{{"Innings", "07"}, {"Thirds", "00"}, {"Runs", "03"}, {"ER", "02"},
                            {"BATTERS", "30"}, {"B1", "04"}, {"B2", "01"}, {"B3", "01"}, {"HR", "01"},
                            {"BB", "02"}, {"OBE", "01"}, {"HBP", "01"}, {"FO", "07"}, {"GO", "06"},
                            {"SO", "06"}, {"WP", "01"}, {"Balks", "00"}, {"Win", true}, {"Loss", false},
                            {"Save", false}, {"BlownSave", false}},
                 ReviewLine{{"Innings", "02"}, {"Thirds", "00"}, {"Runs", "01"}, {"ER", "01"},
                            {"BATTERS", "08"}, {"B1", "01"}, {"B2", "00"}, {"B3", "00"}, {"HR", "00"},
                            {"BB", "01"}, {"OBE", "00"}, {"HBP", "00"}, {"FO", "02"}, {"GO", "02"},
                            {"SO", "02"}, {"WP", "00"}, {"Balks", "01"}, {"Win", 0}, {"Loss", 0},
                            {"Save", 1}, {"BlownSave", 1}}}
        << Lines{}
        // Innings, Runs, BF, 1B, 2B, 3B, HR, BB, OBE, HBP, FO, GO, SO, WP, Balks, Save, Win, Loss, Blown, ER
        << QList<int>{9, 4, 38, 5, 1, 1, 1, 3, 1, 1, 9, 8, 8, 1, 1, 1, 1, 0, 1, 3} << 0;

    QTest::newRow("fielding, no rows") << ReviewKind::Fielding << Lines{} << Lines{} << QList<int>(4, 0) << 0;
    // The pitching lines go in, but Fielding Chances, slot 0, come out as putouts plus assists
    // plus errors: 12 + 5 + 2 = 19.
    QTest::newRow("fielding, every position row counted")
        << ReviewKind::Fielding
        << Lines{ReviewLine{{"PUTOUTS", "09"}, {"ASSISTS", "01"}, {"Errors", "00"}},
                 ReviewLine{{"PUTOUTS", "02"}, {"ASSISTS", "04"}, {"Errors", "01"}},
                 ReviewLine{{"PUTOUTS", "01"}, {"ASSISTS", "00"}, {"Errors", "01"}}}
        << Lines{ReviewLine{{"GO", "05"}, {"FO", "07"}, {"OBE", "01"}}}
        << QList<int>{19, 12, 5, 2} << 0;
}

void TestReviewRules::totals()
{
    QFETCH(ReviewKind, kind);
    QFETCH(Lines, lines);
    QFETCH(Lines, pitchingLines);
    QFETCH(QList<int>, expected);
    QFETCH(int, thirds);

    // sum() receives the pitching lines for every kind; only the fielding cases give it any.
    const ReviewRules::Totals t = ReviewRules::sum(kind, lines, pitchingLines);
    QCOMPARE(t.kind, kind);
    QCOMPARE(ints(t.values), expected);
    QCOMPARE(t.thirds, thirds);
}

void TestReviewRules::shownTexts_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("thirds");
    // Only 1 and 2 give a thirds text; 0 and any other value give an empty text.
    QTest::newRow("zero") << 0 << "0" << "";
    QTest::newRow("one") << 1 << "1" << "1/3";
    QTest::newRow("two") << 2 << "2" << "2/3";
    // totalText drops the leading zeros that stored values such as "09" have.
    QTest::newRow("no leading zeros") << 12 << "12" << "";
}

void TestReviewRules::shownTexts()
{
    QFETCH(int, value);
    QFETCH(QString, total);
    QFETCH(QString, thirds);
    QCOMPARE(ReviewRules::totalText(value), total);
    QCOMPARE(ReviewRules::thirdsText(value), thirds);
}

// The problems column lists every broken rule in the order review() checks them, not just the
// first five.
void TestReviewRules::problems_data()
{
    QTest::addColumn<ReviewKind>("kind");
    QTest::addColumn<QString>("score");  // RunsFor-RunsAgainst, "" without a schedule row
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<Lines>("pitchingLines");
    QTest::addColumn<QStringList>("problems");  // every rule broken, in order

    // Batting.
    const ReviewLine threeRuns{{"Runs", "03"}, {"RBI", "02"}};
    const ReviewLine twoRuns{{"Runs", "02"}, {"RBI", "02"}};
    // Runs 3 + 2 = 5 equal the 5 runs of the result, and RBIs 2 + 2 do not exceed them.
    QTest::newRow("batting agrees with the result")
        << ReviewKind::Batting << "05-02" << Lines{threeRuns, twoRuns} << Lines{} << QStringList{};
    // The runs rule fires only when the batting runs are greater than the result, so 3 against 9
    // passes.
    QTest::newRow("batting, fewer runs than the result is no problem")
        << ReviewKind::Batting << "09-02" << Lines{threeRuns} << Lines{} << QStringList{};
    // 3 RBIs against 2 runs breaks the RBI rule; 2 runs are within the result of 5.
    QTest::newRow("batting, RBIs above runs")
        << ReviewKind::Batting << "05-02" << Lines{ReviewLine{{"Runs", "02"}, {"RBI", "03"}}} << Lines{}
        << QStringList{kRbi};
    // 3 + 2 = 5 runs against a result of 4.
    QTest::newRow("batting, runs above the result")
        << ReviewKind::Batting << "04-02" << Lines{threeRuns, twoRuns} << Lines{} << QStringList{kRuns};
    // Both rules break (RBIs 4 > runs 2, runs 2 > result 1), and the RBI rule is listed first.
    QTest::newRow("batting, both rules")
        << ReviewKind::Batting << "01-02" << Lines{ReviewLine{{"Runs", "02"}, {"RBI", "04"}}} << Lines{}
        << QStringList{kRbi, kRuns};
    QTest::newRow("batting, no figures") << ReviewKind::Batting << "05-03" << Lines{} << Lines{} << QStringList{};
    // With no schedule row only the RBI rule is checked: 10 RBIs > 9 runs.
    QTest::newRow("batting without schedule row: the result rule is skipped")
        << ReviewKind::Batting << "" << Lines{ReviewLine{{"Runs", "09"}, {"RBI", "10"}}} << Lines{}
        << QStringList{kRbi};

    // Pitching.
    const ReviewLine winner{{"Innings", "09"}, {"Thirds", "00"}, {"BATTERS", "30"}, {"Runs", "03"},
                            {"ER", "03"}, {"Win", 1}};
    // 9 innings are 27 outs against 30 batters faced; 3 runs and 3 earned runs match the 3 runs
    // against; one win in a won game.
    QTest::newRow("pitching agrees with the result")
        << ReviewKind::Pitching << "05-03" << Lines{winner} << Lines{} << QStringList{};
    // A 4-3 game is won, so a stored loss gives "Results reflect a WIN". The loss still counts as
    // the one decision.
    QTest::newRow("pitching, a 4 to 3 game stored with a loss")
        << ReviewKind::Pitching << "04-03"
        << Lines{ReviewLine{{"Innings", "09"}, {"BATTERS", "30"}, {"Runs", "03"}, {"ER", "02"}, {"Loss", 1}}}
        << Lines{} << QStringList{kWin};
    // A 3-4 game is lost, so the loss agrees with the result, but the save has no win beside it.
    QTest::newRow("pitching, a save with a loss")
        << ReviewKind::Pitching << "03-04"
        << Lines{ReviewLine{{"Innings", "07"}, {"BATTERS", "28"}, {"Runs", "04"}, {"ER", "04"}, {"Loss", 1}},
                 ReviewLine{{"Innings", "02"}, {"BATTERS", "07"}, {"Save", 1}}}
        << Lines{} << QStringList{kSaveWin};
    // 9 1/3 innings are 28 outs, but only 15 + 12 = 27 batters were faced.
    QTest::newRow("pitching, 9 and 1/3 innings are 28 outs: 27 batters are too few")
        << ReviewKind::Pitching << "02-01"
        << Lines{ReviewLine{{"Innings", "05"}, {"Thirds", "02"}, {"BATTERS", "15"}, {"Runs", "01"}, {"Win", 1}},
                 ReviewLine{{"Innings", "03"}, {"Thirds", "02"}, {"BATTERS", "12"}}}
        << Lines{} << QStringList{kInnings};
    // One more batter, 16 + 12 = 28, meets the 28 outs.
    QTest::newRow("pitching, 9 and 1/3 innings with 28 batters")
        << ReviewKind::Pitching << "02-01"
        << Lines{ReviewLine{{"Innings", "05"}, {"Thirds", "02"}, {"BATTERS", "16"}, {"Runs", "01"}, {"Win", 1}},
                 ReviewLine{{"Innings", "03"}, {"Thirds", "02"}, {"BATTERS", "12"}}}
        << Lines{} << QStringList{};
    // The six problems: runs 2 ≠ 3 against, earned runs 4 > 3, 21 batters for 27 outs, no win or
    // loss, two saves, and no win in a won game.
    QTest::newRow("pitching, six rules broken")
        << ReviewKind::Pitching << "05-03"
        << Lines{ReviewLine{{"Innings", "09"}, {"BATTERS", "20"}, {"Runs", "02"}, {"ER", "04"}, {"Save", 1}},
                 ReviewLine{{"Innings", "00"}, {"BATTERS", "01"}, {"Save", 1}}}
        << Lines{} << QStringList{kSurrendered, kEarned, kInnings, kOneDecision, kOneSave, kWin};
    // With no figures, 0 runs surrendered differ from the 3 runs against, and there is neither a
    // decision nor a win.
    QTest::newRow("pitching, no figures of a won game")
        << ReviewKind::Pitching << "05-03" << Lines{} << Lines{}
        << QStringList{kSurrendered, kOneDecision, kWin};
    QTest::newRow("pitching, no figures of a lost game")
        << ReviewKind::Pitching << "01-03" << Lines{} << Lines{}
        << QStringList{kSurrendered, kOneDecision, kLoss};
    // A shutout has 0 runs against, which equal the 0 runs surrendered, so only the decision and
    // the win are missing.
    QTest::newRow("pitching, no figures of a shutout")
        << ReviewKind::Pitching << "02-00" << Lines{} << Lines{} << QStringList{kOneDecision, kWin};
    // In a tie neither a win nor a loss is expected, yet the decision rule still reports that no
    // single WIN or LOSS was stored.
    QTest::newRow("pitching, a tied game without decision")
        << ReviewKind::Pitching << "03-03"
        << Lines{ReviewLine{{"Innings", "09"}, {"BATTERS", "33"}, {"Runs", "03"}, {"ER", "03"}, {"ND", 1}}}
        << Lines{} << QStringList{kOneDecision};
    // A win and a loss are two decisions, so only the one-decision rule breaks.
    QTest::newRow("pitching, a win and a loss")
        << ReviewKind::Pitching << "05-03"
        << Lines{winner, ReviewLine{{"Innings", "00"}, {"Loss", 1}}} << Lines{} << QStringList{kOneDecision};
    // Two saves break the one-save rule; the win keeps the save-needs-a-win rule satisfied.
    QTest::newRow("pitching, two saves with a win")
        << ReviewKind::Pitching << "05-03"
        << Lines{winner, ReviewLine{{"Save", 1}}, ReviewLine{{"Save", 1}}} << Lines{} << QStringList{kOneSave};
    // A 2-3 game is lost but stores a win.
    QTest::newRow("pitching, a lost game stored with a win")
        << ReviewKind::Pitching << "02-03" << Lines{winner} << Lines{} << QStringList{kLoss};
    // 4 earned runs against the 3 runs supplied as runs against.
    QTest::newRow("pitching, earned runs above the runs against")
        << ReviewKind::Pitching << "05-03"
        << Lines{ReviewLine{{"Innings", "09"}, {"BATTERS", "30"}, {"Runs", "03"}, {"ER", "04"}, {"Win", 1}}}
        << Lines{} << QStringList{kEarned};
    // Without a result the runs, earned-runs and win/loss rules are skipped. Still 20 batters < 27
    // outs, and a win plus a loss make two decisions.
    QTest::newRow("pitching without schedule row: the result rules are skipped")
        << ReviewKind::Pitching << ""
        << Lines{ReviewLine{{"Innings", "09"}, {"BATTERS", "20"}, {"Runs", "05"}, {"ER", "09"}, {"Win", 1},
                            {"Loss", 1}}}
        << Lines{} << QStringList{kInnings, kOneDecision};
    // Even with nothing at all, the decision rule still finds no single WIN or LOSS.
    QTest::newRow("pitching without schedule row or figures")
        << ReviewKind::Pitching << "" << Lines{} << Lines{} << QStringList{kOneDecision};

    // Fielding.
    const Lines pitchers{ReviewLine{{"GO", "06"}, {"FO", "05"}, {"SO", "07"}, {"OBE", "01"}},
                         ReviewLine{{"GO", "04"}, {"FO", "03"}, {"SO", "02"}, {"OBE", "00"}}};
    // The pitchers' ground outs 6 + 4 = 10 and fly outs 5 + 3 = 8 make 18 putouts, equal to 10 +
    // 8; errors 1 are not fewer than on-by-errors 1. Strike-outs play no part.
    QTest::newRow("fielding, putouts equal the pitchers' ground and fly outs")
        << ReviewKind::Fielding << "05-03"
        << Lines{ReviewLine{{"PUTOUTS", "10"}, {"ASSISTS", "05"}, {"Errors", "01"}},
                 ReviewLine{{"PUTOUTS", "08"}, {"ASSISTS", "02"}, {"Errors", "00"}}}
        << pitchers << QStringList{};
    // 27 putouts, the 18 outs plus the 9 strike-outs, no longer equal the 18 ground and fly outs.
    QTest::newRow("fielding, the catcher credited with putouts for strike-outs")
        << ReviewKind::Fielding << "05-03"
        << Lines{ReviewLine{{"PUTOUTS", "18"}, {"ASSISTS", "05"}, {"Errors", "01"}},
                 ReviewLine{{"PUTOUTS", "09"}, {"ASSISTS", "00"}, {"Errors", "00"}}}
        << pitchers << QStringList{kPutouts};
    // 0 errors are fewer than the pitchers' 1 on-by-error.
    QTest::newRow("fielding, fewer errors than on by errors")
        << ReviewKind::Fielding << "05-03"
        << Lines{ReviewLine{{"PUTOUTS", "18"}, {"ASSISTS", "05"}, {"Errors", "00"}}} << pitchers
        << QStringList{kErrors};
    // A row without Errors counts 0: 1 putout ≠ 18, and 0 errors < 1.
    QTest::newRow("fielding, both rules")
        << ReviewKind::Fielding << "05-03" << Lines{ReviewLine{{"PUTOUTS", "01"}}} << pitchers
        << QStringList{kPutouts, kErrors};
    // With no rows of either kind, 0 putouts equal 0 outs and 0 errors equal 0 on-by-errors.
    QTest::newRow("fielding, no figures at all") << ReviewKind::Fielding << "05-03" << Lines{} << Lines{}
                                                 << QStringList{};
    // The fielding rules do not use the result, so they apply without a schedule row: 17 putouts ≠
    // 18.
    QTest::newRow("fielding without schedule row")
        << ReviewKind::Fielding << "" << Lines{ReviewLine{{"PUTOUTS", "17"}, {"Errors", "01"}}} << pitchers
        << QStringList{kPutouts};
}

void TestReviewRules::problems()
{
    QFETCH(ReviewKind, kind);
    QFETCH(QString, score);
    QFETCH(Lines, lines);
    QFETCH(Lines, pitchingLines);
    QFETCH(QStringList, problems);

    const auto r = ReviewRules::review(kind, "East", kTeam, "1997-Jun-15,07:30 PM,Bears", resultOf(score),
                                       lines, pitchingLines);
    QCOMPARE(r.problems, problems);
    // problemLines() gives at most the first five problems; mid(0, 5) returns the whole list when
    // it is shorter.
    QCOMPARE(r.problemLines(), problems.mid(0, 5));
    // The review carries a result exactly when a score was given.
    QCOMPARE(r.result.has_value(), !score.isEmpty());
}

void TestReviewRules::problemLinesKeepRuleOrder()
{
    // Six broken rules: the window lists the first five, and the sixth
    // ("Results reflect a WIN") is left out.
    const auto r = ReviewRules::review(
        ReviewKind::Pitching, "East", kTeam, "g", resultOf("05-03"),
        {ReviewLine{{"Innings", "09"}, {"BATTERS", "20"}, {"Runs", "02"}, {"ER", "04"}, {"Save", 1}},
         ReviewLine{{"Innings", "00"}, {"BATTERS", "01"}, {"Save", 1}}});
    QCOMPARE(r.problems.size(), 6);
    QCOMPARE(r.problemLines(), (QStringList{kSurrendered, kEarned, kInnings, kOneDecision, kOneSave}));
    QVERIFY(!r.problemLines().contains(kWin));
    // The static form returns a shorter list unchanged and an empty list as empty.
    QCOMPARE(ReviewRules::problemLines({"a", "b"}), (QStringList{"a", "b"}));
    QCOMPARE(ReviewRules::problemLines({}), QStringList{});
}

void TestReviewRules::readsTheGameFromTheFile_data()
{
    QTest::addColumn<ReviewKind>("kind");
    QTest::addColumn<QString>("team");
    QTest::addColumn<QList<int>>("totals");
    QTest::addColumn<int>("thirds");
    QTest::addColumn<QStringList>("problems");

    // Innings, Runs, AB, 1B, 2B, 3B, HR, BB, SAC, HBP, OBE, FC, GO, FO, K, RBI, SB, CS
    QTest::newRow("batting") << ReviewKind::Batting << "Tigers"
                             << QList<int>{9, 4, 7, 3, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 1, 6, 0, 0} << 0
                             << QStringList{kRbi};
    // 5 and 2/3 plus 3 and 2/3; runs 3 against 3; a win and a save.
    QTest::newRow("pitching") << ReviewKind::Pitching << "Tigers"
                              << QList<int>{9, 3, 29, 1, 0, 0, 0, 0, 1, 0, 8, 10, 9, 0, 0, 1, 1, 0, 0, 3}
                              << 1 << QStringList{};
    // The totals are those of the game test::fillReviewGame writes; chances 31 = putouts 24 +
    // assists 7 + errors 0.
    QTest::newRow("fielding") << ReviewKind::Fielding << "Tigers" << QList<int>{31, 24, 7, 0} << 0
                              << QStringList{kPutouts, kErrors};
    // Values are bound, never pasted into the statement.
    QTest::newRow("batting, a team name with an apostrophe")
        << ReviewKind::Batting << "O'Neil's"
        << QList<int>{9, 4, 7, 3, 0, 0, 1, 0, 0, 0, 0, 0, 2, 0, 1, 6, 0, 0} << 0
        << QStringList{"RBIs are greater than Runs"};
}

void TestReviewRules::readsTheGameFromTheFile()
{
    QFETCH(ReviewKind, kind);
    QFETCH(QString, team);
    QFETCH(QList<int>, totals);
    QFETCH(int, thirds);
    QFETCH(QStringList, problems);

    test::TestDatabase d;
    // The fixture game is written under the given team name, so every read below finds its rows
    // only through that bound name.
    test::fillReviewGame(d, team);
    const auto r = ReviewRules::read(d.db(), kind, "East", team, test::kReviewGame);
    QCOMPARE(r.league, QString("East"));
    QCOMPARE(r.team, team);
    QCOMPARE(r.game, QString("1997-Jun-15,07:30 PM,Bears"));
    QVERIFY(r.result.has_value());
    // The result is read back as text with its leading zeros, as stored.
    QCOMPARE(r.result->runsFor, QString("05"));
    QCOMPARE(r.result->runsAgainst, QString("03"));
    QCOMPARE(ints(r.totals.values), totals);
    QCOMPARE(r.totals.thirds, thirds);
    QCOMPARE(r.problems, problems);
}

void TestReviewRules::gameWithoutScheduleRowNeverFails_data()
{
    QTest::addColumn<ReviewKind>("kind");
    QTest::addColumn<QStringList>("problems");
    QTest::newRow("batting") << ReviewKind::Batting << QStringList{};
    QTest::newRow("pitching") << ReviewKind::Pitching << QStringList{kOneDecision};
    QTest::newRow("fielding") << ReviewKind::Fielding << QStringList{};
}

void TestReviewRules::gameWithoutScheduleRowNeverFails()
{
    QFETCH(ReviewKind, kind);
    QFETCH(QStringList, problems);

    test::TestDatabase d;
    test::fillReviewGame(d);
    // A game on another date from the one fillReviewGame writes.
    const auto r = ReviewRules::read(d.db(), kind, "East", "Tigers", "1997-Jun-17,07:30 PM,Bears");
    QVERIFY(!r.result.has_value());
    // The totals keep one zero per slot of the kind; compared here as qint32, with no conversion.
    QCOMPARE(r.totals.values, QList<qint32>(ReviewRules::slotCount(kind), 0));
    // As with no figures in memory, pitching alone still reports the missing decision.
    QCOMPARE(r.problems, problems);
}

VELMORA_TEST_SUITE_GUILESS(TestReviewRules)
#include "tst_reviewrules.moc"
