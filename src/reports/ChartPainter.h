#pragma once

#include <QByteArray>
#include <QColor>
#include <QRectF>
#include <QSize>

class QPainter;

namespace velmora::reports {

struct Chart;

// How one series of a chart is drawn. Colours are those of Okabe and Ito,
// which readers with the common kinds of colour blindness tell apart; the
// dash of a line, its marker and the hatching of a bar differ as well, so
// the series stay apart on a black-and-white page.
struct SeriesLook {
    enum class Marker { Circle, Square, TriangleUp, Diamond, TriangleDown, Plus, Cross };
    QColor colour;
    Qt::PenStyle dash = Qt::SolidLine;
    Marker marker = Marker::Circle;
    bool hatched = false;  // bars: diagonal lines over a light ground

    bool operator==(const SeriesLook&) const = default;
};
// The look of the series at index: no two of the first 28 look alike.
SeriesLook seriesLook(int index);

// Draws the chart inside area with the painter: title, axes with their
// titles and labels, the lines or bars, and a legend under the plot. Text
// is fontPixels high in the painter's units (say 13 on a screen, the
// pixels of 10 points on a printer). A chart without any point shows its
// title and "Nothing to show yet." The painter's state is restored.
// Every part is drawn with plain lines, shapes and text, so that the
// printer, a window and an SVG file show the same picture.
void paintChart(QPainter& painter, const QRectF& area, const Chart& chart, qreal fontPixels);

// A height that gives the chart room at the given width: a bar chart grows
// with its categories, a line chart with the rows of its legend.
int chartHeight(const Chart& chart, int width, qreal fontPixels);

// The chart as an SVG picture of the given size (Qt SVG's generator over
// the same painting), with the chart's title and description in it.
QByteArray chartSvg(const Chart& chart, const QSize& size, qreal fontPixels);

}  // namespace velmora::reports
