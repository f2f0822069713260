#include <QPrinter>
#include <QProcess>
#include <QtTest>

#include "support/CapturePrinter.h"
#include "reports/PrintMetrics.h"
#include "reports/PrintReport.h"
#include "reports/QtReportPrinter.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportGrid.h"
#include "reports/StatisticsFigures.h"
#include "reports/StatisticsReports.h"
#include "domain/DateFormats.h"
#include "support/PrintChecks.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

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

// A name as long as its column holds, in wide capitals without a blank
// after its start, so it needs more room than any print column gives it.
QString wide(const QString& start, int length)
{
    return (start + QString("MWWM").repeated(40)).left(length);
}

// A note holding a web address without blanks and a line break.
QString longAddressNote(int n)
{
    return QString("Directions %1: https://maps.example.org/ballparks/").arg(n)
           + QString("lakeshore-memorial-municipal-meadows/entrance").repeated(6)
           + QStringLiteral("?gate=B&parking=north\nGate B opens an hour before the first pitch.");
}

// A league whose every name and address is as long as the file allows, with
// notes holding long web addresses: every report of it needs the room the
// page has.
void fillLongNames(test::TestDatabase& t)
{
    const QString league = wide("LEAGUE ", 40);
    t.exec("INSERT INTO tbLeague (League, Address1, Address2, City, State, ZipCode, President, "
           "Telephone, Innings, Notes) VALUES (?,?,?,?,?,?,?,?,?,?)",
           {league, wide("1 ", 50), wide("SUITE ", 50), wide("CITY ", 30), wide("STATE ", 30),
            "45501", wide("PRESIDENT ", 40), "5551234567", "09", longAddressNote(0)});
    for (int i = 0; i < 3; ++i) {
        const QString team = wide(QString("TEAM %1 ").arg(i), 30);
        t.exec("INSERT INTO tbTeam (League, Team, Manager, Address1, Address2, City, State, "
               "ZipCode, Telephone, Sponsor, Notes) VALUES (?,?,?,?,?,?,?,?,?,?,?)",
               {league, team, wide("MANAGER ", 40), wide("2 ", 50), wide("UNIT ", 50),
                wide("CITY ", 30), wide("STATE ", 30), "45402", "9375550101",
                wide("SPONSOR ", 40), longAddressNote(i + 1)});
        t.exec("INSERT INTO tbFields (League, Field, Address1, Address2, City, State, Notes) "
               "VALUES (?,?,?,?,?,?,?)",
               {league, wide(QString("FIELD %1 ").arg(i), 40), wide("3 ", 50), "",
                wide("CITY ", 30), wide("STATE ", 30), longAddressNote(10 + i)});
        for (int j = 0; j < 20; ++j) {
            const QString first = wide(QString("F%1 ").arg(j, 2, 10, QChar('0')), 20);
            const QString last = wide(QString("L%1 ").arg(j, 2, 10, QChar('0')), 25);
            t.exec("INSERT INTO tbRoster (League, Team, Player, FirstName, Initial, LastName, "
                   "Address1, City, State, ZipCode, Telephone, Number, MainPos, BirthMonth, "
                   "BirthDay, BirthYear, Notes) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                   {league, team, last + ", " + first + " WMW", first, "WMW", last,
                    wide("4 ", 50), wide("CITY ", 30), wide("STATE ", 30), "45403",
                    "9375550199", "07", wide("POSITION ", 20), "Sep", "30", "1964",
                    j % 5 == 0 ? longAddressNote(100 + j) : QString(QLatin1String(""))});
        }
    }
}

using test::geometryFaults;
using test::pdfPage;

bool isBlank(const QString& s)
{
    return s.trimmed().isEmpty();
}

// The body lines of each page: the lines after the header's empty line.
QList<QList<Line>> bodyLines(const CapturePrinter& p)
{
    QList<QList<Line>> out;
    for (int n = 1; n <= p.pageCount(); ++n) {
        const QList<Line> lines = p.page(n);
        int first = 0;
        while (first < lines.size() && !lines[first].texts.isEmpty())
            ++first;
        out << lines.mid(first + 1);
    }
    return out;
}

// The visible texts printed at a column, in print order, joined.
QString printedAt(const CapturePrinter& p, int column)
{
    QString out;
    for (const auto& body : bodyLines(p))
        for (const Line& l : body)
            for (const auto& t : l.texts)
                if (t.column == column && !isBlank(t.text))
                    out += t.text;
    return out;
}

// The visible cells of a grid column from the first printed row, joined,
// as they print: a line break as a blank.
QString gridColumn(const ReportGrid& grid, int column, int firstRow)
{
    QString out;
    for (int k = firstRow; k < grid.rowCount(); ++k) {
        QString cell = grid.cell(k, column);
        cell.replace("\r\n", " ").replace('\n', ' ').replace('\r', ' ');
        if (!isBlank(cell))
            out += cell;
    }
    return out;
}

// A word of a PDF page as pdftotext places it, in points from the page's
// top left corner.
struct PdfWord {
    int page = 0;
    QString text;
    QRectF box;
};
struct PdfText {
    QList<QSizeF> pages;
    QList<PdfWord> words;
};

PdfText readPdfWords(const QString& pdfPath, QString* error)
{
    PdfText out;
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    if (tool.isEmpty()) {
        *error = "pdftotext is not installed (poppler-utils, see scripts/deps.sh)";
        return out;
    }
    QProcess process;
    process.start(tool, {"-bbox", pdfPath, "-"});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        *error = "pdftotext failed: " + QString::fromLocal8Bit(process.readAllStandardError());
        return out;
    }
    const QString xml = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression item(
        "<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">|<word xMin=\"([0-9.]+)\" "
        "yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
    for (auto it = item.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            out.pages << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        const qreal x0 = m.captured(3).toDouble(), y0 = m.captured(4).toDouble();
        out.words << PdfWord{int(out.pages.size()), m.captured(7),
                             QRectF(QPointF(x0, y0),
                                    QPointF(m.captured(5).toDouble(), m.captured(6).toDouble()))};
    }
    return out;
}

constexpr qreal kPointsPerMm = 72.0 / 25.4;

// Where the words of a printed PDF break the page's margins or overprint
// one another.
QStringList pdfFaults(const PdfText& pdf, const QMarginsF& marginsMm)
{
    QStringList faults;
    constexpr qreal slack = 0.3 * kPointsPerMm;
    for (int i = 0; i < pdf.words.size(); ++i) {
        const PdfWord& w = pdf.words[i];
        const QSizeF page = pdf.pages.value(w.page - 1);
        const QRectF inside(marginsMm.left() * kPointsPerMm, marginsMm.top() * kPointsPerMm,
                            page.width() - (marginsMm.left() + marginsMm.right()) * kPointsPerMm,
                            page.height() - (marginsMm.top() + marginsMm.bottom()) * kPointsPerMm);
        if (!inside.adjusted(-slack, -slack, slack, slack).contains(w.box))
            faults << QString("page %1: \"%2\" at (%3, %4)-(%5, %6) outside the margins")
                          .arg(w.page).arg(w.text).arg(w.box.left()).arg(w.box.top())
                          .arg(w.box.right()).arg(w.box.bottom());
        for (int j = i + 1; j < pdf.words.size(); ++j) {
            const PdfWord& v = pdf.words[j];
            if (v.page != w.page)
                continue;
            const QRectF both = w.box.intersected(v.box);
            if (both.width() > slack && both.height() > slack)
                faults << QString("page %1: \"%2\" overprints \"%3\"").arg(w.page).arg(w.text, v.text);
        }
    }
    return faults;
}

QStringList selectionFor(const QString& form, test::TestDatabase& t)
{
    const ReportDefinition& def = *findReport(form);
    QStringList selection;
    if (!def.selectors.isEmpty())
        selection << t.text("SELECT League FROM tbLeague");
    if (def.selectors.size() > 1)
        selection << t.text("SELECT min(Team) FROM tbTeam");
    return selection;
}


// ---- Lines of figures ---------------------------------------------------------

// How wide the counts of a statistics grid are: all of three digits, all of
// four (more than A4 holds on one line), or three-digit player lines with
// some four-digit players among them and a grand total with every third
// count of four digits (a season of a league).
enum class Widths { Three, Four, Mixed };

// A count of the wanted width, varied by row and slot.
qint32 countOf(Widths w, int row, int slot, bool grand)
{
    const bool four = w == Widths::Four
                      || (w == Widths::Mixed && (grand || row % 3 == 1) && slot % 3 == 0);
    const int base = (37 * row + 11 * slot) % 900;
    // Three digits throughout: even the sums of the line (hits, official
    // at bats) stay below 1000, and slot 1 (the batter's at bats) keeps
    // his averages below 10.
    if (w == Widths::Three)
        return slot == 1 ? 999 : 10 + base % 90;
    return four ? 1000 + base * 9 : 100 + base;
}

// The statistics line of one row of a kind ("batting", "pitching",
// "fielding") with counts of the wanted width.
QString figureLine(const QString& kind, Widths w, int row, bool grand)
{
    if (kind == "batting") {
        BattingCounts c;
        for (int s = 0; s < BattingSlot::Count; ++s)
            c[s] = countOf(w, row, s, grand);
        return formatBattingLine(c, computeBattingFigures(c));
    }
    if (kind == "pitching") {
        PitchingCounts c;
        for (int s = 0; s < PitchingSlot::Count; ++s)
            c[s] = countOf(w, row, s, grand);
        c[PitchingSlot::Thirds] = row % 3;
        return formatPitchingLine(c, computePitchingFigures(c, 9));
    }
    FieldingCounts c;
    for (int s = 0; s < FieldingSlot::Count; ++s)
        c[s] = countOf(w, row, s, grand);
    return formatFieldingLine(c, fieldingAverage(c));
}

ReportDefinition::PrintLayout figureLayout(const QString& kind)
{
    return kind == "batting"    ? battingPrintLayout()
           : kind == "pitching" ? pitchingPrintLayout()
                                : fieldingPrintLayout();
}

// A statistics grid as the reports build it: the title rows, a block of
// name, line and separator per player, and the grand totals.
ReportGrid figureGrid(const QString& kind, Widths w, int players)
{
    ReportGrid g(1, 4);
    g.setCell(0, 0, "Velmora - Team Season Summary for Batting by Player");
    g.setCell(1, 0, "as of Thursday,May01,2024 for the Tigers of the Western");
    g.setCell(2, 0, battingGridHeading());
    for (int i = 0; i < players; ++i) {
        g.addRow({QString("Player %1 Longname").arg(i)});
        g.addRow({figureLine(kind, w, i, false)});
        g.addRow({QString(114, '_')});
    }
    g.addRow({"Grand Totals"});
    g.addRow({figureLine(kind, w, players, true)});
    return g;
}

// Where the headings of printed pages of figures miss their figures: on
// every page the heading line holds the layout's headings in order, and
// each heading stands over its own figure's column (it overlaps the
// column's figures and lies nearer them than any other column's, on the
// same printed line), the figures of a column end at one right edge, and
// the figures printed are the grid's, row by row.
QStringList headingFaults(const CapturePrinter& p, const ReportDefinition::PrintLayout& l,
                          const ReportGrid& grid)
{
    using Text = CapturePrinter::Text;
    QStringList faults;
    const QStringList headings = l.figures.headings;
    const int n = int(headings.size());
    QList<QStringList> expectedRows;
    for (int k = l.firstRow; k < grid.rowCount(); ++k)
        if (const QStringList f = figureFields(grid.cell(k, 0), n); !f.isEmpty())
            expectedRows << f;
    QList<QStringList> printedRows;
    for (int page = 1; page <= p.pageCount(); ++page) {
        const QList<Line> lines = p.page(page);
        const QString where = QString("page %1: ").arg(page);
        // The heading lines follow the header's four lines, up to an empty line.
        QList<Text> heads;
        QList<int> headLine;
        int k = kHeaderLines;
        for (int sub = 0; k < lines.size() && !lines[k].texts.isEmpty(); ++k, ++sub)
            for (const Text& t : lines[k].texts) {
                heads << t;
                headLine << sub;
            }
        QStringList headTexts;
        for (const Text& t : heads)
            headTexts << t.text;
        if (headTexts != headings) {
            faults << where + "headings " + headTexts.join('|');
            continue;
        }
        // The figures of each column, with the printed line each is on.
        QList<QList<Text>> columns(n);
        QList<QList<int>> columnLine(n);
        QList<Text> row;
        int sub = 0;
        for (++k; k < lines.size(); ++k) {
            const QList<Text>& texts = lines[k].texts;
            const bool figures = !texts.isEmpty()
                                 && std::all_of(texts.begin(), texts.end(),
                                                [](const Text& t) { return t.column == -1; });
            if (!figures) {
                if (!row.isEmpty())
                    faults << where + "a line of figures cut short";
                row.clear();
                sub = 0;
                continue;
            }
            for (const Text& t : texts) {
                columns[row.size()] << t;
                columnLine[row.size()] << sub;
                row << t;
            }
            ++sub;
            if (row.size() >= n) {
                QStringList values;
                for (const Text& t : row)
                    values << t.text;
                printedRows << values;
                row.clear();
                sub = 0;
            }
        }
        for (int i = 0; i < n; ++i) {
            if (columns[i].isEmpty())
                continue;
            qreal left = columns[i].first().x, right = columns[i].first().right();
            for (int j = 0; j < columns[i].size(); ++j) {
                const Text& t = columns[i][j];
                if (qAbs(t.right() - right) > 0.5)
                    faults << where + QString("\"%1\" of column %2 not at its right edge")
                                          .arg(t.text, headings[i]);
                if (columnLine[i][j] != headLine[i])
                    faults << where + QString("%1 on another line than its figures").arg(headings[i]);
                left = qMin(left, t.x);
                right = qMax(right, t.right());
            }
            const Text& h = heads[i];
            if (h.right() <= left || h.x >= right)
                faults << where + QString("%1 (%2 to %3) misses its figures (%4 to %5)")
                                      .arg(headings[i]).arg(h.x).arg(h.right()).arg(left).arg(right);
            const qreal centre = (h.x + h.right()) / 2;
            const qreal own = qAbs(centre - (left + right) / 2);
            for (int j = 0; j < n; ++j) {
                if (j == i || columns[j].isEmpty() || headLine[j] != headLine[i])
                    continue;
                const qreal other = (columns[j].first().x + columns[j].first().right()) / 2;
                if (qAbs(centre - other) < own)
                    faults << where + QString("%1 nearer the figures of %2").arg(headings[i], headings[j]);
            }
        }
    }
    if (printedRows != expectedRows)
        faults << QString("%1 lines of figures printed, %2 in the grid, or other figures")
                      .arg(printedRows.size()).arg(expectedRows.size());
    return faults;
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
    void longNamesStayInsideThePage_data();
    void longNamesStayInsideThePage();
    void movedLinesCountForThePage_data();
    void movedLinesCountForThePage();
    void lineBreaksPrintAsBlanks_data();
    void lineBreaksPrintAsBlanks();
    void pdfInsideTheMargins_data();
    void pdfInsideTheMargins();
    void tabulator_data();
    void tabulator();
    void longTextsContinue_data();
    void longTextsContinue();
    void columnBeyondTheEdge();
    void rulesEndAtTheEdge_data();
    void rulesEndAtTheEdge();
    void longDatesStayWhole_data();
    void longDatesStayWhole();
    void figureHeadingsOverTheirColumns_data();
    void figureHeadingsOverTheirColumns();
    void threeDigitFiguresWhereTheyWere_data();
    void threeDigitFiguresWhereTheyWere();
    void figureHeadingsInThePdf();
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
    // Without the row limit a page breaks at separators only, as long as
    // the paper holds the lines: a block of 75 rows stays on one page.
    ReportDefinition::PrintLayout l = labelValueLayout(60);
    l.rowLimit = false;
    CapturePrinter p;
    QVERIFY(printReport(syntheticGrid(150, {75}), l, p, kPrinted));
    QCOMPARE(p.pageCount(), 2);
    QCOMPARE(int(bodies(p).first().size()), 75);
    QVERIFY(geometryFaults(p).isEmpty());

    // A block longer than the paper holds goes on to a new page with its
    // header where the paper ends, never below the printable area.
    CapturePrinter q;
    QVERIFY(printReport(syntheticGrid(150, {120}), l, q, kPrinted));
    const QStringList faults = geometryFaults(q);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join('\n')));
    const int first = int(bodies(q).first().size());
    QVERIFY2(first > 67 && first < 120, qPrintable(QString::number(first)));
    const Line last = q.page(1).last();
    QVERIFY(last.bottom() + q.metrics().lineSpacing(8, true) > q.metrics().printableHeight());
    QVERIFY(isHeaderStart(q.page(2).first()));
    QCOMPARE(q.page(2).at(kHeaderLines).textAt(2), QString("row %1").arg(first + 1));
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


void TestPrintReport::longNamesStayInsideThePage_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("page");
    for (const char* form : {"frmRptLeagues", "frmRptTeams", "frmRptTeamsSum", "frmRptFields",
                             "frmRptFieldsSum", "frmRptRosterLeague", "frmRptRosterLeagueSum",
                             "frmRptRosterTeam", "frmRptRosterTeamSum"}) {
        QTest::newRow(qPrintable(QString("%1 A4").arg(form))) << form << int(QPageSize::A4);
        QTest::newRow(qPrintable(QString("%1 Letter").arg(form))) << form << int(QPageSize::Letter);
    }
}

void TestPrintReport::longNamesStayInsideThePage()
{
    QFETCH(QString, form);
    QFETCH(int, page);
    test::TestDatabase t;
    fillLongNames(t);
    const ReportDefinition& def = *findReport(form);
    const ReportGrid grid = buildReport(def, t.db(), selectionFor(form, t), kBuilt);
    QVERIFY(grid.rowCount() > 4);
    CapturePrinter p(pdfPage(QPageSize::PageSizeId(page)));
    QVERIFY(printReport(grid, def.print, p, kPrinted));

    const QStringList faults = geometryFaults(p);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join('\n')));

    // Nothing is lost: every visible text of the grid is printed, in order,
    // at its column, however it was moved or continued.
    QCOMPARE(printedAt(p, 2), gridColumn(grid, 0, def.print.firstRow));
    QCOMPARE(printedAt(p, 45), gridColumn(grid, 1, def.print.firstRow));

    // The page rule holds with the moved lines counted, and there are such
    // lines: a value moved under its name, or a text continued.
    int moved = 0;
    const QList<QList<Line>> bodies = bodyLines(p);
    for (int n = 0; n < bodies.size(); ++n) {
        const QList<Line>& body = bodies[n];
        QVERIFY2(body.size() <= 67, qPrintable(QString("page %1: %2 lines").arg(n + 1).arg(body.size())));
        for (int i = 0; i < body.size(); ++i) {
            if (body[i].textAt(2).isNull())
                ++moved;
            // A page ends after the first separator reached with the
            // threshold of lines on it.
            if (i + 1 < body.size() && body[i].textAt(2).startsWith("___"))
                QVERIFY2(i + 1 < def.print.separatorBreakAt,
                         qPrintable(QString("page %1 goes on after line %2").arg(n + 1).arg(i + 1)));
        }
        if (n + 1 < bodies.size() && !body.last().textAt(2).startsWith("___"))
            QVERIFY2(body.size() >= 60, qPrintable(QString("page %1 ends early").arg(n + 1)));
    }
    QVERIFY(moved > 0);
}

void TestPrintReport::movedLinesCountForThePage_data()
{
    QTest::addColumn<int>("separatorAt");  // body position of the "___" row, 0 for none
    QTest::addColumn<int>("breakAt");
    QTest::addColumn<int>("firstPage");  // lines on the first page
    // Every other row takes two lines; a page takes no row that would make
    // it longer than 67 lines.
    QTest::newRow("no separator") << 0 << 55 << 66;
    QTest::newRow("separator on line 53") << 27 << 55 << 67;
    QTest::newRow("separator on line 55") << 28 << 55 << 55;
    QTest::newRow("separator on line 59, 60 needed") << 30 << 60 << 67;
    QTest::newRow("separator on line 61, 60 needed") << 31 << 60 << 61;
}

void TestPrintReport::movedLinesCountForThePage()
{
    QFETCH(int, separatorAt);
    QFETCH(int, breakAt);
    QFETCH(int, firstPage);
    // Names too long for the room before column 45: each value goes to
    // column 45 of the next line.
    ReportGrid grid(2, 2);
    grid.setCell(0, 0, "Title");
    grid.setCell(1, 0, "Selection");
    for (int i = 1; i <= 80; ++i)
        grid.addRow({i == separatorAt ? QString("___") : wide(QString("NAME %1 ").arg(i), 40),
                     QString("value %1").arg(i)});
    CapturePrinter p;
    QVERIFY(printReport(grid, labelValueLayout(breakAt), p, kPrinted));
    const QStringList faults = geometryFaults(p);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join('\n')));

    const QList<QList<Line>> bodies = bodyLines(p);
    QCOMPARE(int(bodies.first().size()), firstPage);
    const Line& second = bodies.first().at(1);
    QVERIFY(second.textAt(2).isNull());
    QCOMPARE(second.textAt(45), QStringLiteral("value 1"));
    for (const auto& body : bodies)
        QVERIFY(body.size() <= 67);
    QCOMPARE(printedAt(p, 45), gridColumn(grid, 1, 2));
}

void TestPrintReport::lineBreaksPrintAsBlanks_data()
{
    QTest::addColumn<QString>("lineBreak");
    QTest::newRow("LF") << "\n";
    QTest::newRow("CR LF") << "\r\n";
    QTest::newRow("CR") << "\r";
}

void TestPrintReport::lineBreaksPrintAsBlanks()
{
    QFETCH(QString, lineBreak);
    test::TestDatabase t;
    t.exec("INSERT INTO tbLeague (League) VALUES (?)", {"Big League"});
    const QString notes = "Practice Monday." + lineBreak + "Games on Friday.";
    t.exec("INSERT INTO tbTeam (League, Team, Notes) VALUES (?,?,?)", {"Big League", "Owls", notes});
    const ReportDefinition& def = *findReport("frmRptTeams");
    const ReportGrid grid = buildReport(def, t.db(), {"Big League"}, kBuilt);
    // The grid keeps the text as stored.
    QCOMPARE(grid.cell(grid.rowCount() - 2, 1), notes);

    CapturePrinter p;
    QVERIFY(printReport(grid, def.print, p, kPrinted));
    QStringList printed;
    for (const Line& l : p.lines())
        for (const auto& text : l.texts) {
            QVERIFY2(!text.text.contains('\n') && !text.text.contains('\r'), qPrintable(text.text));
            printed << text.text;
        }
    QVERIFY(printed.contains("Practice Monday. Games on Friday."));
}

void TestPrintReport::pdfInsideTheMargins_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("page");
    QTest::addColumn<qreal>("margin");    // set on the printer, mm
    QTest::addColumn<qreal>("expected");  // used, mm
    const int a4 = QPageSize::A4;
    const int letter = QPageSize::Letter;
    QTest::newRow("teams detail A4, printer margins") << "frmRptTeams" << a4 << -1.0 << 10.0;
    QTest::newRow("players summary A4, 3 mm") << "frmRptRosterLeagueSum" << a4 << 3.0 << 10.0;
    QTest::newRow("fields summary Letter") << "frmRptFieldsSum" << letter << -1.0 << 10.0;
    QTest::newRow("players by team detail Letter") << "frmRptRosterTeam" << letter << -1.0 << 10.0;
    QTest::newRow("leagues A4, 20 mm kept") << "frmRptLeagues" << a4 << 20.0 << 20.0;
}

void TestPrintReport::pdfInsideTheMargins()
{
    QFETCH(QString, form);
    QFETCH(int, page);
    QFETCH(qreal, margin);
    QFETCH(qreal, expected);
    test::TestDatabase t;
    fillLongNames(t);
    const ReportDefinition& def = *findReport(form);
    const ReportGrid grid = buildReport(def, t.db(), selectionFor(form, t), kBuilt);

    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(page)));
    if (margin >= 0)
        printer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
    {
        QtReportPrinter out(&printer);
        QVERIFY(printReport(grid, def.print, out, kPrinted));
    }
    const QMarginsF used = printer.pageLayout().margins(QPageLayout::Millimeter);
    QCOMPARE(used, QMarginsF(expected, expected, expected, expected));

    QString error;
    const PdfText pdf = readPdfWords(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!pdf.words.isEmpty());
    CapturePrinter capture(printer.pageLayout(), printer.resolution());
    QVERIFY(printReport(grid, def.print, capture, kPrinted));
    QCOMPARE(int(pdf.pages.size()), capture.pageCount());

    const QMarginsF inside(expected, expected, expected, expected);
    const QStringList faults = pdfFaults(pdf, inside);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join('\n')));

    // "Velmora" at print column 2 of its 16-point font, the title at print
    // column 2 of the 8-point font, both inside the margins.
    const PdfWord& velmora = pdf.words.at(0);
    QCOMPARE(velmora.text, QStringLiteral("Velmora"));
    const qreal left = inside.left() * kPointsPerMm;
    const qreal toPoints = 72.0 / capture.metrics().resolution();
    const qreal column16 = capture.metrics().columnWidth(16, true) * toPoints;
    const qreal column8 = capture.metrics().columnWidth(8, true) * toPoints;
    QVERIFY2(qAbs(velmora.box.left() - (left + 2 * column16)) < 1.0,
             qPrintable(QString::number(velmora.box.left())));
    QVERIFY(velmora.box.top() >= inside.top() * kPointsPerMm - 0.5);
    const PdfWord& title = pdf.words.at(1);
    QCOMPARE(title.text, QStringLiteral("Velmora"));
    QVERIFY2(qAbs(title.box.left() - (left + 2 * column8)) < 1.0,
             qPrintable(QString::number(title.box.left())));
}

using Placed = QList<QStringList>;  // line, column, text

void TestPrintReport::tabulator_data()
{
    QTest::addColumn<QStringList>("items");  // column, text, column, text, ...
    QTest::addColumn<Placed>("placed");
    const QString name = wide("NAME ", 40);
    QTest::newRow("room enough") << QStringList{"2", "Tigers", "45", "Dayton, Ohio"}
                                 << Placed{{"0", "2", "Tigers"}, {"0", "45", "Dayton, Ohio"}};
    QTest::newRow("column passed: next line")
        << QStringList{"2", name, "45", "Dayton, Ohio"}
        << Placed{{"0", "2", name}, {"1", "45", "Dayton, Ohio"}};
    QTest::newRow("later columns follow on the new line")
        << QStringList{"2", name, "45", "Home", "90", "Away"}
        << Placed{{"0", "2", name}, {"1", "45", "Home"}, {"1", "90", "Away"}};
    QTest::newRow("a blank where the line has passed costs no line")
        << QStringList{"2", name, "45", " "} << Placed{{"0", "2", name}};
    QTest::newRow("a blank or empty text at a free column stays")
        << QStringList{"2", "Notes", "45", " ", "90", ""}
        << Placed{{"0", "2", "Notes"}, {"0", "45", " "}, {"0", "90", ""}};
    QTest::newRow("LF") << QStringList{"45", "two\nlines"} << Placed{{"0", "45", "two lines"}};
    QTest::newRow("CR LF is one blank") << QStringList{"45", "two\r\nlines"}
                                        << Placed{{"0", "45", "two lines"}};
    QTest::newRow("CR") << QStringList{"45", "two\rlines"} << Placed{{"0", "45", "two lines"}};
    QTest::newRow("no texts") << QStringList{} << Placed{};
}

void TestPrintReport::tabulator()
{
    QFETCH(QStringList, items);
    QFETCH(Placed, placed);
    QList<PrintItem> in;
    for (int i = 0; i + 1 < items.size(); i += 2)
        in.append({items[i].toInt(), items[i + 1], 8, true});
    const CapturePrinter p;
    const QList<PlacedText> out = layOutLine(in, p.metrics());
    Placed got;
    for (const PlacedText& t : out)
        got << QStringList{QString::number(t.line), QString::number(t.column), t.text};
    QCOMPARE(got, placed);
    int lines = 1;
    for (const QStringList& l : placed)
        lines = qMax(lines, l[0].toInt() + 1);
    QCOMPARE(lineCount(out), lines);
}

void TestPrintReport::longTextsContinue_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("atBlanks");
    QTest::newRow("words in the value column")
        << 45 << QString("Practice on Monday at six, games on Friday. ").repeated(6) << true;
    const QString address = longAddressNote(1).section('\n', 0, 0).section(' ', 2);
    QTest::newRow("a web address in the value column") << 45 << address << false;
    QTest::newRow("a web address in the first column")
        << 2 << QString("https://example.org/") + QString("abcdefghij").repeated(40) << false;
}

void TestPrintReport::longTextsContinue()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, atBlanks);
    const CapturePrinter p;
    const PrintMetrics& m = p.metrics();
    const qreal room = m.printableWidth() - m.columnX(column, 8, true);
    QVERIFY(m.textWidth(text, 8, true) > room);

    const QList<PlacedText> out = layOutLine({{column, text, 8, true}}, m);
    QVERIFY(out.size() > 1);
    QString joined;
    for (int i = 0; i < out.size(); ++i) {
        const PlacedText& piece = out[i];
        QCOMPARE(piece.line, i);
        QCOMPARE(piece.column, column);
        QVERIFY2(m.textWidth(piece.text, 8, true) <= room, qPrintable(piece.text));
        joined += piece.text;
        if (i + 1 == out.size())
            break;
        const QString next = out[i + 1].text;
        if (atBlanks) {
            // Cut after a blank, and no later blank would have fitted.
            QVERIFY2(piece.text.endsWith(' '), qPrintable(piece.text));
            const QString word = next.section(' ', 0, 0) + ' ';
            QVERIFY(m.textWidth(piece.text + word, 8, true) > room);
        } else {
            // Cut within the word, as late as it fits.
            QVERIFY(m.textWidth(piece.text + next.left(1), 8, true) > room);
        }
    }
    QCOMPARE(joined, text);
    QCOMPARE(lineCount(out), int(out.size()));
}

void TestPrintReport::columnBeyondTheEdge()
{
    // A column at or past the right edge (narrow paper) is moved left so
    // that its text stays on the paper.
    const CapturePrinter p(pdfPage(QPageSize::A6));
    const PrintMetrics& m = p.metrics();
    const int beyond = int(m.printableWidth() / m.columnWidth(8, true)) + 5;
    const QList<PlacedText> out = layOutLine({{2, "Title", 8, true}, {beyond, "Page 12", 8, true}}, m);
    QCOMPARE(out.size(), 2);
    QCOMPARE(out[1].text, QStringLiteral("Page 12"));
    QCOMPARE(out[1].line, 0);
    QVERIFY(out[1].column < beyond);
    const qreal right = m.columnX(out[1].column, 8, true) + m.textWidth("Page 12", 8, true);
    QVERIFY(right <= m.printableWidth());
    // As far right as it fits.
    QVERIFY(right + m.columnWidth(8, true) > m.printableWidth());

    // The whole report on A6: every text on the paper, none over another.
    test::TestDatabase t;
    fillLongNames(t);
    const ReportDefinition& def = *findReport("frmRptRosterTeam");
    CapturePrinter small(pdfPage(QPageSize::A6));
    QVERIFY(printReport(buildReport(def, t.db(), selectionFor(def.formName, t), kBuilt), def.print,
                        small, kPrinted));
    const QStringList faults = geometryFaults(small);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join('\n')));
}

void TestPrintReport::rulesEndAtTheEdge_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("rule");
    QTest::newRow("dashes") << QString(60, '-') << true;
    QTest::newRow("underscores") << QString(60, '_') << true;
    QTest::newRow("dashes and a word") << QString(40, '-') + "Total" + QString(20, '-') << false;
    QTest::newRow("dashes and underscores") << QString(30, '-') + QString(30, '_') << false;
}

void TestPrintReport::rulesEndAtTheEdge()
{
    // A rule under a column near the right edge is drawn to the edge; any
    // other text too long for its room continues on the next line.
    QFETCH(QString, text);
    QFETCH(bool, rule);
    const CapturePrinter p;
    const PrintMetrics& m = p.metrics();
    const int column = 115;
    const qreal room = m.printableWidth() - m.columnX(column, 8, true);
    QVERIFY(m.textWidth(text, 8, true) > room);

    const QList<PlacedText> out = layOutLine({{2, "Team Record", 8, true}, {column, text, 8, true}}, m);
    QCOMPARE(out.first().text, QStringLiteral("Team Record"));
    if (rule) {
        QCOMPARE(out.size(), 2);
        QCOMPARE(lineCount(out), 1);
        QCOMPARE(out[1].column, column);
        QVERIFY(text.startsWith(out[1].text));
        QVERIFY(m.textWidth(out[1].text, 8, true) <= room);
        // As long as fits.
        QVERIFY(m.textWidth(out[1].text + text.at(0), 8, true) > room);
    } else {
        QVERIFY(lineCount(out) > 1);
        QString joined;
        for (int i = 1; i < out.size(); ++i)
            joined += out[i].text;
        QCOMPARE(joined, text);
    }
}

// The date of each month whose long form is widest in print.
QList<QDate> widestDateOfEachMonth(int year, const PrintMetrics& m)
{
    QList<QDate> out;
    for (int month = 1; month <= 12; ++month) {
        QDate widest(year, month, 1);
        for (QDate d = widest; d.month() == month; d = d.addDays(1))
            if (m.textWidth(domain::longDate(d), 8, true) > m.textWidth(domain::longDate(widest), 8, true))
                widest = d;
        out << widest;
    }
    return out;
}

void TestPrintReport::longDatesStayWhole_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("page");
    for (const ReportDefinition& d : allReports())
        for (const auto& [name, id] : {std::pair{"A4", QPageSize::A4}, {"Letter", QPageSize::Letter}})
            QTest::newRow(qPrintable(d.formName + ' ' + name)) << d.formName << int(id);
}

void TestPrintReport::longDatesStayWhole()
{
    // The date of printing stays whole on the selection's line of the page
    // header, inside the printable width, on the widest date of every month
    // and on the two long dates that once broke in two.
    QFETCH(QString, form);
    QFETCH(int, page);
    const ReportDefinition& def = *findReport(form);
    ReportGrid grid(3, def.print.firstRow);
    grid.setCell(0, 0, "Velmora Report");
    grid.setCell(1, 0, "for the Big League");
    for (int i = 1; i <= 3; ++i)
        grid.addRow({QString("row %1").arg(i)});

    CapturePrinter p(pdfPage(QPageSize::PageSizeId(page)));
    QList<QDate> dates = widestDateOfEachMonth(2024, p.metrics());
    dates << QDate(2024, 9, 25) << QDate(2024, 12, 28);
    for (const QDate& date : dates) {
        p.clear();
        QVERIFY(printReport(grid, def.print, p, date));
        const QString text = domain::longDate(date);
        const QList<Line> lines = p.lines();
        QVERIFY(lines.size() > kHeaderLines);
        const Line& selection = lines[2];
        QCOMPARE(selection.texts.size(), 2);
        QCOMPARE(selection.texts[0].text, grid.cell(1, 0));
        const CapturePrinter::Text& printed = selection.texts[1];
        QVERIFY2(printed.text == text, qPrintable(date.toString(Qt::ISODate) + ": " + printed.text));
        QVERIFY2(printed.right() <= p.metrics().printableWidth(),
                 qPrintable(QString("%1 ends at %2 of %3").arg(text).arg(printed.right())
                                .arg(p.metrics().printableWidth())));
        // At its own column where that leaves room, else as far right as it fits.
        if (printed.column != def.print.dateColumn) {
            QVERIFY(printed.column < def.print.dateColumn);
            QVERIFY(printed.right() + p.metrics().columnWidth(8, true) > p.metrics().printableWidth());
        }
        // Nothing pushed down: the header's empty line follows at once.
        QVERIFY2(lines[3].texts.isEmpty(), qPrintable(date.toString(Qt::ISODate)));
        QCOMPARE(lines[kHeaderLines].texts.value(0).text.isEmpty(), false);
        const QStringList faults = geometryFaults(p);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join('\n')));
    }
}

Q_DECLARE_METATYPE(Widths)

void TestPrintReport::figureHeadingsOverTheirColumns_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Widths>("widths");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("leaders");  // the leaders pages: no row limit
    const int a4 = QPageSize::A4, letter = QPageSize::Letter, a5 = QPageSize::A5;
    for (const char* kind : {"batting", "pitching", "fielding"}) {
        QTest::addRow("%s three digits", kind) << kind << Widths::Three << a4 << false;
        QTest::addRow("%s four digits", kind) << kind << Widths::Four << a4 << false;
        QTest::addRow("%s mixed", kind) << kind << Widths::Mixed << a4 << false;
        QTest::addRow("%s leaders mixed", kind) << kind << Widths::Mixed << letter << true;
        QTest::addRow("%s mixed on A5", kind) << kind << Widths::Mixed << a5 << false;
    }
}

void TestPrintReport::figureHeadingsOverTheirColumns()
{
    QFETCH(QString, kind);
    QFETCH(Widths, widths);
    QFETCH(int, page);
    QFETCH(bool, leaders);
    ReportDefinition::PrintLayout l = figureLayout(kind);
    l.rowLimit = !leaders;
    const ReportGrid grid = figureGrid(kind, widths, 40);
    CapturePrinter p(pdfPage(QPageSize::PageSizeId(page)));
    QVERIFY(printReport(grid, l, p, kPrinted));
    QVERIFY(p.pageCount() >= 2);
    const QStringList faults = headingFaults(p, l, grid) + geometryFaults(p);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 8).join('\n')));
}

void TestPrintReport::threeDigitFiguresWhereTheyWere_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("batting") << "batting";
    QTest::newRow("pitching") << "pitching";
    QTest::newRow("fielding") << "fielding";
}

void TestPrintReport::threeDigitFiguresWhereTheyWere()
{
    // With three-digit counts every figure stands where the line printed
    // whole at print column 2 puts it: only the headings moved.
    QFETCH(QString, kind);
    const ReportDefinition::PrintLayout l = figureLayout(kind);
    const ReportGrid grid = figureGrid(kind, Widths::Three, 3);
    CapturePrinter p;
    QVERIFY(printReport(grid, l, p, kPrinted));
    const PrintMetrics& m = p.metrics();
    int checked = 0;
    for (const Line& line : p.lines()) {
        if (line.texts.isEmpty() || line.texts.first().column != -1
            || line.texts.first().text == l.figures.headings.first())
            continue;
        // The grid row this line prints.
        QString whole;
        for (int k = 3; k < grid.rowCount() && whole.isEmpty(); ++k) {
            const QStringList f = figureFields(grid.cell(k, 0), int(l.figures.headings.size()));
            QStringList printed;
            for (const auto& t : line.texts)
                printed << t.text;
            if (f == printed)
                whole = grid.cell(k, 0);
        }
        QVERIFY(!whole.isEmpty());
        // Where each figure begins in the line's text.
        QList<int> starts;
        for (int i = 0; i < whole.size(); ++i)
            if (whole[i] != ' ' && (i == 0 || whole[i - 1] == ' '))
                starts << i;
        QCOMPARE(starts.size(), line.texts.size());
        for (int i = 0; i < starts.size(); ++i) {
            const auto& t = line.texts[i];
            const qreal x = m.columnX(2, 8, true) + m.textWidth(whole.left(starts[i]), 8, true);
            QVERIFY2(qAbs(t.x - x) < 0.5, qPrintable(QString("%1 at %2, was %3").arg(t.text).arg(t.x).arg(x)));
            ++checked;
        }
    }
    QCOMPARE(checked, 4 * int(l.figures.headings.size()));
}

void TestPrintReport::figureHeadingsInThePdf()
{
    // The batting page of a season as a PDF file: each heading word's box
    // overlaps the boxes of its figures below it and no other column's.
    const ReportDefinition::PrintLayout l = battingPrintLayout();
    const ReportGrid grid = figureGrid("batting", Widths::Mixed, 12);
    QTemporaryDir dir;
    const QString path = dir.filePath("batting.pdf");
    QVERIFY(printReportToPdf(grid, l, path, kPrinted));
    QString error;
    const PdfText pdf = readPdfWords(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QStringList headings = l.figures.headings;
    // The words of each printed line, left to right.
    QMap<int, QList<PdfWord>> byLine;
    for (const PdfWord& w : pdf.words)
        byLine[w.page * 100000 + qRound(w.box.bottom() * 10)] << w;
    QList<QList<PdfWord>> printed;
    for (QList<PdfWord> line : byLine) {
        std::sort(line.begin(), line.end(),
                  [](const PdfWord& a, const PdfWord& b) { return a.box.left() < b.box.left(); });
        printed << line;
    }
    QList<PdfWord> heads;
    for (const QList<PdfWord>& line : printed)
        if (heads.isEmpty() && !line.isEmpty() && line.first().text == headings.first())
            heads = line;
    QCOMPARE(heads.size(), headings.size());
    for (int i = 0; i < heads.size(); ++i)
        QCOMPARE(heads[i].text, headings[i]);
    // Every line of figures: its words in order are the columns.
    int lines = 0;
    for (const QList<PdfWord>& line : printed) {
        if (line.size() != headings.size() || line.first().text == headings.first())
            continue;
        ++lines;
        for (int c = 0; c < line.size(); ++c) {
            const QRectF h = heads[c].box, f = line[c].box;
            QVERIFY2(h.right() > f.left() && h.left() < f.right(),
                     qPrintable(QString("%1 over %2").arg(headings[c], line[c].text)));
            if (c > 0)
                QVERIFY2(h.left() > line[c - 1].box.right(), qPrintable(headings[c]));
            if (c + 1 < line.size())
                QVERIFY2(h.right() < line[c + 1].box.left(), qPrintable(headings[c]));
        }
    }
    QCOMPARE(lines, 13);
}

VELMORA_TEST_SUITE(TestPrintReport)
#include "tst_printreport.moc"
