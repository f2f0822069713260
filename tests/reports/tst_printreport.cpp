#include <QPrinter>
#include <QtTest>

#include "reports/CapturePrinter.h"
#include "reports/PrintReport.h"
#include "reports/QtReportPrinter.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportGrid.h"
#include "support/TestDatabase.h"

using namespace velmora;
using namespace velmora::reports;
using Line = CapturePrinter::Line;

namespace {

const QDate kBuilt(2024, 5, 1);
const QDate kPrinted(2024, 5, 3);
const QString kPrintedText = QStringLiteral("Friday,May03,2024");
constexpr int kHeaderLines = 4;  // "Velmora", title and page, selection and date, empty

bool isHeaderStart(const Line& l)
{
    return l.textAt(2) == QLatin1String("Velmora") && l.texts.size() == 1 && l.texts[0].size == 16;
}

// The body rows of each page, as the first printed cell of each line.
QList<QList<Line>> bodies(const CapturePrinter& p, int headerLines = kHeaderLines)
{
    QList<QList<Line>> out;
    for (int page = 1; page <= p.pageCount(); ++page)
        out << p.page(page).mid(headerLines);
    return out;
}

// A league of `teams` teams, each with notes of 200 characters (a block of
// 9 rows and 4 note rows), so a detail report runs over several pages.
void fillTeams(test::TestDatabase& t, int teams, bool notes)
{
    t.exec("INSERT INTO tbLeague (League) VALUES (?)", {"Big League"});
    const QString note = QString("Practice on Monday at six. ").repeated(8).left(200);
    for (int i = 0; i < teams; ++i)
        t.exec("INSERT INTO tbTeam (League, Team, City, State, Notes) VALUES (?,?,?,?,?)",
               {"Big League", QString("Team %1").arg(i, 3, 10, QChar('0')), "Dayton", "Ohio",
                notes ? note : QStringLiteral("")});
}

// A grid of n body rows after the two title rows, with "___" rows at the
// given body positions (1-based: position 1 is grid row 2).
ReportGrid syntheticGrid(int n, const QList<int>& separators)
{
    ReportGrid g(2, 2);
    g.setCell(0, 0, "Title");
    g.setCell(1, 0, "Selection");
    for (int i = 1; i <= n; ++i)
        g.addRow({separators.contains(i) ? QString("___") : QString("row %1").arg(i), "v"});
    return g;
}

ReportDefinition::PrintLayout labelValueLayout(int breakAt)
{
    ReportDefinition::PrintLayout l;
    l.firstRow = 2;
    l.separatorBreakAt = breakAt;
    l.body = {{0, 2}, {1, 45}};
    return l;
}

}  // namespace

class TestPrintReport : public QObject {
    Q_OBJECT

private slots:
    void pageHeader();
    void longDetailReport();
    void rowLimit();
    void separatorThreshold_data();
    void separatorThreshold();
    void noRowLimit();
    void headingLine();
    void pdfThroughQtPrinter();
    void headerFitsThePaper_data();
    void headerFitsThePaper();
};

void TestPrintReport::pageHeader()
{
    test::TestDatabase t;
    fillTeams(t, 2, false);
    const ReportDefinition& def = *findReport("frmRptTeams");
    const ReportGrid grid = buildReport(def, t.db(), {"Big League"}, kBuilt);
    QCOMPARE(grid.rowCount(), 3 + 2 * 9 + 1);
    CapturePrinter p;
    QVERIFY(printReport(grid, def.print, p, kPrinted));
    QVERIFY(p.ended());
    QCOMPARE(p.pageCount(), 1);
    const QList<Line> lines = p.lines();

    QVERIFY(isHeaderStart(lines[0]));
    QVERIFY(lines[0].texts[0].bold);
    QCOMPARE(lines[1].textAt(2), QStringLiteral("Velmora Teams report for"));
    QCOMPARE(lines[1].textAt(110), QStringLiteral("Page 1"));
    QCOMPARE(lines[2].textAt(2), QStringLiteral("Big League"));
    // The date of printing, not the grid's "as of" date.
    QCOMPARE(lines[2].textAt(100), kPrintedText);
    QVERIFY(lines[3].texts.isEmpty());
    for (int i = 1; i < lines.size(); ++i)
        for (const auto& text : lines[i].texts) {
            QCOMPARE(text.size, 8.0);
            QVERIFY(text.bold);
        }

    // The body: grid rows 2 onwards, column 0 at 2 and column 1 at 45; the
    // title rows never print as body rows.
    const QList<Line> body = lines.mid(kHeaderLines);
    QCOMPARE(body.size(), grid.rowCount() - 2);
    for (int k = 2; k < grid.rowCount(); ++k) {
        QCOMPARE(body[k - 2].textAt(2), grid.cell(k, 0));
        QCOMPARE(body[k - 2].textAt(45), grid.cell(k, 1));
    }
    QCOMPARE(body[1].textAt(2), QStringLiteral("Team Information for"));
}

void TestPrintReport::longDetailReport()
{
    test::TestDatabase t;
    fillTeams(t, 30, true);
    const ReportDefinition& def = *findReport("frmRptTeams");
    const ReportGrid grid = buildReport(def, t.db(), {"Big League"}, kBuilt);
    CapturePrinter p;
    QVERIFY(printReport(grid, def.print, p, kPrinted));
    QVERIFY(p.pageCount() >= 3);
    QCOMPARE(p.newPageCount(), p.pageCount() - 1);

    const QList<QList<Line>> pages = bodies(p);
    QStringList printed;
    for (int n = 1; n <= pages.size(); ++n) {
        const QList<Line> header = p.page(n).mid(0, kHeaderLines);
        QVERIFY(isHeaderStart(header[0]));
        QCOMPARE(header[1].textAt(110), QString("Page %1").arg(n));
        QCOMPARE(header[1].textAt(2), grid.cell(0, 0));
        QCOMPARE(header[2].textAt(100), kPrintedText);

        const QList<Line>& body = pages[n - 1];
        QVERIFY2(body.size() <= 67, qPrintable(QString::number(body.size())));
        for (const Line& l : body)
            printed << l.textAt(2) + '\t' + l.textAt(45);
        if (n == pages.size())
            break;
        // Every page but the last ends after the first separator row reached
        // with 55 rows on the page: the next team's lines start a new page.
        QVERIFY(body.size() >= 55);
        QVERIFY(body.last().textAt(2).startsWith("___"));
        for (int i = 55; i < body.size(); ++i)
            QVERIFY2(!body[i - 1].textAt(2).startsWith("___"), qPrintable(QString::number(i)));
        QCOMPARE(pages[n].first().textAt(2), QStringLiteral("     Team Name"));
    }
    QCOMPARE(printed, grid.tabbedRows().mid(2));
}

void TestPrintReport::rowLimit()
{
    // No separators: a page takes 67 rows, then breaks.
    test::TestDatabase t;
    fillTeams(t, 200, false);
    const ReportDefinition& def = *findReport("frmRptTeamsSum");
    const ReportGrid grid = buildReport(def, t.db(), {"Big League"}, kBuilt);
    QCOMPARE(grid.rowCount(), 3 + 200 + 1);
    CapturePrinter p;
    QVERIFY(printReport(grid, def.print, p, kPrinted));
    QList<int> sizes;
    for (const auto& body : bodies(p))
        sizes << int(body.size());
    QCOMPARE(sizes, (QList<int>{67, 67, 67, 1}));
    QCOMPARE(p.page(2)[1].textAt(110), QStringLiteral("Page 2"));
    QCOMPARE(p.page(4)[1].textAt(110), QStringLiteral("Page 4"));
}

void TestPrintReport::separatorThreshold_data()
{
    QTest::addColumn<int>("separatorAt");  // body position of the "___" row
    QTest::addColumn<int>("breakAt");
    QTest::addColumn<int>("firstPage");
    QTest::newRow("54 rows, more than 54 needed") << 54 << 55 << 67;
    QTest::newRow("55 rows on the page") << 55 << 55 << 55;
    QTest::newRow("57 rows") << 57 << 55 << 57;
    QTest::newRow("57 rows, 60 or more needed") << 57 << 60 << 67;
    QTest::newRow("59 rows, 60 needed") << 59 << 60 << 67;
    QTest::newRow("60 rows, 60 needed") << 60 << 60 << 60;
    QTest::newRow("at row 67 the row limit and separator agree") << 67 << 55 << 67;
}

void TestPrintReport::separatorThreshold()
{
    QFETCH(int, separatorAt);
    QFETCH(int, breakAt);
    QFETCH(int, firstPage);
    const ReportGrid grid = syntheticGrid(120, {separatorAt});
    CapturePrinter p;
    QVERIFY(printReport(grid, labelValueLayout(breakAt), p, kPrinted));
    QCOMPARE(int(bodies(p).first().size()), firstPage);
}

void TestPrintReport::noRowLimit()
{
    ReportDefinition::PrintLayout l = labelValueLayout(60);
    l.rowLimit = false;
    CapturePrinter p;
    QVERIFY(printReport(syntheticGrid(150, {100}), l, p, kPrinted));
    QCOMPARE(p.pageCount(), 2);
    QCOMPARE(int(bodies(p).first().size()), 100);
}

void TestPrintReport::headingLine()
{
    // A columns layout: rows 0 to 3 are titles, the grid's heading row 2 is
    // replaced by the printed heading line.
    ReportGrid grid(3, 4);
    grid.setCell(0, 0, "Schedule");
    grid.setCell(1, 0, "League A");
    grid.setCell(2, 0, "as of ...");
    grid.setCell(2, 2, "Visitor");
    grid.addRow({"Sunday,June15,1997", "", ""});
    grid.addRow({"  07:30 PM", "Tigers", "Bears"});
    ReportDefinition::PrintLayout l;
    l.firstRow = 4;
    l.heading = {{45, "Home", 8}, {90, "Visitors", 8}};
    l.body = {{0, 2}, {1, 45}, {2, 90}};
    CapturePrinter p;
    QVERIFY(printReport(grid, l, p, kPrinted));
    const QList<Line> lines = p.lines();
    QCOMPARE(lines.size(), 4 + 2 + 2);
    QCOMPARE(lines[4].textAt(45), QStringLiteral("Home"));
    QCOMPARE(lines[4].textAt(90), QStringLiteral("Visitors"));
    QVERIFY(lines[5].texts.isEmpty());
    QCOMPARE(lines[6].textAt(2), QStringLiteral("Sunday,June15,1997"));
    QCOMPARE(lines[7].textAt(90), QStringLiteral("Bears"));

    // Nothing beyond the title rows: nothing reaches the printer.
    ReportGrid titlesOnly(3, 4);
    CapturePrinter none;
    QVERIFY(printReport(titlesOnly, l, none, kPrinted));
    QVERIFY(none.lines().isEmpty());
}

void TestPrintReport::pdfThroughQtPrinter()
{
    test::TestDatabase t;
    fillTeams(t, 30, true);
    const ReportDefinition& def = *findReport("frmRptTeams");
    const ReportGrid grid = buildReport(def, t.db(), {"Big League"}, kBuilt);
    CapturePrinter capture;
    QVERIFY(printReport(grid, def.print, capture, kPrinted));

    QTemporaryDir dir;
    const QString path = dir.filePath("teams.pdf");
    QVERIFY(printReportToPdf(grid, def.print, path, kPrinted));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    // One PDF page per printed page: nothing ran off a page on its own.
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page[^s]"));
    QCOMPARE(int(QString::fromLatin1(bytes).count(pageObject)), capture.pageCount());

    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!printReportToPdf(grid, def.print, dir.filePath("no/such/folder/x.pdf"), kPrinted));
}

void TestPrintReport::headerFitsThePaper_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("A4") << int(QPageSize::A4);
    QTest::newRow("Letter") << int(QPageSize::Letter);
}

void TestPrintReport::headerFitsThePaper()
{
    // The longest long date, printed at column 100, and "Page 9999" at
    // column 110 end inside the printable width of the paper.
    QFETCH(int, page);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("fit.pdf"));
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(page)));
    QtReportPrinter out(&printer);
    out.printText(2, "Velmora", 16, true);
    out.newLine();
    out.endDoc();
    QVERIFY(!out.failed());
    QVERIFY(out.columnWidth() > 0);

    QFont arial("Arial");
    arial.setPointSizeF(8);
    arial.setBold(true);
    const QFontMetricsF fm(arial, &printer);
    const qreal width = printer.pageLayout().paintRectPixels(printer.resolution()).width();
    const qreal dateEnd = 100 * out.columnWidth() + fm.horizontalAdvance("Wednesday,September30,2026");
    const qreal pageEnd = 110 * out.columnWidth() + fm.horizontalAdvance("Page 9999");
    QVERIFY2(dateEnd <= width, qPrintable(QString("%1 > %2").arg(dateEnd).arg(width)));
    QVERIFY2(pageEnd <= width, qPrintable(QString("%1 > %2").arg(pageEnd).arg(width)));
}

QTEST_MAIN(TestPrintReport)
#include "tst_printreport.moc"
