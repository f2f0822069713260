#pragma once

#include <QDate>
#include <QString>

namespace velmora::reports {

struct Chart;
class ReportPrinter;

// Prints a chart on a page of its own: the page header of the reports
// ("Velmora", the chart's title, the date of printing), then the chart
// drawn by paintChart over the rest of the printable area, its text at
// 10 points. Returns false when the printer failed or draws no pictures.
bool printChart(const Chart& chart, ReportPrinter& printer, const QDate& printDate);

// The same into a PDF file, through the printer code the system printer
// uses. Returns false when the file could not be written.
bool printChartToPdf(const Chart& chart, const QString& pdfPath, const QDate& printDate);

}  // namespace velmora::reports
