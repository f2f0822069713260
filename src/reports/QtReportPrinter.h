#pragma once

#include <QFont>
#include <QPainter>

#include "reports/ReportPrinter.h"

class QPrinter;

namespace velmora::reports {

// Prints on a QPrinter (the system printer or a PDF file) with a painter.
// A print column is a multiple of the average character width of Arial
// bold 8 (letters and space weighted by their frequency), measured on the
// printer, so columns line up like tab stops.
// Lines run down from the top of the printable area; each line is as high
// as the largest font placed on it.
class QtReportPrinter : public ReportPrinter {
public:
    explicit QtReportPrinter(QPrinter* printer);  // not owned; must outlive this
    ~QtReportPrinter() override;
    QtReportPrinter(const QtReportPrinter&) = delete;
    QtReportPrinter& operator=(const QtReportPrinter&) = delete;

    void newPage() override;
    void printText(int column, const QString& text, qreal size, bool bold) override;
    void newLine() override;
    void endDoc() override;
    bool failed() const override { return m_failed; }

    // Width of one print column in device units (valid once printing began).
    qreal columnWidth() const { return m_columnWidth; }

private:
    bool begin();
    QFont font(qreal size, bool bold) const;
    qreal lineHeight(qreal size, bool bold) const;

    QPrinter* m_printer;
    QPainter m_painter;
    bool m_begun = false;
    bool m_failed = false;
    bool m_ended = false;
    qreal m_columnWidth = 0;
    qreal m_y = 0;
    qreal m_lineHeight = 0;   // of the line being printed; 0 while it is empty
    qreal m_lastSize = 8;     // an empty line is as high as the last font
    bool m_lastBold = true;
};

}  // namespace velmora::reports
