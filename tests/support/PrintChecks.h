#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QStringList>

namespace velmora::reports {
class CapturePrinter;
}

namespace velmora::test {

// A page of the given size as a report is laid out on it when printed into
// a PDF file (at least 10 mm of margin on every side).
QPageLayout pdfPage(QPageSize::PageSizeId id);

// Where the geometry of captured pages is wrong: texts that overlap on a
// line, or stand outside the printable area. Empty when all is well.
QStringList geometryFaults(const reports::CapturePrinter& p);

}  // namespace velmora::test
