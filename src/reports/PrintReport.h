#pragma once

#include <QDate>
#include <QString>

#include "reports/ReportDefinition.h"

namespace velmora::reports {

class ReportGrid;
class ReportPrinter;

// Prints a report's grid, Arial bold 8, through a printer. Every page
// begins with a header: "Velmora" at size 16; the grid's title (row 0) with
// "Page n"; its selection (row 1) with the date of printing in the long
// date form; an empty line; and the heading line of the layout, if any,
// followed by an empty line. The body is the grid from the layout's first
// printed row on, each printed column at its print column. A page ends
// once more than 66 rows are on it (unless the layout has no row limit),
// or after a row whose first cell begins with "___" once the layout's
// separator threshold is reached, so a block is not split.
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

}  // namespace velmora::reports
