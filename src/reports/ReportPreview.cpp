#include "reports/ReportPreview.h"

#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include "reports/PrintDialogSetup.h"
#include "reports/PrintSetup.h"
#include "reports/QtReportPrinter.h"

namespace velmora::reports {

namespace {
ReportPreview& current()
{
    static ReportPreview p;
    return p;
}
}  // namespace

const ReportPreview& reportPreview()
{
    static const ReportPreview system = showPrintPreview;
    return current() ? current() : system;
}

void setReportPreview(ReportPreview preview)
{
    current() = std::move(preview);
}

void showPrintPreview(QWidget* parent, const PagePainter& pages)
{
    // The printer the printer-setup dialog sets up: the preview has its
    // paper, margins and resolution, and printing from it goes there.
    QPrinter* printer = systemPrintSetup().printer();
    QPrintPreviewDialog dialog(printer, parent);
    dialog.setWindowTitle(QStringLiteral("Velmora"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&pages](QPrinter* p) {
        QtReportPrinter out(p);
        pages(out);
    });
    // As large as the screen, also where no window manager maximises it.
    const QWidget* over = parent ? parent->window() : nullptr;
    if (QScreen* screen = over ? over->screen() : QGuiApplication::primaryScreen())
        dialog.setGeometry(screen->availableGeometry());
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

}  // namespace velmora::reports
