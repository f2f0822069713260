/*
 * Supplies page layouts for testing reports printed to PDF, and checks the lines a CapturePrinter
 * recorded against its metrics. Each line must end within the printable height and each text
 * within the printable width, and non-blank texts on one line must not overlap.
 */
#include "support/PrintChecks.h"

#include <algorithm>

#include "support/CapturePrinter.h"
#include "reports/PrintMetrics.h"

namespace velmora::test {

QPageLayout pdfPage(QPageSize::PageSizeId id)
{
    // Starts from a portrait page of the given size with zero margins and lets reportPageLayout
    // set the margins.
    return reports::reportPageLayout(QPageLayout(QPageSize(id), QPageLayout::Portrait, QMarginsF()),
                                     true);
}

QStringList geometryFaults(const reports::CapturePrinter& p)
{
    using Line = reports::CapturePrinter::Line;
    QStringList faults;
    const qreal width = p.metrics().printableWidth();
    const qreal height = p.metrics().printableHeight();
    // Half a device unit of tolerance absorbs rounding: a text ending at 1000.4 next to one
    // starting at 1000 passes, while one ending at 1000.6 is reported.
    constexpr qreal slack = 0.5;  // device units, 1/1200 inch
    for (const Line& line : p.lines()) {
        const QString where = QString("page %1 at %2: ").arg(line.page).arg(line.top);
        if (line.bottom() > height + slack)
            faults << where + "below the printable area";
        QList<reports::CapturePrinter::Text> ink;
        for (const auto& t : line.texts) {
            if (t.x < -slack || t.right() > width + slack)
                faults << where + QString("\"%1\" beyond the printable width").arg(t.text);
            // Blank texts are still checked against the width but take no part in the overlap
            // test, since they leave no ink.
            if (!t.text.trimmed().isEmpty())
                ink << t;
        }
        // After sorting by left edge, each text is compared only with the next one.
        std::sort(ink.begin(), ink.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        for (int i = 1; i < ink.size(); ++i)
            if (ink[i - 1].right() > ink[i].x + slack)
                faults << where
                              + QString("\"%1\" overprints \"%2\"")
                                    .arg(ink[i - 1].text, ink[i].text);
    }
    return faults;
}

}  // namespace velmora::test
