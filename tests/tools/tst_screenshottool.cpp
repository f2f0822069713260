// velmora-screenshot, run without a display, with a game's review window
// open over the screen: the window lies where the program puts it and inside
// the screen, and a review it does not know is refused.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "support/ReviewGame.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

namespace {

// The result of one tool run. code stays -1, with empty out and err, when the tool times out or
// does not exit normally.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Starts velmora-screenshot from the test binary's folder. Display variables and the platform
// choice are removed from its environment, and it waits up to 120 seconds.
Run screenshot(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // As on a machine without a display: the tool draws off screen by itself.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    p.setProcessEnvironment(env);
    p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/velmora-screenshot"), args);
    Run r;
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return r;
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

}  // namespace

// Each slot builds its own test database and picture path, then starts the tool with its own
// arguments.
class TestScreenshotTool : public QObject {
    Q_OBJECT
private slots:
    void opensTheReviewOverTheScreen_data();
    void opensTheReviewOverTheScreen();
    void refusesAnUnknownReview();
    void picturesAReportPreview();
    void previewNeedsAFilledReport();
};

void TestScreenshotTool::opensTheReviewOverTheScreen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("batting") << "batting";
    QTest::newRow("pitching") << "pitching";
    QTest::newRow("fielding") << "fielding";
}

void TestScreenshotTool::opensTheReviewOverTheScreen()
{
    QFETCH(QString, kind);
    velmora::test::TestDatabase d;
    // The review game's league East, team Tigers and kReviewGame are the values passed to
    // --league, --team and --game below.
    velmora::test::fillReviewGame(d);
    // Closed so that the tool, as a separate process, opens the file with no connection from the
    // test still on it.
    d.db().close();
    QTemporaryDir dir;
    const QString png = dir.filePath("review.png");

    const Run r = screenshot({d.path(), "0", png, "--review", kind, "--league", "East", "--team", "Tigers",
                              "--game", velmora::test::kReviewGame});
    QCOMPARE(r.code, 0);
    // Any window size is accepted, but the position must be 50,3, and the tool must not report the
    // window outside the screen.
    QVERIFY2(QRegularExpression(R"(review window \d+x\d+ at 50,3)").match(r.out).hasMatch(),
             qPrintable(r.out));
    QVERIFY2(!r.out.contains("outside the screen"), qPrintable(r.out));
    QVERIFY(!QImage(png).isNull());
}

void TestScreenshotTool::refusesAnUnknownReview()
{
    velmora::test::TestDatabase d;
    QTemporaryDir dir;
    const QString png = dir.filePath("review.png");
    // An unknown review kind exits with 2 and leaves no picture.
    const Run r = screenshot({d.path(), "0", png, "--review", "umpiring"});
    QCOMPARE(r.code, 2);
    QVERIFY(r.err.contains("no review umpiring"));
    QVERIFY(!QFile::exists(png));
}

void TestScreenshotTool::picturesAReportPreview()
{
    velmora::test::TestDatabase d;
    velmora::test::fillReviewGame(d);
    d.db().close();
    QTemporaryDir dir;
    const QString png = dir.filePath("preview.png");
    // --select East fills the report's choice, so a preview with pages can be drawn.
    const Run r = screenshot({d.path(), "0", png, "--report", "frmRptTeams", "--select", "East",
                              "--preview"});
    QVERIFY2(r.code == 0, qPrintable(r.out + r.err));
    QVERIFY2(r.out.contains("preview shown"), qPrintable(r.out));
    const QImage picture(png);
    QVERIFY(!picture.isNull());
    // A real preview is larger than 300 by 300 pixels.
    QVERIFY(picture.width() > 300 && picture.height() > 300);
}

void TestScreenshotTool::previewNeedsAFilledReport()
{
    // Without the report's choices there are no pages to show.
    velmora::test::TestDatabase d;
    velmora::test::fillReviewGame(d);
    d.db().close();
    QTemporaryDir dir;
    const QString png = dir.filePath("preview.png");
    // The same report without --select exits with 1 and writes no picture.
    const Run r = screenshot({d.path(), "0", png, "--report", "frmRptTeams", "--preview"});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.err.contains("nothing to preview"), qPrintable(r.err));
    QVERIFY(!QFile::exists(png));

    // An unknown report name exits with 2, while a known report with nothing to preview exits with
    // 1.
    const Run unknown = screenshot({d.path(), "0", png, "--report", "frmRptNoSuch"});
    QCOMPARE(unknown.code, 2);
    QVERIFY(unknown.err.contains("no report frmRptNoSuch"));
}

VELMORA_TEST_SUITE_GUILESS(TestScreenshotTool)
#include "tst_screenshottool.moc"
