#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "reports/ReportDefinition.h"

namespace velmora::reports {

class PrintMetrics;
class ReportGrid;
class ReportPrinter;

// Prints a report's grid, Arial bold 8, through a printer. Every page
// begins with a header: "Velmora" at size 16; the grid's title (row 0) with
// "Page n"; its selection (row 1) with the date of printing in the long
// date form, whole on that line (moved left to end at the right edge of the
// printable width where its column leaves too little room); an empty line; and the heading line of the layout, if any,
// followed by an empty line. The body is the grid from the layout's first
// printed row on, each printed column at its print column.
//
// Each line is laid out as a tabulator would (layOutLine): a text whose
// column the line has already passed goes to that column of the next line,
// and a text too long for the printable width continues on the next line,
// so nothing is printed over another text or beyond the paper. Every
// printed line counts for the page rule: a page takes no grid row that
// would bring it past 67 body lines (unless the layout has no row limit)
// or below the printable area (paper shorter than A4 or Letter), and it
// ends after a row whose first cell begins with "___" once the layout's
// separator threshold of lines is reached, so a block is not split. A line
// break inside a cell prints as a blank.
//
// A layout with figure columns (the statistics and leaders pages) prints
// each line of figures one figure a column, at the right of its column,
// and its heading line one heading over each column (see
// ReportDefinition::PrintLayout::FigureColumns). Where the columns do not
// fit the printable width, the rest continue on the next line under the
// first column, the headings likewise.
// Returns false when the printer failed; the print ends there.
bool printReport(const ReportGrid& grid, const ReportDefinition::PrintLayout& layout,
                 ReportPrinter& printer, const QDate& printDate);

// Prints a report into a PDF file through the same printer code the system
// printer uses, without a dialog. Returns false when the file could not be
// written.
bool printReportToPdf(const ReportGrid& grid, const ReportDefinition::PrintLayout& layout,
                      const QString& pdfPath, const QDate& printDate);

// True for a grid row that closes a block: its first cell, trimmed, begins
// with three underscores.
bool isSeparatorRow(const ReportGrid& grid, int row);

// A text to print at a print column of its own font.
struct PrintItem {
    int column = 2;
    QString text;
    qreal size = 8;
    bool bold = true;
    // A text that must stay whole on its line (the date in the page header):
    // where its column leaves too little room, it moves left to end at the
    // right edge of the printable width instead of continuing on the next
    // line.
    bool whole = false;
};
// A text as laid out: on which printed line (0 for the line the texts were
// meant for) and at which print column.
struct PlacedText {
    int line = 0;
    int column = 2;
    QString text;
    qreal size = 8;
    bool bold = true;
};

// Lays out the texts of one printed line, left to right in the order given,
// as a tabulator does:
// - The print position after a text is its end plus one blank of its font.
//   A text whose column lies before the print position goes to that column
//   on the next line, the print position starting again at the left edge.
// - A text wider than the room from its column to the right edge of the
//   printable width continues on the next line at the same column, cut
//   after the last blank that fits, or within a word when none does.
// - A column too near the right edge to leave 20 columns of room (or
//   beyond it) is moved left until the text fits, or to 20 columns of room.
//   A text marked whole is moved left as far as it must to end inside the
//   printable width.
// - A rule (one of "-" or "_" repeated, at least three long) too wide for its
//   room is cut at the right edge instead of continuing on the next line.
// - A text of blanks only (or empty) is printed where its column is still
//   free and dropped otherwise: it never costs a line.
// - A line break (CR LF, CR, LF) in a text prints as one blank.
// Returns the texts in print order; the lines they take are the largest
// line number + 1 (1 for no texts).
QList<PlacedText> layOutLine(const QList<PrintItem>& items, const PrintMetrics& metrics);

// The number of printed lines a laid-out line takes.
int lineCount(const QList<PlacedText>& placed);

// A cell's text as printed: each line break a blank.
QString printableText(const QString& text);

// The figures of a line of figures: its texts between blanks when there are
// exactly `count` of them and each is a number ("007", "0.3333", "-1");
// empty for any other line (a name, a game, a note, a rule).
QStringList figureFields(const QString& text, int count);

}  // namespace velmora::reports
