#pragma once

#include <functional>

class QWidget;

namespace velmora::reports {

class ReportPrinter;

// Draws a report's pages on the printer it is given, as Print does.
using PagePainter = std::function<void(ReportPrinter& printer)>;

// Shows the pages of a report before they are printed. The program's
// preview is the system's print preview dialog on the printer and page
// set-up the printer-setup dialog uses, so it shows what Print prints on
// that printer, and it can print from there; tests put in a function that
// draws the pages on a printer of their own instead.
using ReportPreview = std::function<void(QWidget* parent, const PagePainter& pages)>;

// The preview in use.
const ReportPreview& reportPreview();
// Puts a preview in place; an empty function restores the system's.
void setReportPreview(ReportPreview preview);

// The system's preview: a QPrintPreviewDialog, maximised, that asks for
// its pages through `pages` whenever it draws them. Returns when the user
// closes it.
void showPrintPreview(QWidget* parent, const PagePainter& pages);

}  // namespace velmora::reports
