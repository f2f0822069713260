/*
 * Draws a Chart with QPainter on any device, either the screen, a printed page or an SVG buffer.
 * paintChart fills the area white, draws the wrapped title and passes the rest to the line layout,
 * the bar layout or the placeholder. Each layout sizes everything from fontPixels: first it lays
 * out the legend at the bottom, then stacks the axis labels and titles above it, and the plot
 * takes the space left. The value axis is rounded to 1-2-5 steps. seriesLook gives each series
 * index its own colour, dash, marker and hatching, so series remain distinct without colour.
 * chartHeight estimates a height for a width from the same pieces, and chartSvg paints into SVG
 * bytes.
 */
#include "reports/ChartPainter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSvgGenerator>
#include <cmath>

#include "reports/Chart.h"
#include "reports/HtmlPage.h"

namespace velmora::reports {

namespace {

// Okabe and Ito's colours without their yellow, which is too light for a
// line on white paper.
const QColor kPalette[] = {QColor(0, 114, 178),   // blue
                           QColor(213, 94, 0),    // vermillion
                           QColor(0, 158, 115),   // bluish green
                           QColor(204, 121, 167), // reddish purple
                           QColor(230, 159, 0),   // orange
                           QColor(86, 180, 233),  // sky blue
                           QColor(0, 0, 0)};      // black
// seriesLook takes the index modulo this count, so it must equal the number of palette entries.
constexpr int kColours = 7;
const Qt::PenStyle kDashes[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
// Likewise, this must equal the number of entries in kDashes.
constexpr int kDashCount = 4;

const QColor kText(0, 0, 0);
const QColor kGrid(210, 210, 210);
const QColor kAxis(60, 60, 60);

// The pixel size is rounded and kept at least 1, so a tiny fontPixels still gives a usable font;
// the style hint lets a sans-serif font stand in where the named font is missing.
QFont chartFont(qreal pixels, bool bold = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(qMax(1, qRound(pixels)));
    f.setBold(bold);
    return f;
}

// Round steps for an axis: 1, 2 or 5 times a power of ten, the smallest
// that keeps the labels at least minGap apart.
double niceStep(double span, double length, double minGap)
{
    // An empty span or a zero length falls back to a step of 1, which avoids log10 of 0.
    if (span <= 0 || length <= 0)
        return 1;
    // wanted is the value covered by minGap pixels. For example, span 7, length 300 and minGap 40
    // give wanted ≈ 0.933 and power 0.1; 0.1, 0.2 and 0.5 are too small, so 1.0 is returned.
    const double wanted = span * minGap / length;
    const double power = std::pow(10.0, std::floor(std::log10(wanted)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= wanted)
            return m * power;
    return 10 * power;
}

QString numberText(double value, int decimals)
{
    // The C locale gives a point as the decimal sign and no group separators, whatever the user's
    // locale.
    return QLocale::c().toString(value, 'f', decimals);
}

int stepDecimals(double step, int chartDecimals)
{
    // Whole steps of 1 or more get whole-number labels (step 2 gives "4", not "4.0"); a step like
    // 0.5 or 0.02 uses the chart's decimals.
    if (step >= 1 && std::abs(step - std::round(step)) < 1e-9)
        return 0;
    return chartDecimals;
}

struct Range {
    double low = 0;
    double high = 1;
};

// The values of every series, widened to round steps (and to 0 where the
// chart starts there).
Range valueRange(const Chart& chart)
{
    // The first point seeds both bounds, so the default 0..1 does not widen the range; a chart
    // without points keeps 0..1.
    bool any = false;
    Range r;
    for (const ChartSeries& s : chart.series)
        for (const QPointF& p : s.points) {
            if (!any) {
                r.low = r.high = p.y();
                any = true;
            }
            r.low = qMin(r.low, p.y());
            r.high = qMax(r.high, p.y());
        }
    if (chart.fromZero) {
        r.low = qMin(r.low, 0.0);
        r.high = qMax(r.high, 0.0);
    }
    // A flat range is given a height so scaling never divides by zero. For example, all values 0
    // with decimals 1 give a high of 10^0 = 1, and decimals 3 give 0.01.
    if (r.high - r.low < 1e-9)
        r.high = r.low + (chart.decimals > 0 ? std::pow(10.0, -chart.decimals + 1) : 1.0);
    return r;
}

Range xRange(const Chart& chart)
{
    bool any = false;
    Range r;
    for (const ChartSeries& s : chart.series)
        for (const QPointF& p : s.points) {
            if (!any) {
                r.low = r.high = p.x();
                any = true;
            }
            r.low = qMin(r.low, p.x());
            r.high = qMax(r.high, p.x());
        }
    // A single day (or a single x) is widened to one unit, so px divides by a span greater than 0.
    if (r.high - r.low < 1e-9)
        r.high = r.low + 1;
    return r;
}

// Markers are filled white so a line passing under one does not hide its outline. The pen is a
// fifth of the size but at least 1, and save/restore keeps the caller's pen and brush.
void drawMarker(QPainter& p, const QPointF& at, SeriesLook::Marker m, qreal size, const QColor& c)
{
    const qreal h = size / 2;
    p.save();
    p.setPen(QPen(c, qMax(1.0, size / 5)));
    p.setBrush(Qt::white);
    switch (m) {
    case SeriesLook::Marker::Circle:
        p.drawEllipse(at, h, h);
        break;
    case SeriesLook::Marker::Square:
        p.drawRect(QRectF(at.x() - h, at.y() - h, size, size));
        break;
    case SeriesLook::Marker::TriangleUp:
        p.drawPolygon(QPolygonF({at + QPointF(0, -h), at + QPointF(h, h), at + QPointF(-h, h)}));
        break;
    case SeriesLook::Marker::Diamond:
        p.drawPolygon(QPolygonF(
            {at + QPointF(0, -h), at + QPointF(h, 0), at + QPointF(0, h), at + QPointF(-h, 0)}));
        break;
    case SeriesLook::Marker::TriangleDown:
        p.drawPolygon(QPolygonF({at + QPointF(0, h), at + QPointF(h, -h), at + QPointF(-h, -h)}));
        break;
    case SeriesLook::Marker::Plus:
        p.drawLine(at + QPointF(-h, 0), at + QPointF(h, 0));
        p.drawLine(at + QPointF(0, -h), at + QPointF(0, h));
        break;
    case SeriesLook::Marker::Cross:
        p.drawLine(at + QPointF(-h, -h), at + QPointF(h, h));
        p.drawLine(at + QPointF(-h, h), at + QPointF(h, -h));
        break;
    }
    p.restore();
}

// A bar: filled, or for a hatched look a light ground with diagonal lines
// drawn as plain segments (an SVG file keeps no fill patterns).
void drawBar(QPainter& p, const QRectF& r, const SeriesLook& look, qreal lineWidth)
{
    p.save();
    if (!look.hatched) {
        p.setPen(QPen(look.colour.darker(130), lineWidth / 2));
        p.setBrush(look.colour);
        p.drawRect(r);
        p.restore();
        return;
    }
    // The ground is the colour taken three quarters of the way to white, each component 1 - (1 -
    // c) × 0.25: for example, a red of 0 becomes 0.75.
    QColor ground = look.colour;
    ground.setAlpha(255);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(1 - (1 - ground.redF()) * 0.25, 1 - (1 - ground.greenF()) * 0.25,
                                1 - (1 - ground.blueF()) * 0.25));
    p.drawRect(r);
    p.setPen(QPen(look.colour, lineWidth));
    // The hatch lines are at least 4 pixels apart, however thin the pen is.
    const qreal gap = qMax(lineWidth * 3, 4.0);
    // Lines x - y = c rising to the right, clipped to the rectangle by hand.
    for (qreal c = r.left() - r.height(); c < r.right(); c += gap) {
        // Points (x, y) with x = c + (r.bottom() - y).
        qreal x1 = c;
        qreal y1 = r.bottom();
        qreal x2 = c + r.height();
        qreal y2 = r.top();
        if (x1 < r.left()) {
            y1 -= r.left() - x1;
            x1 = r.left();
        }
        if (x2 > r.right()) {
            y2 += x2 - r.right();
            x2 = r.right();
        }
        if (x2 > x1)
            p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    }
    // The outline is drawn last so it covers the cut ends of the hatch lines.
    p.setPen(QPen(look.colour.darker(130), lineWidth / 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    p.restore();
}

// The legend's entries laid out in columns under the plot.
struct Legend {
    qreal columnWidth = 0;
    int columns = 1;
    int rows = 0;
    qreal rowHeight = 0;
    qreal sample = 0;  // width of the line or bar sample before a name

    qreal height() const { return rows * rowHeight; }
};

// A column fits the sample, a small gap, the widest name and some spacing. Columns are as many as
// fit the width, at least 1 and no more than the series. Rows are rounded up: for example, 5
// series in 3 columns give 2 rows.
Legend layOutLegend(const Chart& chart, qreal width, qreal fontPixels)
{
    Legend l;
    const QFontMetricsF fm(chartFont(fontPixels));
    l.sample = fontPixels * 3;
    l.rowHeight = fm.height() * 1.35;
    qreal widest = 0;
    for (const ChartSeries& s : chart.series)
        widest = qMax(widest, fm.horizontalAdvance(s.name));
    l.columnWidth = l.sample + fontPixels * 0.6 + widest + fontPixels * 1.5;
    l.columns = qMax(1, int(width / l.columnWidth));
    // With no series this still leaves one column, and the rows become 0, so the legend takes no
    // height.
    l.columns = qMin(l.columns, int(qMax<qsizetype>(1, chart.series.size())));
    l.rows = int((chart.series.size() + l.columns - 1) / l.columns);
    return l;
}

void drawLegend(QPainter& p, const Chart& chart, const Legend& l, const QPointF& topLeft,
                qreal fontPixels, qreal lineWidth)
{
    p.setFont(chartFont(fontPixels));
    const QFontMetricsF fm(p.font());
    for (int i = 0; i < chart.series.size(); ++i) {
        const SeriesLook look = seriesLook(i);
        // Entries fill the legend row by row, left to right.
        const int row = i / l.columns;
        const int col = i % l.columns;
        const QPointF at = topLeft + QPointF(col * l.columnWidth, row * l.rowHeight);
        const qreal mid = at.y() + l.rowHeight / 2;
        if (chart.kind == Chart::Kind::Bars) {
            drawBar(p, QRectF(at.x(), mid - fontPixels * 0.45, l.sample, fontPixels * 0.9), look,
                    lineWidth);
        } else {
            p.save();
            QPen pen(look.colour, lineWidth);
            pen.setStyle(look.dash);
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            p.drawLine(QPointF(at.x(), mid), QPointF(at.x() + l.sample, mid));
            p.restore();
            drawMarker(p, QPointF(at.x() + l.sample / 2, mid), look.marker, fontPixels * 0.6,
                       look.colour);
        }
        p.setPen(kText);
        // The baseline puts the middle of the text's ink on the row's middle line.
        p.drawText(QPointF(at.x() + l.sample + fontPixels * 0.6,
                           mid + (fm.ascent() - fm.descent()) / 2),
                   chart.series.at(i).name);
    }
}

// Title at the top, wrapped; returns its height.
qreal drawTitle(QPainter& p, const QRectF& area, const QString& title, qreal fontPixels)
{
    p.setFont(chartFont(fontPixels * 1.3, true));
    p.setPen(kText);
    // The height is measured with the same flags used for drawing, so it matches the wrapped
    // title.
    const QRectF box = p.boundingRect(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                                      title);
    p.drawText(area, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, title);
    return box.height();
}

struct DateTick {
    qreal day;
    QString label;
};

// Ticks on a date axis: the first of each month over a long season, else
// every week or every day, so many that their labels do not touch.
QList<DateTick> dateTicks(const Range& x, qreal width, const QFontMetricsF& fm)
{
    // floor and ceil widen the range to whole days, so the ticks cover every day that has a point.
    const QDate first = QDate::fromJulianDay(qint64(std::floor(x.low)));
    const QDate last = QDate::fromJulianDay(qint64(std::ceil(x.high)));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // Years are named only when the season crosses a new year.
    const bool years = first.year() != last.year();
    QList<DateTick> ticks;
    const qint64 span = first.daysTo(last);
    // Over 75 days the ticks fall on each month's first day, starting with the first one on or
    // after the first date.
    if (span > 75) {
        QDate d(first.year(), first.month(), 1);
        if (d < first)
            d = d.addMonths(1);
        for (; d <= last; d = d.addMonths(1))
            ticks.append({qreal(d.toJulianDay()),
                          english.toString(d, years ? QStringLiteral("MMM yyyy")
                                                    : QStringLiteral("MMM"))});
    } else {
        // From 21 to 75 days the ticks are weekly, counted from the first date; up to 20 days
        // there is one tick a day.
        const int step = span > 20 ? 7 : 1;
        for (QDate d = first; d <= last; d = d.addDays(step))
            ticks.append({qreal(d.toJulianDay()), english.toString(d, QStringLiteral("MMM d"))});
    }
    // Thin out labels that would touch.
    qreal widest = 0;
    for (const DateTick& t : ticks)
        widest = qMax(widest, fm.horizontalAdvance(t.label));
    const qreal each = width / qMax<qreal>(1, x.high - x.low);
    // spacing is the pixel distance between neighbouring ticks. keepEvery grows until the kept
    // labels are 1.4 × the widest label apart: for example, daily ticks 15 px apart with labels 30
    // px wide need 42 px, so every third tick is kept.
    qreal spacing = ticks.size() > 1 ? (ticks.at(1).day - ticks.at(0).day) * each : width;
    int keepEvery = 1;
    while (spacing * keepEvery < widest * 1.4 && keepEvery < ticks.size())
        ++keepEvery;
    QList<DateTick> kept;
    for (int i = 0; i < ticks.size(); i += keepEvery)
        kept.append(ticks.at(i));
    return kept;
}

void paintNothing(QPainter& p, const QRectF& rest, qreal fontPixels)
{
    p.setFont(chartFont(fontPixels));
    p.setPen(kText);
    p.drawText(rest, Qt::AlignCenter, QStringLiteral("Nothing to show yet."));
}

void paintLines(QPainter& p, const QRectF& rest, const Chart& chart, qreal fontPixels)
{
    const QFontMetricsF fm(chartFont(fontPixels));
    const qreal gap = fontPixels * 0.5;
    // Lines thicken with the font but are never thinner than 1.5.
    const qreal lineWidth = qMax(1.5, fontPixels / 6.5);
    const Legend legend = layOutLegend(chart, rest.width(), fontPixels);
    const qreal legendTop = rest.bottom() - legend.height();

    // The x axis: labels and title above the legend.
    const qreal xTitleHeight = fm.height();
    const qreal xLabelHeight = fm.height();
    // The plot's bottom is stacked up from the legend: two gaps, the x title, a gap, the x labels
    // and a gap.
    const qreal plotBottom = legendTop - gap * 2 - xTitleHeight - gap - xLabelHeight - gap;

    Range y = valueRange(chart);
    // The top is fixed before the labels are known, since the left edge depends on the label
    // width, which depends on the step chosen here.
    const qreal plotTopGuess = rest.top() + fm.height() / 2;
    const double yStep = niceStep(y.high - y.low, plotBottom - plotTopGuess, fm.height() * 2.2);
    // The range is rounded outward to whole steps, and the small epsilons keep a bound already on
    // a step from gaining one. For example, 0..3.5 with step 1 becomes 0..4.
    y.low = std::floor(y.low / yStep + 1e-9) * yStep;
    y.high = std::ceil(y.high / yStep - 1e-9) * yStep;
    const int yDecimals = stepDecimals(yStep, chart.decimals);
    QStringList yLabels;
    qreal yLabelWidth = 0;
    for (double v = y.low; v <= y.high + yStep / 2; v += yStep) {
        // A value within a millionth of the step is printed as 0, so a sum that built up near zero
        // does not show as "-0.0".
        yLabels.append(numberText(std::abs(v) < yStep / 1e6 ? 0.0 : v, yDecimals));
        yLabelWidth = qMax(yLabelWidth, fm.horizontalAdvance(yLabels.last()));
    }
    const qreal left = rest.left() + fm.height() + gap + yLabelWidth + gap;
    // The right edge leaves half of a short month label, so a tick near the end still has room.
    const QRectF plot(QPointF(left, plotTopGuess),
                      QPointF(rest.right() - fm.horizontalAdvance(QStringLiteral("May")) / 2,
                              plotBottom));
    const Range x = xRange(chart);
    auto px = [&](qreal v) { return plot.left() + (v - x.low) / (x.high - x.low) * plot.width(); };
    // With valuesDownward the low values map to the top, so 0 games behind is the top line.
    auto py = [&](qreal v) {
        const qreal f = (v - y.low) / (y.high - y.low);
        return chart.valuesDownward ? plot.top() + f * plot.height() : plot.bottom() - f * plot.height();
    };

    // Grid lines and value labels.
    p.setFont(chartFont(fontPixels));
    int i = 0;
    // This loop steps exactly as the label loop did, so i indexes yLabels.
    for (double v = y.low; v <= y.high + yStep / 2; v += yStep, ++i) {
        const qreal at = py(v);
        p.setPen(QPen(kGrid, 1));
        p.drawLine(QPointF(plot.left(), at), QPointF(plot.right(), at));
        p.setPen(kText);
        p.drawText(QRectF(rest.left(), at - fm.height() / 2, left - gap - rest.left(), fm.height()),
                   Qt::AlignRight | Qt::AlignVCenter, yLabels.value(i));
    }
    // Ticks and labels of the x axis.
    const qreal labelTop = plot.bottom() + gap;
    if (chart.datesOnX) {
        for (const DateTick& t : dateTicks(x, plot.width(), fm)) {
            const qreal at = px(t.day);
            p.setPen(QPen(kAxis, 1));
            p.drawLine(QPointF(at, plot.bottom()), QPointF(at, plot.bottom() + gap * 0.8));
            p.setPen(kText);
            const qreal w = fm.horizontalAdvance(t.label);
            // qBound keeps each date label inside the chart, even at the plot's ends.
            p.drawText(QPointF(qBound(rest.left(), at - w / 2, rest.right() - w), labelTop + fm.ascent()),
                       t.label);
        }
    } else {
        const double xStep = niceStep(x.high - x.low, plot.width(), fm.horizontalAdvance(QStringLiteral("00000")));
        // Number ticks start at the first multiple of the step at or above x.low.
        for (double v = std::ceil(x.low / xStep) * xStep; v <= x.high + 1e-9; v += xStep) {
            const QString label = numberText(v, stepDecimals(xStep, 0));
            const qreal at = px(v);
            const qreal w = fm.horizontalAdvance(label);
            p.setPen(kText);
            p.drawText(QPointF(at - w / 2, labelTop + fm.ascent()), label);
        }
    }
    // Axes.
    p.setPen(QPen(kAxis, 1.2));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    p.drawLine(plot.topLeft(), plot.bottomLeft());

    // Axis titles.
    p.setPen(kText);
    p.drawText(QRectF(plot.left(), labelTop + xLabelHeight + gap, plot.width(), xTitleHeight),
               Qt::AlignHCenter | Qt::AlignVCenter, chart.xTitle);
    p.save();
    // The y title is drawn turned a quarter left, at the left edge and centred on the plot's
    // height.
    p.translate(rest.left(), plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-plot.height() / 2, 0, plot.height(), fm.height()), Qt::AlignCenter,
               chart.yTitle);
    p.restore();

    // The lines, each with markers at a few of its points (staggered, so
    // that lines lying on one another still show each marker).
    for (int s = 0; s < chart.series.size(); ++s) {
        const QList<QPointF>& points = chart.series.at(s).points;
        if (points.isEmpty())
            continue;
        const SeriesLook look = seriesLook(s);
        QPolygonF line;
        line.reserve(points.size());
        for (const QPointF& pt : points)
            line.append(QPointF(px(pt.x()), py(pt.y())));
        QPen pen(look.colour, lineWidth);
        pen.setStyle(look.dash);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(line);
        // Markers go on every ceil(n / 10)th point, so about ten per line. offset staggers them by
        // series: for example, 30 points and 4 series give every 3, and series 2 starts at (2 × 3
        // / 4) % 3 = 1.
        const int every = qMax<int>(1, int(std::ceil(points.size() / 10.0)));
        const int offset = every > 1 ? (s * every / qMax<int>(1, int(chart.series.size()))) % every : 0;
        for (int k = offset; k < line.size(); k += every)
            drawMarker(p, line.at(k), look.marker, fontPixels * 0.6, look.colour);
        // The last point gets a marker too when the stepping passed over it.
        if ((line.size() - 1 - offset) % every != 0)
            drawMarker(p, line.last(), look.marker, fontPixels * 0.6, look.colour);
    }

    drawLegend(p, chart, legend, QPointF(rest.left() + fm.height(), legendTop), fontPixels, lineWidth);
}

void paintBars(QPainter& p, const QRectF& rest, const Chart& chart, qreal fontPixels)
{
    const QFontMetricsF fm(chartFont(fontPixels));
    const qreal gap = fontPixels * 0.5;
    // Bars use a thinner pen than lines, still at least 1.
    const qreal lineWidth = qMax(1.0, fontPixels / 10);
    const Legend legend = layOutLegend(chart, rest.width(), fontPixels);
    const qreal legendTop = rest.bottom() - legend.height();
    const qreal plotBottom = legendTop - gap * 2 - fm.height() - gap - fm.height() - gap;

    qreal nameWidth = 0;
    for (const QString& c : chart.categories)
        nameWidth = qMax(nameWidth, fm.horizontalAdvance(c));
    // Category names take at most 40% of the width; longer names are elided below.
    nameWidth = qMin(nameWidth, rest.width() * 0.4);
    Range v = valueRange(chart);
    // The space on the right fits the label of the largest value, written after its bar.
    const qreal valueRoom = fm.horizontalAdvance(numberText(v.high, chart.decimals)) + gap;
    const QRectF plot(QPointF(rest.left() + nameWidth + gap, rest.top() + gap),
                      QPointF(rest.right() - valueRoom, plotBottom));
    const double step = niceStep(v.high - v.low, plot.width(), fm.horizontalAdvance(QStringLiteral("00000")));
    // Only the high end is rounded up to a step; the low end stays as valueRange left it, 0 for
    // charts that start at 0.
    v.high = std::ceil(v.high / step - 1e-9) * step;
    auto px = [&](qreal value) { return plot.left() + (value - v.low) / (v.high - v.low) * plot.width(); };

    // Grid lines and value labels.
    p.setFont(chartFont(fontPixels));
    for (double t = v.low; t <= v.high + step / 2; t += step) {
        const qreal at = px(t);
        p.setPen(QPen(kGrid, 1));
        p.drawLine(QPointF(at, plot.top()), QPointF(at, plot.bottom()));
        p.setPen(kText);
        const QString label = numberText(t, stepDecimals(step, chart.decimals));
        const qreal w = fm.horizontalAdvance(label);
        p.drawText(QPointF(at - w / 2, plot.bottom() + gap + fm.ascent()), label);
    }
    p.drawText(QRectF(plot.left(), plot.bottom() + gap * 2 + fm.height(), plot.width(), fm.height()),
               Qt::AlignCenter, chart.xTitle);

    const int n = int(chart.categories.size());
    const int kinds = int(chart.series.size());
    // Each category gets an equal band. Its bars take 78% of the band, split among the series and
    // starting 11% down, leaving 11% above and below.
    const qreal band = n > 0 ? plot.height() / n : plot.height();
    const qreal barHeight = kinds > 0 ? band * 0.78 / kinds : 0;
    // The value font is no taller than 1.1 × a bar's height, and values are written only when a
    // bar is tall enough for that font.
    QFont small = chartFont(qMin(fontPixels * 0.85, barHeight * 1.1));
    const QFontMetricsF smallFm(small);
    for (int c = 0; c < n; ++c) {
        const qreal top = plot.top() + c * band;
        p.setFont(chartFont(fontPixels));
        p.setPen(kText);
        const QString name = fm.elidedText(chart.categories.at(c), Qt::ElideRight, nameWidth);
        p.drawText(QRectF(rest.left(), top, nameWidth, band), Qt::AlignRight | Qt::AlignVCenter, name);
        for (int s = 0; s < kinds; ++s) {
            const QList<QPointF>& points = chart.series.at(s).points;
            // A series with fewer points than categories has no bar for the remaining categories.
            if (c >= points.size())
                continue;
            const qreal value = points.at(c).y();
            // Bars grow from the axis start, px(v.low), to their value.
            const QRectF bar(QPointF(px(v.low), top + band * 0.11 + s * barHeight),
                             QPointF(px(value), top + band * 0.11 + (s + 1) * barHeight));
            drawBar(p, bar, seriesLook(s), lineWidth);
            if (barHeight >= smallFm.height() * 0.8) {
                p.setFont(small);
                p.setPen(kText);
                p.drawText(QPointF(bar.right() + gap / 2,
                                   bar.center().y() + (smallFm.ascent() - smallFm.descent()) / 2),
                           numberText(value, chart.decimals));
            }
        }
    }
    p.setPen(QPen(kAxis, 1.2));
    p.drawLine(plot.topLeft(), plot.bottomLeft());
    p.drawLine(plot.bottomLeft(), plot.bottomRight());

    drawLegend(p, chart, legend, QPointF(plot.left(), legendTop), fontPixels, lineWidth * 1.5);
}

}  // namespace

SeriesLook seriesLook(int index)
{
    // A negative index counts as 0. Colours and markers cycle by 7, dashes by 4 and hatching by 2,
    // so the whole look repeats only after 28 series.
    const int i = qMax(0, index);
    SeriesLook look;
    look.colour = kPalette[i % kColours];
    look.dash = kDashes[i % kDashCount];
    look.marker = SeriesLook::Marker(i % 7);
    look.hatched = i % 2 == 1;
    return look;
}

void paintChart(QPainter& painter, const QRectF& area, const Chart& chart, qreal fontPixels)
{
    // save/restore keeps the render hints, pens and fonts set here from reaching the caller's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(area, Qt::white);
    const qreal margin = fontPixels;
    const QRectF inner = area.adjusted(margin, margin, -margin, -margin);
    const qreal titleHeight = drawTitle(painter, inner, chart.title, fontPixels);
    // The layouts get the space below the title and a further font height of gap.
    const QRectF rest = inner.adjusted(0, titleHeight + fontPixels, 0, 0);
    if (chart.isEmpty())
        paintNothing(painter, rest, fontPixels);
    else if (chart.kind == Chart::Kind::Bars)
        paintBars(painter, rest, chart, fontPixels);
    else
        paintLines(painter, rest, chart, fontPixels);
    painter.restore();
}

int chartHeight(const Chart& chart, int width, qreal fontPixels)
{
    const QFontMetricsF fm(chartFont(fontPixels));
    // The legend is laid out for the width less the two margins, as paintChart's inner area has
    // it.
    const Legend legend = layOutLegend(chart, width - 2 * fontPixels, fontPixels);
    // The fixed parts are the margins, room for about two lines of the larger title, the gap under
    // it, the legend, three font heights for axis labels and titles, and the gaps between them.
    const qreal fixed = fontPixels * 2 + fm.height() * 1.4 * 2 + fontPixels + legend.height()
                        + fm.height() * 3 + fontPixels * 3;
    qreal plot = 0;
    if (chart.kind == Chart::Kind::Bars)
        plot = chart.categories.size() * qMax<qsizetype>(1, chart.series.size()) * fm.height() * 1.15;
    else
        // A narrow picture (a phone's) is about as high as it is wide.
        plot = qMax<qreal>(fm.height() * 14, width < 600 ? width * 0.85 : width * 0.42);
    return int(std::ceil(fixed + plot));
}

QByteArray chartSvg(const Chart& chart, const QSize& size, qreal fontPixels)
{
    QByteArray bytes;
    // The buffer writes into bytes, which are returned after painter.end() has finished the SVG;
    // when begin fails, nothing is painted.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // The generator writes the title and the description as given, without
    // escaping them: a name with "<" or "&" would break the picture.
    svg.setTitle(htmlEscaped(chart.title));
    svg.setDescription(htmlEscaped(chart.description));
    QPainter painter;
    if (painter.begin(&svg)) {
        paintChart(painter, QRectF(QPointF(0, 0), size), chart, fontPixels);
        painter.end();
    }
    return bytes;
}

}  // namespace velmora::reports
