/*
 * Checks the statistics arithmetic and text layout of the reports library. formatCount and
 * formatFigure turn numbers into fixed-width text. computeBattingFigures, computePitchingFigures
 * and fieldingAverage derive averages from summed counts. formatBattingLine, formatPitchingLine
 * and formatFieldingLine lay counts and figures out as one report line. Data-driven slots feed
 * rows of inputs to a single comparing slot, while the worked cases build counts, add games with
 * +=, and compare both the figures and the whole line down to its length. The last slot checks
 * that sums and averages hold once counts pass 32767.
 */
#include <QtTest>

#include "reports/StatisticsFigures.h"
#include "support/TestMain.h"

using namespace velmora::reports;

namespace {

using B = BattingSlot;
using P = PitchingSlot;
using F = FieldingSlot;

// The fields of a statistics line and the blanks between them: each field
// followed by its count of blanks, the last by none.
QString line(int leading, const QList<std::pair<QString, int>>& fields)
{
    // Leading blanks come first, then each field with its own trailing blanks, so the last field
    // passes 0 to leave no blank at the end.
    QString out(leading, ' ');
    for (const auto& [text, blanks] : fields)
        out += text + QString(blanks, ' ');
    return out;
}

// The expected batting line has 17 leading blanks and exactly two blanks between fields. With 20
// three-character counts and three six-character figures this gives 17 + 60 + 18 + 44 = 139
// characters.
QString battingLine(const QStringList& fields)
{
    return QString(17, ' ') + fields.join("  ");
}

// One pitcher's game: whole innings, thirds, flags and counts.
PitchingCounts game(int innings, int thirds, bool start, bool complete, bool win, bool loss,
                    std::initializer_list<std::pair<int, int>> counts)
{
    // Outs holds only the whole innings, three outs each, and the odd outs go in Thirds. So 6
    // innings and 2 thirds become Outs 18 and Thirds 2, which the figures read together as 20
    // thirds.
    PitchingCounts c;
    c[P::Outs] = innings * 3;
    c[P::Thirds] = thirds;
    // The flags are stored as 0 or 1 counts, so adding games with += totals starts, complete
    // games, wins and losses.
    c[P::Starts] = start;
    c[P::CompleteGames] = complete;
    c[P::Wins] = win;
    c[P::Losses] = loss;
    // Each call is one appearance. The listed counts are written after the defaults, so a slot
    // named in counts replaces what the flags or innings set.
    c[P::Appearances] = 1;
    for (const auto& [slot, value] : counts)
        c[slot] = value;
    return c;
}

}  // namespace

class TestStatisticsFigures : public QObject {
    Q_OBJECT

private slots:
    void counts_data();
    void counts();
    void figures_data();
    void figures();

    void battingFigures_data();
    void battingFigures();
    void battingWorkedLine();
    void battingHeadings();

    void pitchingWorkedCase();
    void pitchingFigures_data();
    void pitchingFigures();

    void fieldingAverage_data();
    void fieldingAverage();
    void fieldingWorkedLine();

    void sumsBeyondSixteenBits();
};

void TestStatisticsFigures::counts_data()
{
    // formatCount pads to at least three digits and never cuts a wider value.
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0 << "000";
    QTest::newRow("one digit") << 7 << "007";
    QTest::newRow("two digits") << 15 << "015";
    QTest::newRow("three digits") << 999 << "999";
    // A wider value keeps every digit, so the line grows by the extra characters instead of losing
    // any.
    QTest::newRow("four digits kept") << 1234 << "1234";
    QTest::newRow("past 32767") << 40000 << "40000";
}

void TestStatisticsFigures::counts()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QCOMPARE(formatCount(value), text);
}

// integerDigits is the zero-padded width of the whole part and decimals the fixed count after the
// point.
void TestStatisticsFigures::figures_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("integerDigits");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("two thirds") << 2.0 / 3 << 1 << 4 << "0.6667";
    QTest::newRow("one third") << 1.0 / 3 << 1 << 4 << "0.3333";
    QTest::newRow("three quarters") << 0.75 << 1 << 4 << "0.7500";
    QTest::newRow("zero") << 0.0 << 1 << 4 << "0.0000";
    QTest::newRow("above one") << 1.25 << 1 << 4 << "1.2500";
    QTest::newRow("whole one") << 1.0 << 1 << 3 << "1.000";
    QTest::newRow("seven eighths") << 7.0 / 8 << 1 << 3 << "0.875";
    // Exact halves round away from zero, also where binary holds them a
    // hair below the half.
    QTest::newRow("half up, exact in binary") << 0.125 << 1 << 2 << "0.13";
    QTest::newRow("half up, 1/160") << 1.0 / 160 << 1 << 4 << "0.0063";
    QTest::newRow("half up, 0.0005") << 1.0 / 2000 << 1 << 3 << "0.001";
    // The whole part is padded to three digits, giving 002, while 2.675 rounds up to .68.
    QTest::newRow("half up, 2.675") << 2.675 << 3 << 2 << "002.68";
    QTest::newRow("half up, one decimal") << 0.25 << 3 << 1 << "000.3";
    // 0.12499 is below the half, so it rounds down to 0.12.
    QTest::newRow("just below half") << 0.12499 << 1 << 2 << "0.12";
    // The sign stands before the padded digits, and rounding goes away from zero, so -0.125
    // becomes -0.13 rather than -0.12.
    QTest::newRow("negative half") << -0.125 << 1 << 2 << "-0.13";
    // Pitching innings are thirds over three: 41/3 = 13.666… shows as 013.7 and 40/3 = 13.333… as
    // 013.3.
    QTest::newRow("innings 41/3") << 41.0 / 3 << 3 << 1 << "013.7";
    QTest::newRow("innings 40/3") << 40.0 / 3 << 3 << 1 << "013.3";
    QTest::newRow("whole innings") << 1.0 << 3 << 1 << "001.0";
    // 105/41 = 2.5609… is the ERA of the pitching worked case, shown as 002.56.
    QTest::newRow("era") << 105.0 / 41 << 3 << 2 << "002.56";
    // The carry from the decimals reaches the whole part: 9.999 at two decimals becomes 010.00.
    QTest::newRow("era rounds up to next whole") << 9.999 << 3 << 2 << "010.00";
    // 1234.56 is wider than three integer digits, so all four are kept rather than cut.
    QTest::newRow("four integer digits") << 1234.56 << 3 << 1 << "1234.6";
    // A NaN prints as zero at the requested width instead of as text.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1 << 4 << "0.0000";
}

void TestStatisticsFigures::figures()
{
    QFETCH(double, value);
    QFETCH(int, integerDigits);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(formatFigure(value, integerDigits, decimals), text);
}

void TestStatisticsFigures::battingFigures_data()
{
    QTest::addColumn<BattingCounts>("counts");
    QTest::addColumn<int>("oab");
    QTest::addColumn<int>("hits");
    QTest::addColumn<int>("tb");
    QTest::addColumn<QString>("batAvg");
    QTest::addColumn<QString>("obAvg");
    QTest::addColumn<QString>("slug");

    // Worked case: hits are B1 + HR = 2 and total bases 1 + 4 = 5. OAB is 4 at bats less 1 walk =
    // 3, giving a batting average of 2/3 and an on-base average of (2 hits + 1 walk)/4 = 0.75.
    BattingCounts worked;
    worked[B::Innings] = 5;
    worked[B::AB] = 4;
    worked[B::B1] = 1;
    worked[B::HR] = 1;
    worked[B::BB] = 1;
    worked[B::K] = 1;
    worked[B::Runs] = 1;
    worked[B::RBI] = 2;
    // Slugging divides by all four at bats, not the three official ones.
    QTest::newRow("worked case") << worked << 3 << 2 << 5 << "0.6667" << "0.7500" << "1.2500";

    // With no counts every divisor is zero, and each figure comes out as 0 instead of failing.
    QTest::newRow("no at bats") << BattingCounts{} << 0 << 0 << 0 << "0.0000" << "0.0000"
                                << "0.0000";

    // OAB is 4 − 2 − 1 − 1 = 0, so the batting average has no divisor and shows 0.0000. Three of
    // the four at bats still count as reaching base, giving 0.7500.
    BattingCounts walks;
    walks[B::AB] = 4;
    walks[B::BB] = 2;
    walks[B::SAC] = 1;
    walks[B::HBP] = 1;
    QTest::newRow("only walks, sacrifices, hit by pitch")
        << walks << 0 << 0 << 0 << "0.0000" << "0.7500" << "0.0000";

    // An on by error is neither a hit nor taken off the at bats. OAB stays 3, hits 1, total bases
    // 2, both averages 1/3, and slugging 2/3.
    BattingCounts errors;
    errors[B::AB] = 3;
    errors[B::OBE] = 2;
    errors[B::B2] = 1;
    QTest::newRow("on by error raises OAB") << errors << 3 << 1 << 2 << "0.3333" << "0.3333"
                                            << "0.6667";

    // Each of nine kinds appears once. Hits are B1, B2, B3 and HR = 4, total bases 1 + 2 + 3 + 4 =
    // 10, and OAB is 9. The averages are 4/9 = 0.4444 and slugging 10/9 = 1.1111.
    BattingCounts all;
    for (int s : {B::B1, B::B2, B::B3, B::HR, B::OBE, B::FC, B::GO, B::FO, B::K})
        all[s] = 1;
    all[B::AB] = 9;
    QTest::newRow("every official at bat kind") << all << 9 << 4 << 10 << "0.4444" << "0.4444"
                                                << "1.1111";
}

void TestStatisticsFigures::battingFigures()
{
    QFETCH(BattingCounts, counts);
    QFETCH(int, oab);
    QFETCH(int, hits);
    QFETCH(int, tb);
    QFETCH(QString, batAvg);
    QFETCH(QString, obAvg);
    QFETCH(QString, slug);
    // The figures are formatted at one integer digit and four decimals, the width the batting line
    // uses.
    const BattingFigures f = computeBattingFigures(counts);
    QCOMPARE(f.oab, oab);
    QCOMPARE(f.hits, hits);
    QCOMPARE(f.tb, tb);
    QCOMPARE(formatFigure(f.batAvg, 1, 4), batAvg);
    QCOMPARE(formatFigure(f.obAvg, 1, 4), obAvg);
    QCOMPARE(formatFigure(f.slug, 1, 4), slug);
}

void TestStatisticsFigures::battingWorkedLine()
{
    BattingCounts c;
    c[B::Innings] = 5;
    c[B::AB] = 4;
    c[B::B1] = 1;
    c[B::HR] = 1;
    c[B::BB] = 1;
    c[B::K] = 1;
    c[B::Runs] = 1;
    c[B::RBI] = 2;
    // OBE is set to zero explicitly so the second half of the test can raise it alone.
    c[B::OBE] = 0;
    const QString text = formatBattingLine(c, computeBattingFigures(c));
    // The first eight fields are innings, AB, OAB, hits, the two averages, total bases and
    // slugging, matching the heading. The remaining counts follow in slot order.
    QCOMPARE(text, battingLine({"005", "004", "003", "002", "0.6667", "0.7500", "005", "1.2500",
                                "001", "000", "000", "001", "000", "001", "000", "001", "000",
                                "000", "000", "001", "002", "000", "000"}));
    QCOMPARE(text.size(), 139);

    // An on-by-error count shows only through OAB and the batting average.
    c[B::OBE] = 1;
    // Raising AB together with OBE leaves OAB at 5 − 1 = 4, so the batting average becomes 2/4.
    c[B::AB] = 5;
    // simplified() collapses the runs of blanks, so splitting on one blank yields exactly the
    // fields.
    const QStringList fields = formatBattingLine(c, computeBattingFigures(c)).simplified().split(' ');
    QCOMPARE(fields.size(), 23);
    QCOMPARE(fields.at(2), QStringLiteral("004"));
    QCOMPARE(fields.at(4), QStringLiteral("0.5000"));
}

void TestStatisticsFigures::battingHeadings()
{
    const QString heading = battingGridHeading();
    // Only prefixes and suffixes are compared; grid and print headings space the same captions
    // differently.
    QVERIFY(heading.startsWith(QString(17, ' ') + "Inn    AB   OAB  Hits BatAvg   OBAvg"));
    QVERIFY(heading.endsWith(" SB   CS"));
    QVERIFY(battingPrintHeading().startsWith("Inn   AB   OAB Hits  BatAvg  OBAvg  TB     SLG%"));
    QVERIFY(battingPrintHeading().endsWith("   FC  Runs RBI   SB  CS"));
    QVERIFY(pitchingGridHeading().startsWith(" Inn    App  GS  CG  Win  Loss  WinPCT"));
    QVERIFY(pitchingPrintHeading().endsWith(" OBE  WP  Balks"));
}

void TestStatisticsFigures::pitchingWorkedCase()
{
    using C = std::pair<int, int>;
    const PitchingCounts first =
        game(7, 0, true, true, true, false,
             {C{P::ER, 2}, C{P::Runs, 3}, C{P::B1, 4}, C{P::B2, 1}, C{P::B3, 0}, C{P::HR, 1},
              C{P::SO, 6}, C{P::BB, 2}, C{P::HBP, 1}, C{P::GO, 5}, C{P::FO, 7}, C{P::OBE, 1},
              C{P::WP, 1}, C{P::Balks, 0}});
    const PitchingCounts second =
        game(6, 2, true, false, false, true,
             {C{P::ER, 3}, C{P::Runs, 4}, C{P::B1, 5}, C{P::B2, 2}, C{P::B3, 1}, C{P::HR, 0},
              C{P::SO, 3}, C{P::BB, 3}, C{P::HBP, 0}, C{P::GO, 6}, C{P::FO, 5}, C{P::OBE, 0},
              C{P::WP, 0}, C{P::Balks, 1}});
    PitchingCounts season = first;
    // Season sum: outs 21 + 18 = 39 plus 2 thirds gives 41 thirds, one win and one loss.
    season += second;

    // The second argument is the league's game length. The ERA is 5 earned runs × 7 / (41/3) =
    // 105/41 = 2.56, and with 9 it is 135/41 = 3.29.
    const PitchingFigures seven = computePitchingFigures(season, 7);
    QCOMPARE(formatFigure(seven.innings, 3, 1), QStringLiteral("013.7"));
    QCOMPARE(formatFigure(seven.winPct, 1, 4), QStringLiteral("0.5000"));
    QCOMPARE(formatFigure(seven.era, 3, 2), QStringLiteral("002.56"));
    // Hits are singles 4 + 5, doubles 1 + 2, triples 0 + 1 and home runs 1 + 0, which gives 14.
    QCOMPARE(seven.hits, 14);
    QCOMPARE(formatFigure(computePitchingFigures(season, 9).era, 3, 2), QStringLiteral("003.29"));

    const QString text = formatPitchingLine(season, seven);
    // The pitching line has uneven spacing, so each field's trailing blanks are spelled out.
    // Together they add up to 141 characters.
    QCOMPARE(text, line(0, {{"013.7", 2}, {"002", 2}, {"002", 1}, {"001", 1}, {"001", 2},
                            {"001", 5}, {"0.5000", 5}, {"000", 4}, {"000", 6}, {"007", 4},
                            {"005", 3}, {"002.56", 2}, {"014", 1}, {"009", 1}, {"003", 2},
                            {"001", 1}, {"001", 2}, {"009", 2}, {"005", 2}, {"001", 1},
                            {"011", 2}, {"012", 2}, {"001", 2}, {"001", 3}, {"001", 0}}));
    QCOMPARE(text.size(), 141);
}

void TestStatisticsFigures::pitchingFigures_data()
{
    QTest::addColumn<PitchingCounts>("counts");
    QTest::addColumn<int>("leagueInnings");
    QTest::addColumn<QString>("innings");
    QTest::addColumn<QString>("winPct");
    QTest::addColumn<QString>("era");

    // Three appearances of one third each make 3 thirds, or 1.0 inning. With no decision the win
    // percentage stays 0.0000.
    PitchingCounts thirds = game(0, 1, false, false, false, false, {});
    thirds += game(0, 1, false, false, false, false, {});
    thirds += game(0, 1, false, false, false, false, {});
    QTest::newRow("three thirds make an inning") << thirds << 9 << "001.0" << "0.0000" << "000.00";

    // No outs means the ERA has a zero divisor, and it shows 000.00 instead of an infinite value.
    PitchingCounts noOuts = game(0, 0, true, false, false, true, {{P::ER, 4}});
    QTest::newRow("earned runs without an out") << noOuts << 9 << "000.0" << "0.0000" << "000.00";

    // Saves are not decisions: 1 + 2 = 3 innings with no win or loss leaves the win percentage at
    // 0.
    PitchingCounts reliever = game(1, 0, false, false, false, false, {{P::Saves, 1}});
    reliever += game(2, 0, false, false, false, false, {{P::Saves, 1}});
    QTest::newRow("saves and no decision") << reliever << 9 << "003.0" << "0.0000" << "000.00";

    // 1 earned run × league innings / 1 inning gives 9.00 in a 9-inning league and 7.00 in a
    // 7-inning one.
    PitchingCounts one = game(1, 0, false, false, true, false, {{P::ER, 1}});
    QTest::newRow("one earned run in one inning, 9-inning league")
        << one << 9 << "001.0" << "1.0000" << "009.00";
    QTest::newRow("the same in a 7-inning league") << one << 7 << "001.0" << "1.0000" << "007.00";

    // 9 + 9 + 8 innings plus 1 third make 79 thirds, or 26.3 innings. The win percentage is 2/3,
    // and the ERA is 2 × 9 / (79/3) = 54/79 = 0.68.
    PitchingCounts wins = game(9, 0, true, true, true, false, {});
    wins += game(9, 0, true, true, true, false, {});
    wins += game(8, 1, true, false, false, true, {{P::ER, 2}});
    QTest::newRow("two wins, one loss") << wins << 9 << "026.3" << "0.6667" << "000.68";
}

void TestStatisticsFigures::pitchingFigures()
{
    QFETCH(PitchingCounts, counts);
    QFETCH(int, leagueInnings);
    QFETCH(QString, innings);
    QFETCH(QString, winPct);
    QFETCH(QString, era);
    const PitchingFigures f = computePitchingFigures(counts, leagueInnings);
    QCOMPARE(formatFigure(f.innings, 3, 1), innings);
    QCOMPARE(formatFigure(f.winPct, 1, 4), winPct);
    QCOMPARE(formatFigure(f.era, 3, 2), era);
}

void TestStatisticsFigures::fieldingAverage_data()
{
    QTest::addColumn<int>("assists");
    QTest::addColumn<int>("putouts");
    QTest::addColumn<int>("errors");
    QTest::addColumn<QString>("average");
    // The average is (assists + putouts) / (assists + putouts + errors). For example (2 + 5)/8 =
    // 0.875 and 49/50 = 0.980, while no chances give 0.000.
    QTest::newRow("worked case") << 2 << 5 << 1 << "0.875";
    QTest::newRow("no chances") << 0 << 0 << 0 << "0.000";
    QTest::newRow("three putouts") << 0 << 3 << 0 << "1.000";
    QTest::newRow("one putout") << 0 << 1 << 0 << "1.000";
    QTest::newRow("only errors") << 0 << 0 << 2 << "0.000";
    QTest::newRow("regular fielder") << 20 << 29 << 1 << "0.980";
}

void TestStatisticsFigures::fieldingAverage()
{
    QFETCH(int, assists);
    QFETCH(int, putouts);
    QFETCH(int, errors);
    QFETCH(QString, average);
    FieldingCounts c;
    c[F::Assists] = assists;
    c[F::Putouts] = putouts;
    c[F::Errors] = errors;
    // The call is qualified because the slot fieldingAverage hides the free function of the same
    // name inside this class.
    QCOMPARE(formatFigure(velmora::reports::fieldingAverage(c), 1, 3), average);
}

void TestStatisticsFigures::fieldingWorkedLine()
{
    FieldingCounts c;
    c[F::Assists] = 2;
    c[F::Putouts] = 5;
    c[F::Errors] = 1;
    const QString text = formatFieldingLine(c, velmora::reports::fieldingAverage(c));
    // 22 leading blanks, then three counts each followed by seven blanks, then the five-character
    // average: 22 + 3 × 10 + 5 = 57.
    QCOMPARE(text, line(22, {{"002", 7}, {"005", 7}, {"001", 7}, {"0.875", 0}}));
    QCOMPARE(text.size(), 57);
    QCOMPARE(fieldingGridHeading(),
             QStringLiteral("                 Assists  PutOuts  Errors  Fielding Average"));
}

void TestStatisticsFigures::sumsBeyondSixteenBits()
{
    // A long season of a busy league: the sums pass 32767 without wrapping.
    BattingCounts game;
    // 2500 games of 15 at bats give 37500, and 5 singles each give 12500 hits, so the average is
    // 12500/37500 = 0.3333.
    game[B::AB] = 15;
    game[B::B1] = 5;
    game[B::GO] = 10;
    BattingCounts season;
    for (int i = 0; i < 2500; ++i)
        season += game;
    QCOMPARE(season[B::AB], 37500);
    const BattingFigures f = computeBattingFigures(season);
    QCOMPARE(f.oab, 37500);
    QCOMPARE(formatFigure(f.batAvg, 1, 4), QStringLiteral("0.3333"));
    const QStringList fields = formatBattingLine(season, f).simplified().split(' ');
    // The at bats field keeps all five digits instead of wrapping or being cut.
    QCOMPARE(fields.at(1), QStringLiteral("37500"));

    FieldingCounts chances;
    // The chances sum to 80000, itself past 16 bits, and 40000/80000 gives 0.500.
    chances[F::Putouts] = 40000;
    chances[F::Errors] = 40000;
    QCOMPARE(formatFigure(velmora::reports::fieldingAverage(chances), 1, 3), QStringLiteral("0.500"));
}

// The class is declared in this .cpp file with Q_OBJECT, so its moc output is included here.
VELMORA_TEST_SUITE_GUILESS(TestStatisticsFigures)
#include "tst_statisticsfigures.moc"
