// The rules of the Batting, Pitching and Fielding screens, without a window:
// the figure lists, the number-image drop rule, each screen's checks in
// their order with their messages and focus, innings pitched with thirds
// carried, and the selections a fielding row needs.
#include <QtTest>

#include "domain/BattingRules.h"
#include "domain/FieldingRules.h"
#include "domain/PitchingRules.h"
#include "domain/StatisticsRules.h"
#include "support/TestMain.h"

using namespace velmora::domain;

namespace {

const QString kAtBats =
    QStringLiteral("Total statistics are not equal to Total At Bats \nor Innings Played is equal 0.");
const QString kRbis = QStringLiteral("RBIs are less than Home Runs... ");
const QString kRuns = QStringLiteral("RUNS are less than Home Runs... ");
const QString kBatters =
    QStringLiteral("Total statistics are not equal to Batters Faced \nor Batters Faced equal 00.");
const QString kEarnedRuns = QStringLiteral("Earned Runs cannot be greater than RUNS");
const QString kHomeRuns = QStringLiteral("Home Runs cannot be greater than RUNS");
const QString kCompleteGame = QStringLiteral("Complete game must have WIN or LOSS");

// A line of n figures "00", with some set: "HR=01 RBI=01".
QStringList figures(int n, const QStringList& columns, const QString& set)
{
    // Every figure starts as "00", so a column that the set text leaves out counts as zero. For
    // example, figures(3, {"AB","HR","RBI"}, "HR=01") gives {"00","01","00"}.
    QStringList out(n, QStringLiteral("00"));
    for (const QString& part : set.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList kv = part.split(QLatin1Char('='));
        // Column names are matched exactly, so "Runs" and "RUNS" are different columns. An unknown
        // name stops the whole run through qFatal, so a mistyped row cannot pass quietly with its
        // figure left at "00".
        const qsizetype i = columns.indexOf(kv.at(0));
        if (i < 0)
            qFatal("no figure %s", qPrintable(kv.at(0)));
        out[i] = kv.at(1);
    }
    return out;
}

// Builds a batting line from an innings choice and a full list of kFigureCount figures. Each
// figure sits at the index that its column name has in BattingRules::columns().
BattingRules::Line battingLine(const QString& innings, const QString& set)
{
    return {innings, figures(BattingRules::kFigureCount, BattingRules::columns(), set)};
}

}  // namespace

class TestStatisticsRules : public QObject {
    Q_OBJECT
private slots:
    void figureEntries();
    void count_data();
    void count();
    void dropEntry_data();
    void dropEntry();

    void battingColumnsAndCaptions();
    void battingCheck_data();
    void battingCheck();
    void battingOutcomesLeaveOutRunsAndBases();

    void pitchingColumnsAndCaptions();
    void pitchingCheck_data();
    void pitchingCheck();
    void inningsPitched_data();
    void inningsPitched();
    void inningsAddedWithThirdsCarried();

    void fieldingPositions();
    void fieldingSelections_data();
    void fieldingSelections();
};

// --- shared -------------------------------------------------------------------

void TestStatisticsRules::figureEntries()
{
    // figureEntries(last) lists two-digit entries from the start value through last, inclusive, so
    // there are last + 1 entries when it starts at zero. The optional second argument moves the
    // start: figureEntries(12, 1) begins at "01".
    const QStringList batting = StatisticsRules::figureEntries(15);
    QCOMPARE(batting.size(), 16);
    QCOMPARE(batting.first(), QString("00"));
    QCOMPARE(batting.at(7), QString("07"));
    QCOMPARE(batting.last(), QString("15"));
    QCOMPARE(StatisticsRules::figureEntries(2), QStringList({"00", "01", "02"}));
    QCOMPARE(StatisticsRules::figureEntries(75).last(), QString("75"));
    QCOMPARE(StatisticsRules::figureEntries(35).size(), 36);
    QCOMPARE(StatisticsRules::figureEntries(12, 1).first(), QString("01"));
}

void TestStatisticsRules::count_data()
{
    // Each row pairs a list entry with the number it should count as. Only non-negative two-digit
    // text gives a value; an empty, blank, non-numeric or negative entry counts as 0.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("value");
    QTest::newRow("00") << "00" << 0;
    QTest::newRow("07") << "07" << 7;
    QTest::newRow("15") << "15" << 15;
    QTest::newRow("75") << "75" << 75;
    QTest::newRow("no choice") << "" << 0;
    QTest::newRow("blank") << "  " << 0;
    QTest::newRow("not a number") << "x1" << 0;
    QTest::newRow("negative") << "-3" << 0;
}

void TestStatisticsRules::count()
{
    QFETCH(QString, entry);
    QFETCH(int, value);
    QCOMPARE(StatisticsRules::count(entry), value);
}

void TestStatisticsRules::dropEntry_data()
{
    // A dropped number-image tag becomes the entry it names when that entry is in the list. A tag
    // above the last entry is clamped to that entry, so "03" to "09" dropped on the 00–02 thirds
    // list all give "02". A tag that is not two digits gives an empty entry.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("entry");
    QTest::newRow("09 on innings") << "09" << 35 << "09";
    QTest::newRow("09 on a batting figure") << "09" << 15 << "09";
    QTest::newRow("00 on a pitching figure") << "00" << 75 << "00";
    QTest::newRow("00 on thirds") << "00" << 2 << "00";
    QTest::newRow("01 on thirds") << "01" << 2 << "01";
    QTest::newRow("02 on thirds") << "02" << 2 << "02";
    QTest::newRow("03 on thirds") << "03" << 2 << "02";
    QTest::newRow("07 on thirds") << "07" << 2 << "02";
    QTest::newRow("09 on thirds") << "09" << 2 << "02";
    QTest::newRow("no tag") << "" << 15 << "";
    QTest::newRow("not a number") << "ab" << 15 << "";
    QTest::newRow("one digit") << "7" << 15 << "";
}

void TestStatisticsRules::dropEntry()
{
    QFETCH(QString, tag);
    QFETCH(int, last);
    QFETCH(QString, entry);
    // The list is built fresh from last, so the clamp target is always the final entry of
    // figureEntries(last).
    QCOMPARE(StatisticsRules::dropEntry(tag, StatisticsRules::figureEntries(last)), entry);
}

// --- batting ----------------------------------------------------------------------

void TestStatisticsRules::battingColumnsAndCaptions()
{
    // columns() and captions() are parallel lists of kFigureCount entries, indexed by the
    // BattingRules figure enum. Caption 16 is "Caught Stealing", so the list runs to at least
    // seventeen figures.
    QCOMPARE(BattingRules::columns().size(), int(BattingRules::kFigureCount));
    QCOMPARE(BattingRules::captions().size(), int(BattingRules::kFigureCount));
    QCOMPARE(BattingRules::columns().at(BattingRules::AB), QString("AB"));
    QCOMPARE(BattingRules::columns().at(BattingRules::K), QString("K"));
    QCOMPARE(BattingRules::columns().at(BattingRules::CS), QString("CS"));
    QCOMPARE(BattingRules::captions().at(0), QString("Total At Bats"));
    QCOMPARE(BattingRules::captions().at(9), QString("Fielder Choices"));
    QCOMPARE(BattingRules::captions().at(14), QString("Runs Batted In"));
    QCOMPARE(BattingRules::captions().at(16), QString("Caught Stealing"));
}

void TestStatisticsRules::battingCheck_data()
{
    // Batting has three checks. The outcome figures must add up to Total At Bats and the innings
    // choice must not be "00" or empty. RBIs must then be at least Home Runs, and after that Runs
    // must be at least Home Runs. The first failing check decides the message.
    QTest::addColumn<QString>("innings");
    QTest::addColumn<QString>("set");
    QTest::addColumn<QString>("message");
    // The outcomes are B1 1 + BB 1 + K 2 = 4, which equals AB=04, and the innings is 05, so the
    // line passes.
    QTest::newRow("four at bats: a single, a walk, two strike outs")
        << "05" << "AB=04 B1=01 BB=01 K=02" << "";
    // The figures are the same as in the passing row. Only the innings choice changes, and that
    // alone gives the at-bats message.
    QTest::newRow("the same with innings 00") << "00" << "AB=04 B1=01 BB=01 K=02" << kAtBats;
    QTest::newRow("the same without an innings choice") << "" << "AB=04 B1=01 BB=01 K=02" << kAtBats;
    QTest::newRow("at bats one above") << "05" << "AB=05 B1=01 BB=01 K=02" << kAtBats;
    QTest::newRow("at bats one below") << "05" << "AB=03 B1=01 BB=01 K=02" << kAtBats;
    // All figures at zero make 0 outcomes against 0 at bats, and with innings 05 this passes.
    QTest::newRow("all zero") << "05" << "" << "";
    // These three rows show that RBIs are checked before Runs. HR=01 with neither RBI nor Runs
    // reports RBIs, and HR=01 with an RBI but no run reports RUNS.
    QTest::newRow("home run, no RBI, no run") << "05" << "AB=01 HR=01" << kRbis;
    QTest::newRow("home run, RBI, no run") << "05" << "AB=01 HR=01 RBI=01" << kRuns;
    QTest::newRow("home run, run, no RBI") << "05" << "AB=01 HR=01 Runs=01" << kRbis;
    QTest::newRow("home run, RBI and run") << "05" << "AB=01 HR=01 RBI=01 Runs=01" << "";
    // Here HR is the only outcome, 1 against AB=02. The at-bats mismatch is reported, so that
    // check comes before the home-run checks.
    QTest::newRow("at bats checked before home runs") << "05" << "AB=02 HR=01" << kAtBats;
    QTest::newRow("innings checked before home runs") << "00" << "AB=01 HR=01" << kAtBats;
    QTest::newRow("two home runs, one RBI") << "05" << "AB=02 HR=02 RBI=01 Runs=02" << kRbis;
    // Twelve outcome columns, B1 through K, each at 1, sum to AB=12. Runs and RBI take no part in
    // the sum.
    QTest::newRow("every outcome once")
        << "09" << "AB=12 B1=01 B2=01 B3=01 HR=01 BB=01 SAC=01 HBP=01 OBE=01 FC=01 GO=01 FO=01 K=01 Runs=01 RBI=01"
        << "";
    // 15 is the highest batting figure, and each column holding it still passes when GO alone
    // supplies the 15 outcomes.
    QTest::newRow("fifteens") << "35" << "AB=15 GO=15 Runs=15 RBI=15 SB=15 CS=15" << "";
    // Runs, RBI, SB and CS are not outcomes, so AB=00 still matches. Runs 2 ≥ HR 0 and RBI 2 ≥ HR
    // 0, so the line passes.
    QTest::newRow("runs, RBIs and bases are no outcomes") << "05" << "AB=00 Runs=02 RBI=02 SB=01 CS=01" << "";
}

void TestStatisticsRules::battingCheck()
{
    QFETCH(QString, innings);
    QFETCH(QString, set);
    QFETCH(QString, message);
    // check() returns the message to show and the column to focus. ok() is expected to be true
    // exactly when the message is empty.
    const StatisticsCheck check = BattingRules::check(battingLine(innings, set));
    QCOMPARE(check.message, message);
    QCOMPARE(check.ok(), message.isEmpty());
    // Every failure puts the focus on Total At Bats.
    if (!check.ok())
        QCOMPARE(check.column, BattingRules::columns().at(BattingRules::AB));
}

void TestStatisticsRules::battingOutcomesLeaveOutRunsAndBases()
{
    // The outcome sum is B1 2 + FO 3 + K 4 = 9. AB itself is not summed, or the result would be
    // 18, and Runs, RBI, SB and CS are left out as well.
    QCOMPARE(BattingRules::outcomes(battingLine("05", "AB=09 B1=02 FO=03 K=04 Runs=05 RBI=06 SB=07 CS=08")), 9);
    QCOMPARE(BattingRules::outcomes(battingLine("05", "")), 0);
}

// --- pitching ---------------------------------------------------------------------

void TestStatisticsRules::pitchingColumnsAndCaptions()
{
    QCOMPARE(PitchingRules::columns().size(), int(PitchingRules::kFigureCount));
    QCOMPARE(PitchingRules::captions().size(), int(PitchingRules::kFigureCount));
    QCOMPARE(PitchingRules::columns().at(PitchingRules::Batters), QString("BATTERS"));
    QCOMPARE(PitchingRules::columns().at(PitchingRules::Balks), QString("Balks"));
    QCOMPARE(PitchingRules::columns().at(PitchingRules::WP), QString("WP"));
    QCOMPARE(PitchingRules::captions().at(PitchingRules::Balks), QString("Balks"));
    QCOMPARE(PitchingRules::captions().at(PitchingRules::WP), QString("Wild Pitches"));
    QCOMPARE(PitchingRules::captions().at(PitchingRules::OBE), QString("On By Errors"));
    // The decision names and their captions are parallel lists in the same order. "BlownSave" and
    // "ND" are shown as "Blown Save" and "No Decision".
    QCOMPARE(PitchingRules::decisionColumns(), QStringList({"Win", "Loss", "Save", "BlownSave", "ND"}));
    QCOMPARE(PitchingRules::decisionCaptions(), QStringList({"Win", "Loss", "Save", "Blown Save", "No Decision"}));
}

void TestStatisticsRules::pitchingCheck_data()
{
    using D = PitchingRules::Decision;
    // Each row gives the figures, the decision, the complete-game flag, the expected message and
    // the index of the focused column. A focus of -1 appears only with an empty message and is
    // never looked up.
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("decision");
    QTest::addColumn<bool>("completeGame");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focus");
    const int batters = PitchingRules::Batters;
    const int er = PitchingRules::ER;
    // SO 2 + GO 1 + FO 1 + B1 1 = 5, which matches BATTERS=05.
    QTest::newRow("five batters") << "BATTERS=05 SO=02 GO=01 FO=01 B1=01" << int(D::NoDecision) << false << "" << -1;
    // With everything at zero there are 0 outcomes against 0 batters faced. Unlike at-bats in
    // batting, this fails, because Batters Faced may not be "00".
    QTest::newRow("batters 00, all 00") << "" << int(D::NoDecision) << false << kBatters << batters;
    QTest::newRow("batters one above") << "BATTERS=06 SO=02 GO=01 FO=01 B1=01" << int(D::Win) << false << kBatters
                                       << batters;
    QTest::newRow("batters one below") << "BATTERS=04 SO=02 GO=01 FO=01 B1=01" << int(D::Win) << false << kBatters
                                       << batters;
    // HR counts as an outcome, so BATTERS=01 matches. Runs, ER, Balks and WP are outside the sum,
    // and Runs 3 ≥ ER 2 and Runs 3 ≥ HR 1.
    QTest::newRow("runs, earned runs, balks and wild pitches are no outcomes")
        << "BATTERS=01 HR=01 Runs=03 ER=02 Balks=01 WP=02" << int(D::Loss) << false << "" << -1;
    QTest::newRow("earned runs above runs") << "BATTERS=01 B1=01 Runs=02 ER=03" << int(D::NoDecision) << false
                                            << kEarnedRuns << er;
    // HR=01 with Runs at 00 breaks the home-run rule. The focus goes to the ER column, not the HR
    // column.
    QTest::newRow("home run above runs") << "BATTERS=01 HR=01" << int(D::NoDecision) << false << kHomeRuns << er;
    // Runs 0 is below both ER 1 and HR 1. The earned-runs message is the one returned, so that
    // rule comes first.
    QTest::newRow("earned runs checked before home runs")
        << "BATTERS=01 HR=01 ER=01" << int(D::NoDecision) << false << kEarnedRuns << er;
    // Outcomes HR 1 against BATTERS=02 fail before the ER and HR rules are looked at.
    QTest::newRow("batters checked before earned runs") << "BATTERS=02 HR=01 ER=01" << int(D::NoDecision) << false
                                                        << kBatters << batters;
    // A complete game passes only with Win or Loss. Save, Blown Save, No Decision and no choice at
    // all fail with the focus on ER.
    QTest::newRow("complete game, win") << "BATTERS=01 SO=01" << int(D::Win) << true << "" << -1;
    QTest::newRow("complete game, loss") << "BATTERS=01 SO=01" << int(D::Loss) << true << "" << -1;
    QTest::newRow("complete game, save") << "BATTERS=01 SO=01" << int(D::Save) << true << kCompleteGame << er;
    QTest::newRow("complete game, blown save") << "BATTERS=01 SO=01" << int(D::BlownSave) << true << kCompleteGame
                                               << er;
    QTest::newRow("complete game, no decision") << "BATTERS=01 SO=01" << int(D::NoDecision) << true
                                                << kCompleteGame << er;
    QTest::newRow("complete game, none chosen") << "BATTERS=01 SO=01" << int(D::None) << true << kCompleteGame << er;
    QTest::newRow("home runs checked before the complete game")
        << "BATTERS=01 HR=01" << int(D::Save) << true << kHomeRuns << er;
    // Without the complete-game flag, the decision is not checked.
    QTest::newRow("save without complete game") << "BATTERS=01 SO=01" << int(D::Save) << false << "" << -1;
    // 75 is the highest pitching figure; BATTERS=75 with SO=75 passes.
    QTest::newRow("seventy-five batters") << "BATTERS=75 SO=75" << int(D::Win) << false << "" << -1;
}

void TestStatisticsRules::pitchingCheck()
{
    QFETCH(QString, set);
    QFETCH(int, decision);
    QFETCH(bool, completeGame);
    QFETCH(QString, message);
    QFETCH(int, focus);
    // Innings "03" and thirds "00" are fixed because none of these rows depend on innings pitched.
    // start follows completeGame, so a complete-game row is also a started game.
    PitchingRules::Line line;
    line.innings = QStringLiteral("03");
    line.thirds = QStringLiteral("00");
    line.figures = figures(PitchingRules::kFigureCount, PitchingRules::columns(), set);
    line.decision = PitchingRules::Decision(decision);
    line.completeGame = completeGame;
    line.start = completeGame;
    const StatisticsCheck check = PitchingRules::check(line);
    QCOMPARE(check.message, message);
    if (!check.ok())
        QCOMPARE(check.column, PitchingRules::columns().at(focus));
}

void TestStatisticsRules::inningsPitched_data()
{
    // inningsPitched carries every three thirds into a whole inning and keeps the remainder. For 1
    // inning and 8 thirds: 8 / 3 = 2 carried, giving 3 innings, and 8 % 3 = 2 thirds left, so
    // "2/3" and 3·3 + 2 = 11 outs.
    QTest::addColumn<int>("innings");
    QTest::addColumn<int>("thirds");
    QTest::addColumn<int>("wholeInnings");
    QTest::addColumn<int>("leftThirds");
    QTest::addColumn<QString>("thirdsText");
    QTest::addColumn<int>("outs");
    QTest::newRow("6 and 2/3") << 6 << 2 << 6 << 2 << "2/3" << 20;
    QTest::newRow("two pitchers: 5 + 3 innings, 2 + 2 thirds") << 8 << 4 << 9 << 1 << "1/3" << 28;
    // With no thirds left over, thirdsText() is empty rather than "0/3".
    QTest::newRow("whole innings") << 9 << 0 << 9 << 0 << "" << 27;
    QTest::newRow("three thirds make an inning") << 2 << 3 << 3 << 0 << "" << 9;
    QTest::newRow("a reliever's two outs") << 0 << 2 << 0 << 2 << "2/3" << 2;
    QTest::newRow("nothing") << 0 << 0 << 0 << 0 << "" << 0;
    QTest::newRow("many thirds") << 1 << 8 << 3 << 2 << "2/3" << 11;
}

void TestStatisticsRules::inningsPitched()
{
    QFETCH(int, innings);
    QFETCH(int, thirds);
    QFETCH(int, wholeInnings);
    QFETCH(int, leftThirds);
    QFETCH(QString, thirdsText);
    QFETCH(int, outs);
    const PitchingRules::InningsPitched ip = PitchingRules::inningsPitched(innings, thirds);
    QCOMPARE(ip.innings, wholeInnings);
    QCOMPARE(ip.thirds, leftThirds);
    QCOMPARE(ip.thirdsText(), thirdsText);
    QCOMPARE(ip.outs(), outs);
    // Carrying thirds never changes the total outs. The normalized value always equals 3 × raw
    // innings + raw thirds.
    QCOMPARE(ip.outs(), 3 * innings + thirds);
}

void TestStatisticsRules::inningsAddedWithThirdsCarried()
{
    // add sums two innings-pitched values and carries again. 5 2/3 + 3 2/3 = 8 innings and 4
    // thirds, which becomes 9 1/3, or 28 outs.
    const auto a = PitchingRules::inningsPitched(5, 2);
    const auto b = PitchingRules::inningsPitched(3, 2);
    QCOMPARE(PitchingRules::add(a, b), PitchingRules::inningsPitched(9, 1));
    QCOMPARE(PitchingRules::add(a, b).outs(), 28);
    // 1/3 + 2/3 fills exactly one inning with no thirds left.
    QCOMPARE(PitchingRules::add(PitchingRules::inningsPitched(0, 1), PitchingRules::inningsPitched(0, 2)),
             PitchingRules::inningsPitched(1, 0));
}

// --- fielding -----------------------------------------------------------------------

void TestStatisticsRules::fieldingPositions()
{
    // The thirteen positions come in this fixed order, ending with "Rover" and "Other". The three
    // figure columns are matched by captions at the same index.
    QCOMPARE(FieldingRules::positions(),
             QStringList({"Pitcher", "Catcher", "1st Base", "2nd Base", "3rd Base", "Shortstop", "Left Field",
                          "Left Center", "Center Field", "Right Center", "Right Field", "Rover", "Other"}));
    QCOMPARE(FieldingRules::columns(), QStringList({"ASSISTS", "PUTOUTS", "Errors"}));
    QCOMPARE(FieldingRules::captions(), QStringList({"Assists", "Putouts", "Errors"}));
}

void TestStatisticsRules::fieldingSelections_data()
{
    using S = FieldingRules::Selection;
    // firstMissing checks the selections in the order league, team, game, player, position and
    // reports the first one that is empty or only spaces, or None when all five are set.
    QTest::addColumn<QStringList>("selections");
    QTest::addColumn<int>("missing");
    const QString g = QStringLiteral("1997-Jun-15,07:30 PM,Lions");
    QTest::newRow("all five") << QStringList{"Western", "Tigers", g, "Cobb, Ty ", "Catcher"} << int(S::None);
    QTest::newRow("no position") << QStringList{"Western", "Tigers", g, "Cobb, Ty ", ""} << int(S::Position);
    // A position of only spaces counts as missing, just like an empty one.
    QTest::newRow("blank position") << QStringList{"Western", "Tigers", g, "Cobb, Ty ", "   "} << int(S::Position);
    QTest::newRow("no player") << QStringList{"Western", "Tigers", g, "", "Catcher"} << int(S::Player);
    QTest::newRow("no game") << QStringList{"Western", "Tigers", "", "Cobb, Ty ", "Catcher"} << int(S::Game);
    QTest::newRow("no team") << QStringList{"Western", " ", g, "Cobb, Ty ", "Catcher"} << int(S::Team);
    QTest::newRow("no league") << QStringList{"", "Tigers", g, "Cobb, Ty ", "Catcher"} << int(S::League);
    // When several selections are missing, the earliest in the order is reported, so an empty row
    // names the league.
    QTest::newRow("nothing: the league first") << QStringList{"", "", "", "", ""} << int(S::League);
    QTest::newRow("player before position") << QStringList{"Western", "Tigers", g, "", ""} << int(S::Player);
    QTest::newRow("team before game") << QStringList{"Western", "", "", "Cobb, Ty ", ""} << int(S::Team);
}

void TestStatisticsRules::fieldingSelections()
{
    QFETCH(QStringList, selections);
    QFETCH(int, missing);
    // The entry is built from the five selections by position: league, team, game, player,
    // position. The data rows must keep this order.
    const FieldingRules::Entry e{selections[0], selections[1], selections[2], selections[3], selections[4]};
    QCOMPARE(int(FieldingRules::firstMissing(e)), missing);
}

VELMORA_TEST_SUITE_APPLESS(TestStatisticsRules)
#include "tst_statisticsrules.moc"

