#include "reports/PrintReport.h"

#include <QFileInfo>
#include <QPrinter>
#include <cmath>

#include "reports/PrintMetrics.h"
#include "reports/QtReportPrinter.h"
#include "reports/ReportGrid.h"
#include "reports/ReportPrinter.h"
#include "domain/DateFormats.h"

namespace velmora::reports {

namespace {
constexpr qreal kBodySize = 8;
constexpr qreal kTitleSize = 16;
constexpr bool kBold = true;
// A page takes no row that would bring it past this many body lines.
constexpr int kLinesPerPage = 67;
// A column nearer the right edge than this many columns of its font is
// moved left rather than have its text cut into slivers.
constexpr int kMinRoomColumns = 20;

bool isBlank(const QString& text)
{
    for (const QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

// A rule drawn across a column: one character, "-" or "_", repeated.
bool isRule(const QString& text)
{
    if (text.size() < 3 || (text.at(0) != QLatin1Char('-') && text.at(0) != QLatin1Char('_')))
        return false;
    for (const QChar c : text)
        if (c != text.at(0))
            return false;
    return true;
}

// How many characters from the start of text fit into room (at least one,
// so every piece makes progress; never half of a surrogate pair).
int fittingLength(const QString& text, qreal room, const PrintMetrics& m, qreal size, bool bold)
{
    int low = 1;  // fits, or must be taken anyway
    int high = int(text.size());
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (m.textWidth(text.left(mid), size, bold) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    if (low < text.size() && low > 1 && text.at(low - 1).isHighSurrogate())
        --low;
    else if (low < text.size() && text.at(low - 1).isHighSurrogate())
        ++low;
    return low;
}

// The height of laid-out lines: each line as high as its largest font.
qreal linesHeight(const QList<PlacedText>& placed, const PrintMetrics& m)
{
    QList<qreal> heights(lineCount(placed), m.lineSpacing(kBodySize, kBold));
    QList<bool> seen(heights.size(), false);
    for (const PlacedText& t : placed) {
        const qreal h = m.lineSpacing(t.size, t.bold);
        heights[t.line] = seen[t.line] ? qMax(heights[t.line], h) : h;
        seen[t.line] = true;
    }
    qreal sum = 0;
    for (qreal h : heights)
        sum += h;
    return sum;
}

// Prints laid-out texts line by line, each line ended; returns their height.
qreal printLines(ReportPrinter& printer, const QList<PlacedText>& placed)
{
    const int lines = lineCount(placed);
    int i = 0;
    for (int line = 0; line < lines; ++line) {
        for (; i < placed.size() && placed.at(i).line == line; ++i) {
            const PlacedText& t = placed.at(i);
            printer.printText(t.column, t.text, t.size, t.bold);
        }
        printer.newLine();
    }
    return linesHeight(placed, printer.metrics());
}

// Where the figures of a report's lines of figures go: each column's print
// line (0 for the line the row was meant for), left edge and width.
struct FigurePlan {
    QList<int> line;
    QList<qreal> left;
    QList<qreal> width;
    int lines = 1;

    bool isEmpty() const { return left.isEmpty(); }
};

bool isNumber(const QString& text)
{
    int digits = 0;
    int points = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isDigit())
            ++digits;
        else if (c == QLatin1Char('.'))
            ++points;
        else if (c != QLatin1Char('-') || i > 0)
            return false;
    }
    return digits > 0 && points <= 1;
}

// The columns of the layout's lines of figures over the whole grid: the
// sample line places them at their narrowest; a column widens to its widest
// figure, the columns after it moving right by as much, so the blanks
// between figures stay. A column that would pass the right edge begins the
// next print line under the first column.
FigurePlan planFigures(const ReportGrid& grid, const ReportDefinition::PrintLayout& layout,
                       const PrintMetrics& m)
{
    FigurePlan plan;
    const auto& f = layout.figures;
    const int n = int(f.headings.size());
    if (n == 0 || layout.body.isEmpty())
        return plan;
    // The sample's figures and the blanks before each.
    QList<int> starts;
    QList<int> ends;
    const QString& sample = f.sample;
    for (int i = 0; i < sample.size();) {
        if (sample.at(i).isSpace()) {
            ++i;
            continue;
        }
        int j = i;
        while (j < sample.size() && !sample.at(j).isSpace())
            ++j;
        starts.append(i);
        ends.append(j);
        i = j;
    }
    if (starts.size() != n)
        return plan;
    const auto& column = layout.body.first();
    plan.width.resize(n);
    QList<qreal> gapAfter(n, 0);
    for (int i = 0; i < n; ++i) {
        plan.width[i] = m.textWidth(sample.mid(starts[i], ends[i] - starts[i]), kBodySize, kBold);
        if (i + 1 < n)
            gapAfter[i] = m.textWidth(sample.mid(ends[i], starts[i + 1] - ends[i]), kBodySize, kBold);
    }
    for (int k = layout.firstRow; k < grid.rowCount(); ++k) {
        const QStringList fields = figureFields(grid.cell(k, column.gridColumn), n);
        for (int i = 0; i < fields.size(); ++i)
            plan.width[i] = qMax(plan.width[i], m.textWidth(fields.at(i), kBodySize, kBold));
    }
    const qreal first = m.columnX(column.printColumn, kBodySize, kBold)
                        + m.textWidth(sample.left(starts.first()), kBodySize, kBold);
    const qreal right = m.printableWidth();
    qreal x = first;
    int line = 0;
    for (int i = 0; i < n; ++i) {
        if (x + plan.width[i] > right && x > first) {
            ++line;
            x = first;
        }
        plan.line.append(line);
        plan.left.append(x);
        x += plan.width[i] + gapAfter[i];
    }
    plan.lines = line + 1;
    return plan;
}

// Prints a line of figures on its columns; returns its height.
qreal printFigures(ReportPrinter& printer, const FigurePlan& plan, const QStringList& fields)
{
    const PrintMetrics& m = printer.metrics();
    int i = 0;
    for (int line = 0; line < plan.lines; ++line) {
        for (; i < fields.size() && plan.line.at(i) == line; ++i) {
            const qreal w = m.textWidth(fields.at(i), kBodySize, kBold);
            printer.printTextAt(plan.left.at(i) + plan.width.at(i) - w, fields.at(i), kBodySize,
                                kBold);
        }
        printer.newLine();
    }
    return plan.lines * m.lineSpacing(kBodySize, kBold);
}

// Prints the headings of the figure columns, each centred over its column,
// moved aside only as far as needed so that no heading touches its
// neighbour or passes the edges of the printable area; returns the height.
qreal printFigureHeadings(ReportPrinter& printer, const FigurePlan& plan,
                          const ReportDefinition::PrintLayout::FigureColumns& f)
{
    const PrintMetrics& m = printer.metrics();
    const qreal size = f.headingSize;
    const qreal blank = m.textWidth(QStringLiteral(" "), size, kBold);
    const qreal right = m.printableWidth();
    const int n = int(f.headings.size());
    QList<qreal> width(n);
    QList<qreal> left(n);
    for (int i = 0; i < n; ++i) {
        width[i] = m.textWidth(f.headings.at(i), size, kBold);
        left[i] = plan.left.at(i) + (plan.width.at(i) - width[i]) / 2;
    }
    for (int line = 0; line < plan.lines; ++line) {
        QList<int> on;
        for (int i = 0; i < n; ++i)
            if (plan.line.at(i) == line)
                on.append(i);
        if (on.isEmpty()) {
            printer.newLine();
            continue;
        }
        // Left to right: clear of the left edge and of the heading before.
        qreal limit = 0;
        for (int i : on) {
            left[i] = qMax(left[i], limit);
            limit = left[i] + width[i] + blank;
        }
        // Right to left: clear of the right edge and of the heading after.
        limit = right;
        for (auto it = on.crbegin(); it != on.crend(); ++it) {
            left[*it] = qMin(left[*it], limit - width[*it]);
            limit = left[*it] - blank;
        }
        for (int i : on)
            printer.printTextAt(qMax<qreal>(0, left[i]), f.headings.at(i), size, kBold);
        printer.newLine();
    }
    return plan.lines * m.lineSpacing(size, kBold);
}

}  // namespace

QString printableText(const QString& text)
{
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String(" "));
    out.replace(QLatin1Char('\r'), QLatin1Char(' '));
    out.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return out;
}

int lineCount(const QList<PlacedText>& placed)
{
    int last = 0;
    for (const PlacedText& t : placed)
        last = qMax(last, t.line);
    return last + 1;
}

QList<PlacedText> layOutLine(const QList<PrintItem>& items, const PrintMetrics& m)
{
    QList<PlacedText> out;
    const qreal right = m.printableWidth();
    int line = 0;
    qreal position = 0;  // the print head on the current line
    for (const PrintItem& item : items) {
        const QString text = printableText(item.text);
        const qreal columnWidth = m.columnWidth(item.size, item.bold);
        const qreal width = m.textWidth(text, item.size, item.bold);
        int column = qMax(0, item.column);
        const qreal minRoom = kMinRoomColumns * columnWidth;
        if (column * columnWidth + width > right
            && (item.whole || right - column * columnWidth < minRoom)) {
            const qreal keep = item.whole ? width : qMin(width, minRoom);
            const int fits = int(std::floor((right - keep) / columnWidth));
            column = qBound(0, fits, column);
        }
        const qreal x = column * columnWidth;

        if (isBlank(text)) {
            if (x >= position) {
                out.append({line, column, text, item.size, item.bold});
                position = qMax(position, x + width);
            }
            continue;
        }
        if (x < position) {
            ++line;
            position = 0;
        }
        const qreal room = right - x;
        const qreal blank = m.textWidth(QStringLiteral(" "), item.size, item.bold);
        if (isRule(text) && width > room) {
            // A rule ends at the edge of the paper; it is no text to read on.
            const QString cut = text.left(fittingLength(text, room, m, item.size, item.bold));
            out.append({line, column, cut, item.size, item.bold});
            position = x + m.textWidth(cut, item.size, item.bold) + blank;
            continue;
        }
        QString rest = text;
        for (;;) {
            const qreal restWidth = m.textWidth(rest, item.size, item.bold);
            if (restWidth <= room) {
                out.append({line, column, rest, item.size, item.bold});
                position = x + restWidth + blank;
                break;
            }
            const int fits = fittingLength(rest, room, m, item.size, item.bold);
            // Cut after the last blank that fits (the piece keeps it), or
            // within the word when the piece has no blank after its start.
            const int lastBlank = int(rest.left(fits).lastIndexOf(QLatin1Char(' ')));
            const int take = lastBlank > 0 ? lastBlank + 1 : fits;
            out.append({line, column, rest.left(take), item.size, item.bold});
            rest = rest.mid(take);
            ++line;
        }
    }
    return out;
}

QStringList figureFields(const QString& text, int count)
{
    if (count <= 0)
        return {};
    const QStringList fields = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() != count)
        return {};
    for (const QString& f : fields)
        if (!isNumber(f))
            return {};
    return fields;
}

bool isSeparatorRow(const ReportGrid& grid, int row)
{
    return grid.cell(row, 0).left(3).trimmed() == QLatin1String("___");
}

bool printReport(const ReportGrid& grid, const ReportDefinition::PrintLayout& layout,
                 ReportPrinter& printer, const QDate& printDate)
{
    const PrintMetrics& metrics = printer.metrics();
    const QString dateText = domain::longDate(printDate);
    const qreal emptyLine = metrics.lineSpacing(kBodySize, kBold);
    int page = 0;
    int linesOnPage = 0;
    qreal heightOnPage = 0;  // of the header and the body lines so far
    const FigurePlan figures = planFigures(grid, layout, metrics);
    const int figureCount = figures.isEmpty() ? 0 : int(layout.figures.headings.size());

    for (int k = layout.firstRow; k < grid.rowCount(); ++k) {
        const QStringList rowFigures =
            figureCount > 0 ? figureFields(grid.cell(k, layout.body.first().gridColumn), figureCount)
                            : QStringList();
        QList<PlacedText> row;
        if (rowFigures.isEmpty()) {
            QList<PrintItem> items;
            for (const auto& c : layout.body)
                items.append({c.printColumn, grid.cell(k, c.gridColumn), kBodySize, kBold});
            row = layOutLine(items, metrics);
        }
        const int rowLines = rowFigures.isEmpty() ? lineCount(row) : figures.lines;

        const bool afterSeparator = k > layout.firstRow && isSeparatorRow(grid, k - 1)
                                    && linesOnPage >= layout.separatorBreakAt;
        const qreal rowHeight = rowFigures.isEmpty()
                                    ? linesHeight(row, metrics)
                                    : figures.lines * metrics.lineSpacing(kBodySize, kBold);
        // Paper shorter than the rule's lines (A5, A6) ends a page earlier.
        const bool full = linesOnPage > 0
                          && ((layout.rowLimit && linesOnPage + rowLines > kLinesPerPage)
                              || heightOnPage + rowHeight > metrics.printableHeight());
        if (page == 0 || full || afterSeparator) {
            ++page;
            if (page > 1)
                printer.newPage();
            heightOnPage = printLines(
                printer, layOutLine({{2, QStringLiteral("Velmora"), kTitleSize, kBold}}, metrics));
            heightOnPage += printLines(printer,
                       layOutLine({{2, grid.cell(0, 0), kBodySize, kBold},
                                   {layout.pageColumn,
                                    QStringLiteral("Page ") + QString::number(page), kBodySize,
                                    kBold}},
                                  metrics));
            heightOnPage += printLines(printer, layOutLine({{2, grid.cell(1, 0), kBodySize, kBold},
                                            {layout.dateColumn, dateText, kBodySize, kBold, true}},
                                           metrics));
            printer.newLine();
            heightOnPage += emptyLine;
            if (figureCount > 0) {
                heightOnPage += printFigureHeadings(printer, figures, layout.figures);
                printer.newLine();
                heightOnPage += metrics.lineSpacing(layout.figures.headingSize, kBold);
            } else if (!layout.heading.isEmpty()) {
                QList<PrintItem> heading;
                for (const auto& h : layout.heading)
                    heading.append({h.column, h.text, h.size, kBold});
                heightOnPage += printLines(printer, layOutLine(heading, metrics));
                printer.newLine();
                heightOnPage += metrics.lineSpacing(layout.heading.last().size, kBold);
            }
            linesOnPage = 0;
        }
        if (rowFigures.isEmpty())
            printLines(printer, row);
        else
            printFigures(printer, figures, rowFigures);
        linesOnPage += rowLines;
        heightOnPage += rowHeight;
        if (printer.failed())
            return false;
    }
    printer.endDoc();
    return !printer.failed();
}

bool printReportToPdf(const ReportGrid& grid, const ReportDefinition::PrintLayout& layout,
                      const QString& pdfPath, const QDate& printDate)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QFileInfo(pdfPath).absoluteFilePath());
    printer.setDocName(grid.cell(0, 0).trimmed());
    QtReportPrinter out(&printer);
    return printReport(grid, layout, out, printDate);
}

}  // namespace velmora::reports
