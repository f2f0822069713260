/*
 * Prints a chart as a one-page report. printChart writes the header lines through any
 * ReportPrinter and then hands paintChart a drawing callback for the rest of the page.
 * printChartToPdf sets up a landscape PDF printer and runs the same routine through
 * QtReportPrinter.
 */
#include "reports/ChartPrint.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>

#include "reports/Chart.h"
#include "reports/ChartPainter.h"
#include "reports/QtReportPrinter.h"
#include "reports/ReportPrinter.h"
#include "domain/DateFormats.h"

namespace velmora::reports {

bool printChart(const Chart& chart, ReportPrinter& printer, const QDate& printDate)
{
    printer.printText(2, QStringLiteral("Velmora"), 16, true);
    printer.newLine();
    printer.printText(2, chart.title, 8, true);
    printer.newLine();
    printer.printText(2, domain::longDate(printDate), 8, true);
    printer.newLine();
    printer.newLine();
    const bool drawn = printer.drawPicture([&chart](QPainter& painter, const QRectF& area, qreal perPoint) {
        // perPoint converts points to the painter's units, so 10 * perPoint makes the chart's text
        // 10 points high on any printer.
        paintChart(painter, area, chart, 10 * perPoint);
    });
    // The document is ended even when drawing failed, so the page is closed either way.
    printer.endDoc();
    return drawn && !printer.failed();
}

bool printChartToPdf(const Chart& chart, const QString& pdfPath, const QDate& printDate)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // A relative path is resolved against the current directory at the moment of the call.
    printer.setOutputFileName(QFileInfo(pdfPath).absoluteFilePath());
    printer.setDocName(chart.title);
    // A chart is wider than it is high.
    printer.setPageOrientation(QPageLayout::Landscape);
    QtReportPrinter out(&printer);
    return printChart(chart, out, printDate);
}

}  // namespace velmora::reports
