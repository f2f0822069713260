#include "reports/StatisticsFigures.h"

#include <QStringList>
#include <cmath>

namespace velmora::reports {

QString formatCount(qint32 value)
{
    const QString digits = QString::number(qAbs(qint64(value)));
    const QString padded = digits.size() < 3 ? QString(3 - digits.size(), QLatin1Char('0')) + digits
                                             : digits;
    return value < 0 ? QLatin1Char('-') + padded : padded;
}

QString formatFigure(double value, int integerDigits, int decimals)
{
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
    const double rounded = std::floor(scaled + 0.5 + scaled * 1e-12);
    const qint64 whole = qint64(rounded);
    const qint64 intPart = whole / qint64(scale);
    const qint64 fracPart = whole % qint64(scale);

    QString text = QString::number(intPart);
    if (text.size() < integerDigits)
        text.prepend(QString(integerDigits - text.size(), QLatin1Char('0')));
    if (decimals > 0)
        text += QLatin1Char('.')
                + QStringLiteral("%1").arg(fracPart, decimals, 10, QLatin1Char('0'));
    return value < 0 && whole != 0 ? QLatin1Char('-') + text : text;
}

namespace {

// Joins the fields of a line, each followed by its own blanks.
class LineBuilder {
public:
    explicit LineBuilder(int leadingBlanks) : m_text(leadingBlanks, QLatin1Char(' ')) {}
    LineBuilder& add(const QString& field, int blanksAfter)
    {
        m_text += field;
        m_text += QString(blanksAfter, QLatin1Char(' '));
        return *this;
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

QString count(qint32 v)
{
    return formatCount(v);
}

QString ratio4(double v)
{
    return formatFigure(v, 1, 4);
}

}  // namespace

// ---- Batting ---------------------------------------------------------------

BattingFigures computeBattingFigures(const BattingCounts& c)
{
    using S = BattingSlot;
    BattingFigures f;
    f.hits = c[S::B1] + c[S::B2] + c[S::B3] + c[S::HR];
    f.oab = f.hits + c[S::OBE] + c[S::FC] + c[S::GO] + c[S::FO] + c[S::K];
    f.tb = c[S::B1] + 2 * c[S::B2] + 3 * c[S::B3] + 4 * c[S::HR];
    f.batAvg = f.oab > 0 ? double(f.hits) / f.oab : 0.0;
    f.obAvg = c[S::AB] >= 1 ? double(f.hits + c[S::BB] + c[S::HBP]) / c[S::AB] : 0.0;
    f.slug = c[S::AB] >= 1 ? double(f.tb) / c[S::AB] : 0.0;
    return f;
}

QString formatBattingLine(const BattingCounts& c, const BattingFigures& f)
{
    using S = BattingSlot;
    const QStringList fields{count(c[S::Innings]), count(c[S::AB]), count(f.oab), count(f.hits),
                             ratio4(f.batAvg),     ratio4(f.obAvg), count(f.tb),  ratio4(f.slug),
                             count(c[S::B1]),      count(c[S::B2]), count(c[S::B3]),
                             count(c[S::HR]),      count(c[S::SAC]), count(c[S::BB]),
                             count(c[S::HBP]),     count(c[S::K]),  count(c[S::GO]),
                             count(c[S::FO]),      count(c[S::FC]), count(c[S::Runs]),
                             count(c[S::RBI]),     count(c[S::SB]), count(c[S::CS])};
    return QString(17, QLatin1Char(' ')) + fields.join(QStringLiteral("  "));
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

// ---- Pitching --------------------------------------------------------------

// Innings pitched and the earned run average come from the whole number of
// outs, so 41 outs give exactly 41 / 3 innings and no rounding of the
// innings carries into the average.
PitchingFigures computePitchingFigures(const PitchingCounts& c, int leagueInnings)
{
    using S = PitchingSlot;
    PitchingFigures f;
    const qint64 outs = qint64(c[S::Outs]) + c[S::Thirds];
    f.innings = outs / 3.0;
    const qint64 decisions = qint64(c[S::Wins]) + c[S::Losses];
    f.winPct = decisions >= 1 ? double(c[S::Wins]) / decisions : 0.0;
    f.era = outs > 0 ? 3.0 * leagueInnings * c[S::ER] / outs : 0.0;
    f.hits = c[S::B1] + c[S::B2] + c[S::B3] + c[S::HR];
    return f;
}

QString formatPitchingLine(const PitchingCounts& c, const PitchingFigures& f)
{
    using S = PitchingSlot;
    return LineBuilder(0)
        .add(formatFigure(f.innings, 3, 1), 2)
        .add(count(c[S::Appearances]), 2)
        .add(count(c[S::Starts]), 1)
        .add(count(c[S::CompleteGames]), 1)
        .add(count(c[S::Wins]), 2)
        .add(count(c[S::Losses]), 5)
        .add(ratio4(f.winPct), 5)
        .add(count(c[S::Saves]), 4)
        .add(count(c[S::BlownSaves]), 6)
        .add(count(c[S::Runs]), 4)
        .add(count(c[S::ER]), 3)
        .add(formatFigure(f.era, 3, 2), 2)
        .add(count(f.hits), 1)
        .add(count(c[S::B1]), 1)
        .add(count(c[S::B2]), 2)
        .add(count(c[S::B3]), 1)
        .add(count(c[S::HR]), 2)
        .add(count(c[S::SO]), 2)
        .add(count(c[S::BB]), 2)
        .add(count(c[S::HBP]), 1)
        .add(count(c[S::GO]), 2)
        .add(count(c[S::FO]), 2)
        .add(count(c[S::OBE]), 2)
        .add(count(c[S::WP]), 3)
        .add(count(c[S::Balks]), 0)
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

// ---- Fielding --------------------------------------------------------------

double fieldingAverage(const FieldingCounts& c)
{
    using S = FieldingSlot;
    const qint64 made = qint64(c[S::Assists]) + c[S::Putouts];
    const qint64 chances = made + c[S::Errors];
    return chances >= 1 ? double(made) / chances : 0.0;
}

QString formatFieldingLine(const FieldingCounts& c, double average)
{
    using S = FieldingSlot;
    return LineBuilder(22)
        .add(count(c[S::Assists]), 7)
        .add(count(c[S::Putouts]), 7)
        .add(count(c[S::Errors]), 7)
        .add(formatFigure(average, 1, 3), 0)
        .text();
}

QString fieldingGridHeading()
{
    return QStringLiteral("                 Assists  PutOuts  Errors  Fielding Average");
}

QString fieldingPrintHeading()
{
    return QStringLiteral("Assists  PutOuts  Errors  Fielding Average");
}

}  // namespace velmora::reports
