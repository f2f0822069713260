// The charts: the standings race counted as the standings count (its last
// points are the standings' games behind), runs scored and allowed, a
// player's batting average from summed counts; the looks that stay apart
// in colour and in black and white; the same drawing in an image, an SVG
// file and on the printed page (PDF); and the Chart button of the
// standings and of a batter's season by game with its window.
#include <QBuffer>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QtTest>

#include "reports/Chart.h"
#include "reports/ChartPainter.h"
#include "reports/ChartPrint.h"
#include "reports/ChartWindow.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportPreview.h"
#include "reports/ReportTable.h"
#include "shell/ModCommon.h"
#include "store/PublicRecords.h"
#include "support/ReportWindowTest.h"
#include "support/ScheduleFixture.h"
#include "support/StatisticsFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using reports::Chart;
using reports::ChartSeries;

namespace {

const QString kLeague = QStringLiteral("East");

QDateTime day(int d, int hour = 19)
{
    return QDateTime(QDate(1997, 6, d), QTime(hour, 5));
}

// A 3-1, B 3-2 (one win against an outside team), C 1-3; a tie of A and C
// and a game not yet played count for nobody.
void seedRace(test::TestDatabase& d)
{
    QVERIFY(d.exec("INSERT INTO tbLeague (League, Innings) VALUES ('East', '09')"));
    QVERIFY(d.exec("INSERT INTO tbFields (League, Field) VALUES ('East', 'Park')"));
    QVERIFY(d.exec("INSERT INTO tbTeam (League, Team) VALUES ('East', 'A'), ('East', 'B'), ('East', 'C')"));
    using test::game;
    const QList<test::ScheduledGame> games{
        game("A", "B", "Park", day(1), true, 5, 3),        game("A", "C", "Park", day(2), true, 4, 2),
        game("B", "C", "Park", day(3), true, 3, 1),        game("C", "A", "Park", day(4), true, 6, 5),
        game("A", "B", "Park", day(5), true, 7, 0),        game("B", "C", "Park", day(6), true, 2, 1),
        game("A", "C", "Park", day(7), true, 2, 2),        game("B", "Outsiders", "Park", day(7, 13), true, 9, 8),
        game("C", "B", "Park", day(8), true)};
    for (const test::ScheduledGame& g : games)
        QVERIFY(test::scheduleGame(d, kLeague, g));
}

QList<store::PublicRecords::Game> gamesOf(const store::Database& db)
{
    QList<store::PublicRecords::Game> rows;
    store::PublicRecords::games(db, kLeague, rows);
    return rows;
}

// The colours an image holds, to tell which series were drawn.
bool holdsColour(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 8 && qAbs(c.green() - colour.green()) < 8
                && qAbs(c.blue() - colour.blue()) < 8)
                return true;
        }
    return false;
}

int darkPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++n;
    return n;
}

QImage painted(const Chart& chart, const QSize& size = QSize(800, 560))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    reports::paintChart(painter, QRectF(QPointF(0, 0), size), chart, 13);
    return image;
}

Chart twoLines()
{
    Chart c;
    c.title = "Two lines";
    c.xTitle = "Date";
    c.yTitle = "Value";
    const qreal d0 = QDate(1997, 6, 1).toJulianDay();
    c.series = {{"First", {{d0, 1}, {d0 + 5, 3}, {d0 + 9, 2}}}, {"Second", {{d0, 2}, {d0 + 9, 0}}}};
    return c;
}

}  // namespace

class TestCharts : public test::ReportWindowTest {
    Q_OBJECT
private slots:
    void init() { openDatabase(); }
    void cleanup() { closeAll(); }
    void raceCountsAsTheStandings();
    void runs();
    void battingAverage();
    void looksStayApart();
    void paintedLinesAndLegend();
    void emptyChart();
    void svgPicture();
    void printedPage();
    void standingsChartButton();
    void batterChartButton();
};

void TestCharts::raceCountsAsTheStandings()
{
    seedRace(*m_db);
    const QStringList teams{"A", "B", "C"};
    const Chart race = reports::standingsRaceChart(kLeague, gamesOf(m_db->db()), teams);
    QCOMPARE(race.series.size(), 3);
    QVERIFY(race.valuesDownward);
    // A point for each of the seven days with a decided game.
    for (const ChartSeries& s : race.series)
        QCOMPARE(s.points.size(), 7);
    // After the first day: A 1-0, B 0-1, C nothing; lead 1.
    QCOMPARE(race.series.at(0).points.at(0), QPointF(QDate(1997, 6, 1).toJulianDay(), 0.0));
    QCOMPARE(race.series.at(1).points.at(0).y(), 1.0);
    QCOMPARE(race.series.at(2).points.at(0).y(), 0.5);
    // After the fourth: A 2-1, B 1-1, C 1-2.
    QCOMPARE(race.series.at(0).points.at(3).y(), 0.0);
    QCOMPARE(race.series.at(1).points.at(3).y(), 0.5);
    QCOMPARE(race.series.at(2).points.at(3).y(), 1.0);

    // The last points are the games behind of the standings report.
    const reports::ReportDefinition* def = reports::findReport("frmRptStandingsLeague");
    QVERIFY(def);
    const reports::ReportRun run = reports::runReport(*def, m_db->db(), {kLeague}, QDate(1997, 7, 1));
    QVERIFY(run.result.ok());
    QHash<QString, double> behind;
    for (int r = 4; r < run.grid.rowCount(); ++r)
        if (!run.grid.cell(r, 4).trimmed().isEmpty())
            behind.insert(run.grid.cell(r, 0).trimmed(), run.grid.cell(r, 4).trimmed().toDouble());
    QCOMPARE(behind.size(), 3);
    for (int i = 0; i < teams.size(); ++i)
        QCOMPARE(race.series.at(i).points.last().y(), behind.value(teams.at(i)));
    QCOMPARE(behind.value("B"), 0.5);
}

void TestCharts::runs()
{
    seedRace(*m_db);
    const Chart runs = reports::runsChart(kLeague, gamesOf(m_db->db()), {"C", "A", "B"});
    QCOMPARE(runs.kind, Chart::Kind::Bars);
    QCOMPARE(runs.categories, QStringList({"C", "A", "B"}));
    QCOMPARE(runs.series.size(), 2);
    // Scored and allowed over played games only, the tie included.
    QCOMPARE(runs.series.at(0).points.at(1).y(), 5.0 + 4 + 5 + 7 + 2);  // A scored
    QCOMPARE(runs.series.at(1).points.at(1).y(), 3.0 + 2 + 6 + 0 + 2);  // A allowed
    QCOMPARE(runs.series.at(0).points.at(2).y(), 3.0 + 3 + 0 + 2 + 9);  // B, with the outside game
    QCOMPARE(runs.series.at(1).points.at(0).y(), 4.0 + 3 + 5 + 2 + 2);  // C allowed
}

void TestCharts::battingAverage()
{
    // The average after each game is of the summed counts, never an
    // average of averages; a day of two games is one point; before the
    // first official at bat there is none.
    reports::ReportTable t;
    t.header = {"Game", "Team", "Inn", "AB", "OAB", "Hits"};
    t.rows = {{"1997-Jun-01,07:05 PM,Bears", "Tigers", "9", "1", "0", "0"},
              {"1997-Jun-02,07:05 PM,Bears", "Tigers", "9", "4", "4", "1"},
              {"1997-Jun-03,01:05 PM,Lions", "Tigers", "9", "3", "2", "2"},
              {"1997-Jun-03,07:05 PM,Lions", "Tigers", "9", "5", "4", "0"},
              {"1997-Jun-05,07:05 PM,Lions", "Tigers", "9", "2", "0", "0"}};
    const Chart c = reports::battingAverageChart("Ty Cobb", t);
    QCOMPARE(c.title, QString("Batting average of Ty Cobb"));
    QCOMPARE(c.series.size(), 1);
    const QList<QPointF>& p = c.series.first().points;
    QCOMPARE(p.size(), 3);
    QCOMPARE(p.at(0), QPointF(QDate(1997, 6, 2).toJulianDay(), 0.25));
    QCOMPARE(p.at(1), QPointF(QDate(1997, 6, 3).toJulianDay(), 3.0 / 10));
    QCOMPARE(p.at(2).y(), 0.3);
}

void TestCharts::looksStayApart()
{
    QSet<QString> looks;
    QSet<QString> blackAndWhite;
    for (int i = 0; i < 28; ++i) {
        const reports::SeriesLook l = reports::seriesLook(i);
        looks.insert(QStringLiteral("%1 %2 %3").arg(l.colour.name()).arg(int(l.dash)).arg(int(l.marker)));
        blackAndWhite.insert(QStringLiteral("%1 %2").arg(int(l.dash)).arg(int(l.marker)));
    }
    QCOMPARE(looks.size(), 28);
    // Without colour, the dash and the marker still tell 28 lines apart.
    QCOMPARE(blackAndWhite.size(), 28);
    // The first seven colours all differ, and none is too light for white
    // paper.
    QSet<QRgb> colours;
    for (int i = 0; i < 7; ++i) {
        const QColor c = reports::seriesLook(i).colour;
        colours.insert(c.rgb());
        QVERIFY2(qGray(c.rgb()) < 200, qPrintable(c.name()));
    }
    QCOMPARE(colours.size(), 7);
    // The two kinds of bar differ in fill as well as in colour.
    QVERIFY(reports::seriesLook(0).hatched != reports::seriesLook(1).hatched);
}

void TestCharts::paintedLinesAndLegend()
{
    const QImage image = painted(twoLines());
    QVERIFY(holdsColour(image, reports::seriesLook(0).colour));
    QVERIFY(holdsColour(image, reports::seriesLook(1).colour));
    // The legend stands under the plot: its samples are in the lowest
    // tenth of the picture.
    const QImage legend = image.copy(0, image.height() * 9 / 10, image.width(), image.height() / 10);
    QVERIFY(holdsColour(legend, reports::seriesLook(0).colour));
    QVERIFY(holdsColour(legend, reports::seriesLook(1).colour));
    QVERIFY(darkPixels(legend) > 50);  // the names
}

void TestCharts::emptyChart()
{
    Chart empty = twoLines();
    for (ChartSeries& s : empty.series)
        s.points.clear();
    QVERIFY(empty.isEmpty());
    const QImage image = painted(empty);
    QVERIFY(!holdsColour(image, reports::seriesLook(0).colour));
    QVERIFY(darkPixels(image) > 100);   // its title and "Nothing to show yet."
    QVERIFY(darkPixels(image) < darkPixels(painted(twoLines())) / 2);
}

void TestCharts::svgPicture()
{
    Chart c = twoLines();
    c.title = "Runs of <Bears> & \"Cubs\"";
    c.description = "A chart of <b>bold</b> claims";
    c.series[0].name = "Zoë & <Co>";
    const QByteArray svg = reports::chartSvg(c, QSize(640, 400), 13);
    QXmlStreamReader xml(svg);
    QString title;
    QString desc;
    QStringList texts;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("title"))
            title = xml.readElementText();
        else if (xml.name() == QLatin1String("desc"))
            desc = xml.readElementText();
        else if (xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(title, c.title);
    QCOMPARE(desc, c.description);
    QVERIFY2(texts.contains(c.title), qPrintable(texts.join('|')));
    QVERIFY(texts.contains("Zoë & <Co>"));
    QVERIFY(texts.contains("Second"));
    QVERIFY(!svg.contains("<Bears>"));
    QVERIFY(svg.contains("viewBox=\"0 0 640 400\""));
}

void TestCharts::printedPage()
{
    const Chart c = twoLines();
    reports::CapturePrinter printer;
    QVERIFY(reports::printChart(c, printer, QDate(1997, 6, 20)));
    QVERIFY(printer.ended());
    QCOMPARE(printer.pageCount(), 1);
    QCOMPARE(printer.lines().value(0).textAt(2), QString("Velmora"));
    QCOMPARE(printer.lines().value(1).textAt(2), QString("Two lines"));
    QCOMPARE(printer.lines().value(2).textAt(2), QString("Friday,June20,1997"));
    QCOMPARE(printer.pictures().size(), 1);
    const QImage page = printer.pictures().first().image;
    QVERIFY(printer.pictures().first().area.top() > printer.lines().value(2).top);
    QVERIFY(holdsColour(page, reports::seriesLook(0).colour));
    QVERIFY(holdsColour(page, reports::seriesLook(1).colour));

    // Through the system printer's code into a PDF file, looked at as
    // pdftoppm renders it.
    QTemporaryDir dir;
    const QString pdf = dir.filePath("chart.pdf");
    QVERIFY(reports::printChartToPdf(c, pdf, QDate(1997, 6, 20)));
    QVERIFY(QFileInfo(pdf).size() > 1000);
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is not installed: the PDF was written but not rendered");
    QProcess render;
    render.start(pdftoppm, {"-png", "-r", "40", "-singlefile", pdf, dir.filePath("chart")});
    QVERIFY(render.waitForFinished(30000));
    QCOMPARE(render.exitCode(), 0);
    QImage rendered(dir.filePath("chart.png"));
    QVERIFY(!rendered.isNull());
    QVERIFY(rendered.width() > rendered.height());  // landscape
    QVERIFY(holdsColour(rendered.convertToFormat(QImage::Format_RGB32), reports::seriesLook(0).colour));
}

void TestCharts::standingsChartButton()
{
    seedRace(*m_db);
    reports::ReportWindow* w = openReport("frmRptStandingsLeague");
    QVERIFY(w);
    auto* chart = w->findChild<QPushButton*>("cmdChart");
    QVERIFY(chart);
    QCOMPARE(chart->accessibleName(), QString("Chart"));
    QVERIFY(!chart->isEnabled());
    QVERIFY(w->choose(0, kLeague));
    QVERIFY(chart->isEnabled());
    QTest::mouseClick(chart, Qt::LeftButton);
    auto* charts = w->findChild<reports::ChartWindow*>();
    QVERIFY(charts);
    QCOMPARE(charts->windowTitle(), QString("Velmora"));
    auto* list = charts->findChild<QComboBox*>("cboChart");
    QVERIFY(list);
    QCOMPARE(list->count(), 2);
    QCOMPARE(charts->chart().title, QString("Standings race of the East"));
    // In the standings' order: A, then B half a game behind.
    QCOMPARE(charts->chart().series.at(0).name, QString("A"));
    QCOMPARE(charts->chart().series.at(1).points.last().y(), 0.5);
    QCOMPARE(charts->view()->accessibleName(), charts->chart().title);
    charts->showChart(1);
    QCOMPARE(charts->chart().title, QString("Runs scored and allowed in the East"));

    // Print: the page the printer-setup step gives gets the chart.
    test::ScriptedPrintSetup setup;
    QTest::mouseClick(charts->findChild<QPushButton*>("cmdPrint"), Qt::LeftButton);
    QCOMPARE(setup.asked, 1);
    QCOMPARE(setup.printer.pictures().size(), 1);
    QCOMPARE(setup.printer.lines().value(1).textAt(2), QString("Runs scored and allowed in the East"));
    // Preview: the same page.
    reports::CapturePrinter previewed;
    reports::setReportPreview([&previewed](QWidget*, const reports::PagePainter& pages) { pages(previewed); });
    QTest::mouseClick(charts->findChild<QPushButton*>("cmdPreview"), Qt::LeftButton);
    reports::setReportPreview({});
    QCOMPARE(previewed.pictures().size(), 1);
    QCOMPARE(previewed.pictures().first().image, setup.printer.pictures().first().image);
    charts->close();
}

void TestCharts::batterChartButton()
{
    test::seedPlayedGame(*m_db);
    test::seedLine(*m_db, "tbBatting", "Cobb, Ty ", test::kBattingCounts,
                   {{"AB", "04"}, {"B1", "01"}, {"GO", "03"}});
    reports::ReportWindow* w = openReport("frmRptBatPlayerSeasonByGame");
    QVERIFY(w);
    auto* chart = w->findChild<QPushButton*>("cmdChart");
    QVERIFY(chart);
    QVERIFY(w->choose(0, "Western"));
    QVERIFY(w->choose(1, "Tigers"));
    QVERIFY(!chart->isEnabled());
    QVERIFY(w->choose(2, "Cobb, Ty "));
    QVERIFY(chart->isEnabled());
    QTest::mouseClick(chart, Qt::LeftButton);
    auto* charts = w->findChild<reports::ChartWindow*>();
    QVERIFY(charts);
    // One chart: no list to choose from.
    QVERIFY(!charts->findChild<QComboBox*>("cboChart")->isVisible());
    QCOMPARE(charts->chart().title, QString("Batting average of Ty  Cobb"));
    QCOMPARE(charts->chart().series.first().points,
             QList<QPointF>({QPointF(QDate(1997, 6, 15).toJulianDay(), 0.25)}));
    charts->close();

    // The other reports have no chart.
    for (const char* form : {"frmRptBatTeamSeasonPlayer", "frmRptPitPlayerSeasonByGame", "frmRptTeamRecord"})
        QVERIFY2(!reports::findReport(form)->charts, form);
}

VELMORA_TEST_SUITE(TestCharts)
#include "tst_charts.moc"
