// The published 1997 season in a real browser (Debian's Chromium,
// headless): every kind of page (every page but the players', and a player
// of each team) loads without a console error, a failed load or an
// exception, with its pictures; every link the browser finds leads to a
// file of the site; on a phone's width no page is wider than the screen
// (wide tables scroll in their own box) and the charts are the narrow
// ones; printed, the navigation is left out. Screenshots of the front
// page, a team page, a leaders page and the standings race at a phone's
// and a desktop's width are kept in build/site-screenshots.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QUrl>
#include <QtTest>

#include "reports/SitePublisher.h"
#include "support/Chromium.h"
#include "support/HtmlRead.h"
#include "support/Sample1997.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using namespace velmora;

namespace {

constexpr int kPhone = 390;
constexpr int kDesktop = 1280;

QString fileUrl(const QString& path)
{
    return QUrl::fromLocalFile(path).toString();
}

// How many different colours a picture has: a blank page has one or two.
int colours(const QImage& image)
{
    QSet<QRgb> seen;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            seen.insert(image.pixel(x, y));
    return int(seen.size());
}

}  // namespace

class TestBrowser : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyPageLoadsCleanly();
    void phoneWidth_data();
    void phoneWidth();
    void screenshots_data();
    void screenshots();
    void printed();

private:
    QTemporaryDir m_dir;
    QString m_site;
    QString m_shots;
    std::unique_ptr<test::Chromium> m_browser;
};

void TestBrowser::initTestCase()
{
    test::TestDatabase db;
    const store::StoreResult loaded = test::loadSample1997(db.db());
    QVERIFY2(loaded.ok(), qPrintable(loaded.message));
    m_site = m_dir.filePath("al1997");
    reports::PublishOptions options;
    options.today = QDate(1997, 9, 28);
    const reports::PublishOutcome published = reports::publishSite(db.db(), "American League", m_site, options);
    QVERIFY2(published.ok(), qPrintable(published.message));

    m_shots = QDir(QCoreApplication::applicationDirPath()).filePath("../site-screenshots");
    QDir().mkpath(m_shots);

    if (test::Chromium::program().isEmpty())
        QSKIP("Chromium is not installed (scripts/deps.sh installs Debian's chromium)");
    m_browser = std::make_unique<test::Chromium>(20000);
    QString why;
    if (!m_browser->start(&why))
        QSKIP(qPrintable("Chromium cannot start here: " + why));
}

void TestBrowser::everyPageLoadsCleanly()
{
    QVERIFY(m_browser->setViewport(kDesktop, 900, false));
    // Every page but the players', and of those the first of each team:
    // they are all one kind of page, and the links of every page are
    // walked as files as well (tst_website).
    QStringList all;
    QDirIterator it(m_site, {"*.html"}, QDir::Files);
    while (it.hasNext())
        all << it.next();
    all.sort();
    QStringList pages;
    QSet<QString> teamsSeen;
    for (const QString& page : std::as_const(all)) {
        const QString name = QFileInfo(page).fileName();
        if (!name.startsWith("player-")) {
            pages << page;
            continue;
        }
        const QString team = name.section("-team-", 0, 0);
        if (!teamsSeen.contains(team)) {
            teamsSeen.insert(team);
            pages << page;
        }
    }
    QCOMPARE(teamsSeen.size(), 14);
    QCOMPARE(pages.size(), 8 + 14 + 14);  // the league's pages, its teams', a player of each
    QElapsedTimer timer;
    timer.start();
    int links = 0;
    for (const QString& page : std::as_const(pages)) {
        m_browser->clearProblems();
        QString error;
        QVERIFY2(m_browser->navigate(fileUrl(page), &error), qPrintable(page + ": " + error));
        // Every picture came.
        const QJsonValue pictures = m_browser->evaluate(
            "Array.from(document.images).filter(i => !(i.complete && i.naturalWidth > 0)).map(i => i.src)");
        QVERIFY2(pictures.isArray() && pictures.toArray().isEmpty(), qPrintable(page));
        // Every link the browser sees leads to a file of the site, and to a
        // place in it where it names one.
        const QJsonValue targets = m_browser->evaluate(
            "Array.from(document.querySelectorAll('a[href], link[href], img[src], source[srcset]'))"
            ".map(e => e.href || e.src || new URL(e.getAttribute('srcset'), document.baseURI).href)");
        for (const QJsonValue& t : targets.toArray()) {
            const QUrl url(t.toString());
            QVERIFY2(url.isLocalFile(), qPrintable(page + ": " + t.toString()));
            const QString file = url.toLocalFile();
            QVERIFY2(QFileInfo(file).isFile() && QFileInfo(file).canonicalFilePath().startsWith(QFileInfo(m_site).canonicalFilePath()),
                     qPrintable(page + ": " + t.toString()));
            if (url.hasFragment())
                QVERIFY2(test::htmlIds(test::readText(file)).contains(url.fragment()), qPrintable(t.toString()));
            ++links;
        }
        QVERIFY2(m_browser->problems().isEmpty(), qPrintable(page + ":\n" + m_browser->problems().join('\n')));
    }
    QVERIFY(links > 1000);
    QVERIFY(all.size() > 80);
    qInfo("%lld pages and %d links in %lld ms", qint64(pages.size()), links, timer.elapsed());
}

void TestBrowser::phoneWidth_data()
{
    QTest::addColumn<QString>("page");
    for (const char* p : {"index.html", "standings.html", "schedule.html", "teams.html", "team-seattle-mariners.html",
                          "leaders-batting.html", "leaders-pitching.html",
                          "player-seattle-mariners-team-1-seattle-mariners.html"})
        QTest::newRow(p) << QString::fromLatin1(p);
}

void TestBrowser::phoneWidth()
{
    QFETCH(QString, page);
    QVERIFY(m_browser->setViewport(kPhone, 800, true));
    m_browser->clearProblems();
    QVERIFY(m_browser->navigate(fileUrl(m_site + '/' + page)));
    // Nothing but a wide table's own box scrolls sideways.
    QCOMPARE(m_browser->evaluate("document.documentElement.scrollWidth").toInt(), kPhone);
    QVERIFY(m_browser->evaluate("parseFloat(getComputedStyle(document.body).fontSize) >= 16").toBool());
    QCOMPARE(m_browser->evaluate(
                 "Array.from(document.querySelectorAll('table')).filter(t => !t.closest('.scroll'))"
                 ".filter(t => t.getBoundingClientRect().right > window.innerWidth + 0.5).length")
                 .toInt(),
             0);
    // A phone shows the narrow charts.
    const QJsonArray charts = m_browser->evaluate("Array.from(document.querySelectorAll('.chart picture img')).map(i => i.currentSrc)").toArray();
    for (const QJsonValue& c : charts)
        QVERIFY2(c.toString().endsWith("-narrow.svg"), qPrintable(c.toString()));
    QVERIFY(m_browser->problems().isEmpty());
    if (charts.isEmpty())
        return;
    // A desktop shows the wide ones.
    QVERIFY(m_browser->setViewport(kDesktop, 900, false));
    QVERIFY(m_browser->navigate(fileUrl(m_site + '/' + page)));
    for (const QJsonValue& c : m_browser->evaluate("Array.from(document.querySelectorAll('.chart picture img')).map(i => i.currentSrc)").toArray())
        QVERIFY2(!c.toString().endsWith("-narrow.svg"), qPrintable(c.toString()));
}

void TestBrowser::screenshots_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("width");
    const struct {
        const char* name;
        const char* file;
    } pages[] = {{"front", "index.html"},
                 {"team", "team-seattle-mariners.html"},
                 {"leaders", "leaders-pitching.html"},
                 {"standings", "standings.html"}};
    for (const auto& p : pages)
        for (int width : {kPhone, kDesktop})
            QTest::addRow("%s-%d", p.name, width) << QString::fromLatin1(p.file) << width;
}

void TestBrowser::screenshots()
{
    QFETCH(QString, page);
    QFETCH(int, width);
    QVERIFY(m_browser->setViewport(width, 900, width == kPhone));
    QVERIFY(m_browser->navigate(fileUrl(m_site + '/' + page)));
    const QByteArray png = m_browser->screenshot(width == kPhone ? 2400 : 1600);
    QVERIFY2(!png.isEmpty(), qPrintable(m_browser->lastError()));
    const QImage image = QImage::fromData(png, "PNG");
    QVERIFY(!image.isNull());
    QCOMPARE(image.width(), width);
    QVERIFY(image.height() > 600);
    QVERIFY(colours(image) > 20);
    const QString name = QStringLiteral("%1/%2-%3.png").arg(m_shots, QFileInfo(page).baseName()).arg(width);
    QFile out(name);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(png);
}

void TestBrowser::printed()
{
    // On paper: no navigation, black text, the chart whole.
    QVERIFY(m_browser->setViewport(kDesktop, 900, false));
    QVERIFY(m_browser->setMedia("print"));
    QVERIFY(m_browser->navigate(fileUrl(m_site + "/standings.html")));
    QCOMPARE(m_browser->evaluate("getComputedStyle(document.querySelector('nav')).display").toString(),
             QString("none"));
    QCOMPARE(m_browser->evaluate("getComputedStyle(document.querySelector('td')).color").toString(),
             QString("rgb(0, 0, 0)"));
    const QByteArray pdf = m_browser->printPdf();
    QVERIFY(pdf.startsWith("%PDF"));
    QFile out(m_shots + "/standings-printed.pdf");
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(pdf);
    QVERIFY(m_browser->setMedia("screen"));
}

VELMORA_TEST_SUITE(TestBrowser)
#include "tst_browser.moc"
