#include "reports/PrintReport.h"

#include <QFileInfo>
#include <QPrinter>

#include "reports/QtReportPrinter.h"
#include "reports/ReportGrid.h"
#include "reports/ReportPrinter.h"
#include "shell/DateFormats.h"

namespace velmora::reports {

namespace {
constexpr qreal kBodySize = 8;
constexpr qreal kTitleSize = 16;
constexpr bool kBold = true;
// A page ends once more than this many body rows are on it.
constexpr int kRowsPerPage = 66;
}  // namespace

bool isSeparatorRow(const ReportGrid& grid, int row)
{
    return grid.cell(row, 0).left(3).trimmed() == QLatin1String("___");
}

bool printReport(const ReportGrid& grid, const ReportDefinition::PrintLayout& layout,
                 ReportPrinter& printer, const QDate& printDate)
{
    const QString dateText = shell::longDate(printDate);
    int page = 0;
    int rowsOnPage = 71;

    for (int k = layout.firstRow; k < grid.rowCount(); ++k) {
        const bool afterSeparator = k > layout.firstRow && isSeparatorRow(grid, k - 1)
                                    && rowsOnPage >= layout.separatorBreakAt;
        const bool full = layout.rowLimit && rowsOnPage > kRowsPerPage;
        if (page == 0 || full || afterSeparator) {
            ++page;
            if (page > 1)
                printer.newPage();
            printer.printText(2, QStringLiteral("Velmora"), kTitleSize, kBold);
            printer.newLine();
            printer.printText(2, grid.cell(0, 0), kBodySize, kBold);
            printer.printText(layout.pageColumn, QStringLiteral("Page ") + QString::number(page),
                              kBodySize, kBold);
            printer.newLine();
            printer.printText(2, grid.cell(1, 0), kBodySize, kBold);
            printer.printText(layout.dateColumn, dateText, kBodySize, kBold);
            printer.newLine();
            printer.newLine();
            if (!layout.heading.isEmpty()) {
                for (const auto& h : layout.heading)
                    printer.printText(h.column, h.text, h.size, kBold);
                printer.newLine();
                printer.newLine();
            }
            rowsOnPage = 0;
        }
        for (const auto& c : layout.body)
            printer.printText(c.printColumn, grid.cell(k, c.gridColumn), kBodySize, kBold);
        printer.newLine();
        ++rowsOnPage;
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
