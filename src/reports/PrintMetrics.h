#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QSizeF>
#include <QString>

namespace velmora::reports {

// How printed text is measured: Arial (bold or not) at a point size, in the
// units of a device of a given resolution, and the printable area of the
// page in the same units. A print column n of a text stands at n times the
// average character width of the text's own font, counted from the left
// edge of the printable area.
class PrintMetrics {
public:
    // A page of the given layout (its paint rectangle is the printable area)
    // measured at `resolution` dots per inch.
    PrintMetrics(const QPageLayout& page, int resolution);

    // The printer font: Arial (or the system's look-alike), unhinted so the
    // widths measured match the widths printed.
    static QFont font(qreal size, bool bold);

    int resolution() const { return m_resolution; }
    qreal printableWidth() const { return m_printable.width(); }
    qreal printableHeight() const { return m_printable.height(); }

    // Width of one print column of the font.
    qreal columnWidth(qreal size, bool bold) const;
    // Left edge of print column `column` of the font.
    qreal columnX(int column, qreal size, bool bold) const
    {
        return column * columnWidth(size, bold);
    }
    // Advance of a text in the font.
    qreal textWidth(const QString& text, qreal size, bool bold) const;
    // Height of a line of the font and its part above the base line.
    qreal lineSpacing(qreal size, bool bold) const;
    qreal ascent(qreal size, bool bold) const;

private:
    struct Font {
        qreal size;
        bool bold;
        qreal columnWidth;
        qreal lineSpacing;
        qreal ascent;
        QFontMetricsF metrics;
    };
    const Font& fontOf(qreal size, bool bold) const;

    int m_resolution;
    QSizeF m_printable;
    QImage m_device;  // carries the resolution the fonts are measured at
    mutable QList<Font> m_fonts;
};

// The layout a report is printed with on a printer whose layout is `page`:
// its margins, but never less than the paper's unprintable edges, and at
// least 10 mm on every side where the output is a PDF file (which has no
// edges of its own, while the paper it is later printed on does).
QPageLayout reportPageLayout(const QPageLayout& page, bool pdf);

// The page a report is laid out on when no printer is at hand: A4 upright,
// as printed into a PDF file.
QPageLayout defaultReportPage();

// Where the lines of a page go: down from the top of the printable area,
// each line as high as the largest font placed on it, an empty line as
// high as the last font used.
class PageCursor {
public:
    // Top of the current line.
    qreal top() const { return m_top; }
    // A text of a font with this line spacing goes on the current line.
    void place(qreal lineSpacing);
    bool lineIsEmpty() const { return m_lineHeight == 0; }
    // Ends the current line; `emptySpacing` is the height of an empty line.
    void endLine(qreal emptySpacing);
    void newPage();

private:
    qreal m_top = 0;
    qreal m_lineHeight = 0;
};

}  // namespace velmora::reports
