#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

#include "reports/PrintMetrics.h"
#include "reports/ReportPrinter.h"

namespace velmora::reports {

// Keeps every printed line instead of printing it, for checks of the page
// layout and for tests. Each text keeps where it would stand on the page
// (measured as on a printer of the given page and resolution, by default an
// A4 page printed into a PDF file), so a check can see overlaps and texts
// beyond the printable area.
class CapturePrinter : public ReportPrinter {
public:
    struct Text {
        int column = 0;  // -1 for a text placed at an x of its own (printTextAt)
        QString text;
        qreal size = 8;
        bool bold = false;
        // Left edge and advance width in device units, from the left edge of
        // the printable area.
        qreal x = 0;
        qreal width = 0;

        qreal right() const { return x + width; }
    };
    struct Line {
        int page = 1;
        QList<Text> texts;  // empty for an empty line
        // Top and height in device units, from the top of the printable area.
        qreal top = 0;
        qreal height = 0;

        // The text placed at a print column, or a null text when none.
        QString textAt(int column) const;
        qreal bottom() const { return top + height; }
    };

    explicit CapturePrinter(const QPageLayout& page = defaultReportPage(), int resolution = 1200);

    void newPage() override;
    void printText(int column, const QString& text, qreal size, bool bold) override;
    void printTextAt(qreal x, const QString& text, qreal size, bool bold) override;
    void newLine() override;
    void endDoc() override;
    // Draws the picture into an image of the rest of the page, at a tenth
    // of the page's resolution, and keeps it.
    bool drawPicture(const PictureDrawer& draw) override;
    const PrintMetrics& metrics() const override { return m_metrics; }

    struct Picture {
        int page = 1;
        QRectF area;  // where on the page, in device units
        QImage image;
    };
    const QList<Picture>& pictures() const { return m_pictures; }

    const QList<Line>& lines() const { return m_lines; }
    // Lines of one page (pages count from 1).
    QList<Line> page(int number) const;
    int pageCount() const { return m_page; }
    int newPageCount() const { return m_newPages; }
    bool ended() const { return m_ended; }
    // Nothing at all reached the printer.
    bool isEmpty() const { return m_lines.isEmpty() && m_current.texts.isEmpty() && !m_ended; }
    void clear();

private:
    PrintMetrics m_metrics;
    PageCursor m_cursor;
    QList<Line> m_lines;
    QList<Picture> m_pictures;
    Line m_current;
    int m_page = 1;
    int m_newPages = 0;
    bool m_ended = false;
    qreal m_lastSpacing = 0;  // of the last font used: the height of an empty line
};

}  // namespace velmora::reports
