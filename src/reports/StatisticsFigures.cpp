/*
 * Turns the summed counts of batting, pitching and fielding into derived figures, fixed-width
 * report lines, plain spreadsheet fields and headings. Report counts are padded to at least three
 * digits, with any minus sign in front. Figures are rounded half away from zero to a fixed number
 * of decimals. LineBuilder reserves room for a line once and appends each field followed by its
 * own run of blanks, so a line's columns rest on those blank counts and the digit widths. A ratio
 * whose denominator is zero comes out as 0.
 */
#include "reports/StatisticsFigures.h"

#include <QStringList>
#include <cmath>

namespace velmora::reports {

namespace {

// The digits of a number that is not negative, at least minDigits of them
// (leading zeros), appended without a text of their own: a report formats
// some twenty of them for every line.
void appendDigits(QString& out, quint64 value, int minDigits)
{
    // Twenty places hold every quint64, which has at most 20 decimal digits. Digits are gathered
    // lowest first and written back in reverse.
    char16_t digits[20];
    int n = 0;
    // The do-while writes one digit for zero; with minDigits 3, a value of 7 becomes "007".
    do {
        digits[n++] = char16_t(u'0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = n; i < minDigits; ++i)
        out += QLatin1Char('0');
    while (n > 0)
        out += QChar(digits[--n]);
}

void appendCount(QString& out, qint32 value)
{
    if (value < 0)
        out += QLatin1Char('-');
    // The value is widened to 64 bits before qAbs, so the most negative qint32 still has a
    // magnitude; -5 gives "-005".
    appendDigits(out, quint64(qAbs(qint64(value))), 3);
}

void appendFigure(QString& out, double value, int integerDigits, int decimals)
{
    // A non-finite value, such as a division that slipped through, prints as zero.
    if (!std::isfinite(value))
        value = 0;
    double scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // A ratio that is an exact half in decimals (1/8 = 0.125) may be held a
    // hair below the half in binary; the nudge, far smaller than the gap
    // between any two ratios of the program's counts and a half, brings it
    // back before rounding half away from zero.
    const double scaled = std::abs(value) * scale;
    // With 2 decimals, 0.125 scales to 12.5 and rounds to 13, giving "0.13".
    const double rounded = std::floor(scaled + 0.5 + scaled * 1e-12);
    const qint64 whole = qint64(rounded);
    // 41/3 innings with 3 integer digits and 1 decimal: scaled 136.67 rounds to 137, so the
    // integer part is 13 and the fraction 7, giving "013.7".
    const qint64 intPart = whole / qint64(scale);
    const qint64 fracPart = whole % qint64(scale);

    // The sign is tested against the rounded magnitude, so -0.00004 at 4 decimals prints "0.0000"
    // without a minus.
    if (value < 0 && whole != 0)
        out += QLatin1Char('-');
    appendDigits(out, quint64(intPart), integerDigits);
    if (decimals > 0) {
        out += QLatin1Char('.');
        appendDigits(out, quint64(fracPart), decimals);
    }
}

}  // namespace

QString formatCount(qint32 value)
{
    QString text;
    appendCount(text, value);
    return text;
}

QString formatFigure(double value, int integerDigits, int decimals)
{
    QString text;
    appendFigure(text, value, integerDigits, decimals);
    return text;
}

// Unlike formatCount, there is no padding: 7 gives "7".
QString plainCount(qint32 value)
{
    return QString::number(value);
}

// At least one digit before the point, without padding: 1/3 at 4 decimals gives "0.3333".
QString plainFigure(double value, int decimals)
{
    QString text;
    appendFigure(text, value, 1, decimals);
    return text;
}

namespace {

// Joins the fields of a line, each followed by its own blanks, in one text
// made room for once (the line's usual length).
class LineBuilder {
public:
    // The leading blanks come first, so every field after them follows at a fixed offset.
    LineBuilder(int leadingBlanks, qsizetype usualLength)
    {
        m_text.reserve(usualLength);
        blanks(leadingBlanks);
    }
    LineBuilder& count(qint32 v, int blanksAfter)
    {
        appendCount(m_text, v);
        return blanks(blanksAfter);
    }
    LineBuilder& figure(double v, int integerDigits, int decimals, int blanksAfter)
    {
        appendFigure(m_text, v, integerDigits, decimals);
        return blanks(blanksAfter);
    }
    LineBuilder& ratio4(double v, int blanksAfter) { return figure(v, 1, 4, blanksAfter); }
    QString text() const { return m_text; }

private:
    LineBuilder& blanks(int n)
    {
        // The text grows by n blanks at once; zero or fewer adds nothing.
        if (n > 0)
            m_text.resize(m_text.size() + n, QLatin1Char(' '));
        return *this;
    }

    QString m_text;
};

}  // namespace

// ---- Batting ---------------------------------------------------------------

BattingFigures computeBattingFigures(const BattingCounts& c)
{
    using S = BattingSlot;
    // Two singles, a home run, a strikeout and a ground out with 5 AB give 3 hits, 5 OAB and 6
    // total bases, so BatAvg is 0.6 and Slug is 1.2. OBAvg and Slug divide by the AB slot, and OAB
    // is the denominator of BatAvg.
    BattingFigures f;
    f.hits = c[S::B1] + c[S::B2] + c[S::B3] + c[S::HR];
    f.oab = f.hits + c[S::OBE] + c[S::FC] + c[S::GO] + c[S::FO] + c[S::K];
    f.tb = c[S::B1] + 2 * c[S::B2] + 3 * c[S::B3] + 4 * c[S::HR];
    f.batAvg = f.oab > 0 ? double(f.hits) / f.oab : 0.0;
    f.obAvg = c[S::AB] >= 1 ? double(f.hits + c[S::BB] + c[S::HBP]) / c[S::AB] : 0.0;
    f.slug = c[S::AB] >= 1 ? double(f.tb) / c[S::AB] : 0.0;
    return f;
}

// The 17 leading blanks match the 17 blanks that start battingGridHeading. The fields follow the
// heading's order, not slot order.
QString formatBattingLine(const BattingCounts& c, const BattingFigures& f)
{
    using S = BattingSlot;
    // Every field followed by two blanks but the last.
    return LineBuilder(17, 160)
        .count(c[S::Innings], 2)
        .count(c[S::AB], 2)
        .count(f.oab, 2)
        .count(f.hits, 2)
        .ratio4(f.batAvg, 2)
        .ratio4(f.obAvg, 2)
        .count(f.tb, 2)
        .ratio4(f.slug, 2)
        .count(c[S::B1], 2)
        .count(c[S::B2], 2)
        .count(c[S::B3], 2)
        .count(c[S::HR], 2)
        .count(c[S::SAC], 2)
        .count(c[S::BB], 2)
        .count(c[S::HBP], 2)
        .count(c[S::K], 2)
        .count(c[S::GO], 2)
        .count(c[S::FO], 2)
        .count(c[S::FC], 2)
        .count(c[S::Runs], 2)
        .count(c[S::RBI], 2)
        .count(c[S::SB], 2)
        .count(c[S::CS], 0)
        .text();
}

QString battingGridHeading()
{
    return QString(17, QLatin1Char(' '))
           + QStringLiteral("Inn    AB   OAB  Hits BatAvg   OBAvg  TB     Slug%  1B    2B"
                            "    3B    HR  Sac   BB    HBP  K    GO    FO   FC  Runs RBIs"
                            " SB   CS");
}

QString battingPrintHeading()
{
    return QStringLiteral("Inn   AB   OAB Hits  BatAvg  OBAvg  TB     SLG%"
                          " 1B    2B    3B   HR  SAC  BB   HBP  K     GO    FO"
                          "   FC  Runs RBI   SB  CS");
}

// The split relies on every heading being one word without blanks.
QStringList battingPrintHeadings()
{
    return battingPrintHeading().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// 23 fields, in the order of battingFieldHeadings and formatBattingLine.
QStringList battingFields(const BattingCounts& c, const BattingFigures& f)
{
    using S = BattingSlot;
    return {plainCount(c[S::Innings]), plainCount(c[S::AB]),    plainCount(f.oab),
            plainCount(f.hits),        plainFigure(f.batAvg, 4), plainFigure(f.obAvg, 4),
            plainCount(f.tb),          plainFigure(f.slug, 4),  plainCount(c[S::B1]),
            plainCount(c[S::B2]),      plainCount(c[S::B3]),    plainCount(c[S::HR]),
            plainCount(c[S::SAC]),     plainCount(c[S::BB]),    plainCount(c[S::HBP]),
            plainCount(c[S::K]),       plainCount(c[S::GO]),    plainCount(c[S::FO]),
            plainCount(c[S::FC]),      plainCount(c[S::Runs]),  plainCount(c[S::RBI]),
            plainCount(c[S::SB]),      plainCount(c[S::CS])};
}

QStringList battingFieldHeadings()
{
    return {"Inn", "AB", "OAB", "Hits", "BatAvg", "OBAvg", "TB", "Slug", "1B", "2B", "3B", "HR",
            "Sac", "BB", "HBP", "K", "GO", "FO", "FC", "Runs", "RBIs", "SB", "CS"};
}

// ---- Pitching --------------------------------------------------------------

// Innings pitched and the earned run average come from the whole number of
// outs, so 41 outs give exactly 41 / 3 innings and no rounding of the
// innings carries into the average.
PitchingFigures computePitchingFigures(const PitchingCounts& c, int leagueInnings)
{
    using S = PitchingSlot;
    PitchingFigures f;
    // Outs are summed in 64 bits, so two large slots cannot overflow.
    const qint64 outs = qint64(c[S::Outs]) + c[S::Thirds];
    f.innings = outs / 3.0;
    const qint64 decisions = qint64(c[S::Wins]) + c[S::Losses];
    f.winPct = decisions >= 1 ? double(c[S::Wins]) / decisions : 0.0;
    // In a 7-inning league, 5 earned runs over 41 outs give 3 × 7 × 5 / 41 = 2.56.
    f.era = outs > 0 ? 3.0 * leagueInnings * c[S::ER] / outs : 0.0;
    f.hits = c[S::B1] + c[S::B2] + c[S::B3] + c[S::HR];
    return f;
}

QString formatPitchingLine(const PitchingCounts& c, const PitchingFigures& f)
{
    using S = PitchingSlot;
    // Unlike the batting line, the blanks after each field vary from one to six. Innings print
    // with three integer digits and one decimal.
    return LineBuilder(0, 160)
        .figure(f.innings, 3, 1, 2)
        .count(c[S::Appearances], 2)
        .count(c[S::Starts], 1)
        .count(c[S::CompleteGames], 1)
        .count(c[S::Wins], 2)
        .count(c[S::Losses], 5)
        .ratio4(f.winPct, 5)
        .count(c[S::Saves], 4)
        .count(c[S::BlownSaves], 6)
        .count(c[S::Runs], 4)
        .count(c[S::ER], 3)
        .figure(f.era, 3, 2, 2)
        .count(f.hits, 1)
        .count(c[S::B1], 1)
        .count(c[S::B2], 2)
        .count(c[S::B3], 1)
        .count(c[S::HR], 2)
        .count(c[S::SO], 2)
        .count(c[S::BB], 2)
        .count(c[S::HBP], 1)
        .count(c[S::GO], 2)
        .count(c[S::FO], 2)
        .count(c[S::OBE], 2)
        .count(c[S::WP], 3)
        .count(c[S::Balks], 0)
        .text();
}

QString pitchingGridHeading()
{
    return QStringLiteral(" Inn    App  GS  CG  Win  Loss  WinPCT   Save  Blown  Runs   "
                          "ERs    ERA    Hits   1B   2B   3B   HR   SO  BB    HBP  GO  FO "
                          "OBE   WP   Balks");
}

QString pitchingPrintHeading()
{
    return QStringLiteral("Inn   App  GS CG  Win Loss  WinPCT  Save  Blown"
                          "   Runs ERs   ERA    Hits  1B  2B   3B   HR  SO  BB   HBP GO  FO"
                          " OBE  WP  Balks");
}

QStringList pitchingPrintHeadings()
{
    // Splits on blanks and drops the empties, which works because each heading is a single word.
    return pitchingPrintHeading().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList pitchingFields(const PitchingCounts& c, const PitchingFigures& f)
{
    using S = PitchingSlot;
    // 25 fields, in the order of pitchingFieldHeadings and formatPitchingLine.
    return {plainFigure(f.innings, 1),  plainCount(c[S::Appearances]), plainCount(c[S::Starts]),
            plainCount(c[S::CompleteGames]), plainCount(c[S::Wins]),   plainCount(c[S::Losses]),
            plainFigure(f.winPct, 4),   plainCount(c[S::Saves]),       plainCount(c[S::BlownSaves]),
            plainCount(c[S::Runs]),     plainCount(c[S::ER]),          plainFigure(f.era, 2),
            plainCount(f.hits),         plainCount(c[S::B1]),          plainCount(c[S::B2]),
            plainCount(c[S::B3]),       plainCount(c[S::HR]),          plainCount(c[S::SO]),
            plainCount(c[S::BB]),       plainCount(c[S::HBP]),         plainCount(c[S::GO]),
            plainCount(c[S::FO]),       plainCount(c[S::OBE]),         plainCount(c[S::WP]),
            plainCount(c[S::Balks])};
}

QStringList pitchingFieldHeadings()
{
    return {"Inn", "App", "GS", "CG", "Win", "Loss", "WinPCT", "Save", "Blown", "Runs", "ERs", "ERA",
            "Hits", "1B", "2B", "3B", "HR", "SO", "BB", "HBP", "GO", "FO", "OBE", "WP", "Balks"};
}

// ---- Fielding --------------------------------------------------------------

double fieldingAverage(const FieldingCounts& c)
{
    using S = FieldingSlot;
    // 3 assists, 5 putouts and 1 error give 8 of 9 chances, which formats as "0.889".
    const qint64 made = qint64(c[S::Assists]) + c[S::Putouts];
    const qint64 chances = made + c[S::Errors];
    return chances >= 1 ? double(made) / chances : 0.0;
}

QString formatFieldingLine(const FieldingCounts& c, double average)
{
    using S = FieldingSlot;
    // The counts are padded to three digits, each followed by seven blanks, and the average has
    // one integer digit and three decimals.
    return LineBuilder(22, 64)
        .count(c[S::Assists], 7)
        .count(c[S::Putouts], 7)
        .count(c[S::Errors], 7)
        .figure(average, 1, 3, 0)
        .text();
}

QStringList fieldingFields(const FieldingCounts& c, double average)
{
    using S = FieldingSlot;
    return {plainCount(c[S::Assists]), plainCount(c[S::Putouts]), plainCount(c[S::Errors]),
            plainFigure(average, 3)};
}

QStringList fieldingFieldHeadings()
{
    return {"Assists", "PutOuts", "Errors", "Fielding Average"};
}

QString fieldingGridHeading()
{
    return QStringLiteral("                 Assists  PutOuts  Errors  Fielding Average");
}

QString fieldingPrintHeading()
{
    return QStringLiteral("Assists  PutOuts  Errors  Fielding Average");
}

QStringList fieldingPrintHeadings()
{
    return {"Assists", "PutOuts", "Errors", "Fielding Average"};
}

}  // namespace velmora::reports
