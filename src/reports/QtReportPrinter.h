#pragma once

#include <QPainter>

#include "reports/PrintMetrics.h"
#include "reports/ReportPrinter.h"

class QPrinter;

namespace velmora::reports {

// Prints on a QPrinter (the system printer or a PDF file) with a painter.
// The page is laid out inside the printer's printable area: on making the
// printer for a report, its margins are widened where needed to the
// paper's unprintable edges, and to at least 10 mm on a PDF file.
// A print column is a multiple of the average character width of the
// text's font (letters and space weighted by their frequency), so columns
// line up like tab stops. Lines run down from the top of the printable
// area; each line is as high as the largest font placed on it.
class QtReportPrinter : public ReportPrinter {
public:
    explicit QtReportPrinter(QPrinter* printer);  // not owned; must outlive this
    ~QtReportPrinter() override;
    QtReportPrinter(const QtReportPrinter&) = delete;
    QtReportPrinter& operator=(const QtReportPrinter&) = delete;

    void newPage() override;
    void printText(int column, const QString& text, qreal size, bool bold) override;
    void printTextAt(qreal x, const QString& text, qreal size, bool bold) override;
    void newLine() override;
    void endDoc() override;
    bool drawPicture(const PictureDrawer& draw) override;
    bool failed() const override { return m_failed; }
    const PrintMetrics& metrics() const override { return m_metrics; }

    // Width of one print column of Arial bold 8 in device units.
    qreal columnWidth() const { return m_metrics.columnWidth(8, true); }

private:
    bool begin();
    void draw(qreal x, const QString& text, qreal size, bool bold);

    QPrinter* m_printer;
    PrintMetrics m_metrics;
    PageCursor m_cursor;
    QPainter m_painter;
    bool m_begun = false;
    bool m_failed = false;
    bool m_ended = false;
    qreal m_lastSpacing = 0;  // of the last font used: the height of an empty line
};

}  // namespace velmora::reports
