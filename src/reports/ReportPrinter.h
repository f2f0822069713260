#pragma once

#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace velmora::reports {

class PrintMetrics;

// Where a printed report goes: lines of text placed at character columns
// of the printer font, page by page. The first page begins by itself.
// Every line runs from the left edge of the page's printable area; the
// print routine keeps every text inside it (see printReport).
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;

    // Ends the page and begins the next one.
    virtual void newPage() = 0;
    // Places text on the current line at print column `column`: the
    // column-th average character width of the text's own font (Arial at
    // `size`), as with a tabulator, from the left edge of the printable
    // area.
    virtual void printText(int column, const QString& text, qreal size, bool bold) = 0;
    // Places text on the current line with its left edge at x device units
    // (of metrics()) from the left edge of the printable area: a figure at
    // the right of its column, a heading over it.
    virtual void printTextAt(qreal x, const QString& text, qreal size, bool bold) = 0;
    // Ends the current line, empty or not.
    virtual void newLine() = 0;
    // Ends the document and hands it to the printer.
    virtual void endDoc() = 0;
    // A picture (a chart) drawn by `draw` below the lines printed so far,
    // filling the rest of the page's printable area: draw gets a painter,
    // the rectangle in the painter's units and how many of those units
    // make a point. The page is full afterwards. False where the printer
    // draws no pictures.
    using PictureDrawer = std::function<void(QPainter& painter, const QRectF& area, qreal unitsPerPoint)>;
    virtual bool drawPicture(const PictureDrawer& draw)
    {
        Q_UNUSED(draw);
        return false;
    }
    // True once the printer has failed; the print stops where it is.
    virtual bool failed() const { return false; }
    // How texts are measured on this printer's page: the widths the print
    // routine lays each line out with. By default an A4 page printed into a
    // PDF file.
    virtual const PrintMetrics& metrics() const;
};

}  // namespace velmora::reports
