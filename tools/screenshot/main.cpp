// velmora-screenshot: a picture of one data-entry screen on a database file,
// with its selection lists chosen and a record picked as the user would,
// taken of the whole screen so that what does not fit on it shows.
//   velmora-screenshot <database> <screen index> <file.png>
//                      [--choose cboLeagues=Name]... [--pick Entry]
//                      [--review batting|pitching|fielding
//                       --league Name --team Name --game "Game text"]
//                      [--report frmRptName [--select Entry]... [--chart n [--pdf file]] [--preview]]
//                      [--click cmdName] [--publish]
// With --review the game's review window is opened over the screen; with
// --report a report window, its lists chosen in order, and with --preview
// its print preview over it. --click clicks a button of the report window
// (or a button or menu entry of the screen) and pictures the dialog it
// opens (--preview is --click cmdPreview). With --chart the report's chart
// window (Chart) comes up showing chart n; --preview then pictures the
// chart's print preview, and --pdf prints it into a PDF file as well. With
// --publish the Publish Web Pages window comes up over the screen.
// A message the program shows on the way (a damaged database file
// refused) is pictured instead, answered No, and the tool ends with 4 when
// the file could not be opened.
// Run it under a display (xvfb-run -s "-screen 0 800x600x24" ...); on a
// platform that cannot grab its screen the window alone is saved.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QFileInfo>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTextStream>
#include <QTimer>

#include "reports/ChartPrint.h"
#include "reports/ChartWindow.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportWindow.h"
#include "reports/Reports.h"
#include "screens/GameReview.h"
#include "screens/Screens.h"
#include "store/Dialect.h"
#include "shell/DataEntryScreen.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "shell/Options.h"

using namespace velmora;

namespace {

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

void settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Whether every shown control of the window lies inside the screen.
// Pictures each message as the program would show it, and answers it as
// the user who wants nothing changed: OK, or No.
class PicturingMessenger : public shell::Messenger {
public:
    explicit PicturingMessenger(QString picture) : m_picture(std::move(picture)) {}
    shell::MessageAnswer ask(const shell::Message& m) override
    {
        std::unique_ptr<QWidget> box(shell::makeMessageBox(m));
        box->show();
        settle(500);
        QPixmap picture = box->screen()->grabWindow(0);
        if (picture.isNull())
            picture = box->grab();
        m_saved = picture.save(m_picture);
        m_shown = true;
        QTextStream(stdout) << "message: " << m.text << '\n';
        return m.buttons == shell::MessageButtons::YesNo ? shell::MessageAnswer::No : shell::MessageAnswer::Ok;
    }
    bool saved() const { return m_saved; }
    bool shown() const { return m_shown; }

private:
    QString m_picture;
    bool m_saved = false;
    bool m_shown = false;
};

QStringList outside(QWidget* window, const QRect& screen)
{
    QStringList out;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty() || w->isWindow())
            continue;
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!screen.contains(r))
            out << QStringLiteral("%1 at %2,%3 %4x%5")
                       .arg(w->objectName())
                       .arg(r.x())
                       .arg(r.y())
                       .arg(r.width())
                       .arg(r.height());
    }
    return out;
}

}  // namespace

int main(int argc, char* argv[])
{
    // Without a display (a terminal on a server, a build machine) the
    // screen is drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-screenshot"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Saves a picture of a Velmora data-entry screen on a database file.\n"
        "Example: velmora-screenshot VLMRA.mdb 3 roster.png --choose cboLeagues=\"League A\" "
        "--choose cboTeam=Tigers --pick \"Lee, Ann \""));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("the database file"));
    parser.addPositionalArgument(QStringLiteral("screen"), QStringLiteral("screen index, 0 to 8"));
    parser.addPositionalArgument(QStringLiteral("picture"), QStringLiteral("the PNG file to write"));
    QCommandLineOption choose(QStringLiteral("choose"),
                              QStringLiteral("Choose an entry of a drop-down list, in order."),
                              QStringLiteral("list=entry"));
    QCommandLineOption pick(QStringLiteral("pick"), QStringLiteral("Pick a record from the record list."),
                            QStringLiteral("entry"));
    QCommandLineOption review(QStringLiteral("review"),
                              QStringLiteral("Open the review window of a game over the screen."),
                              QStringLiteral("batting|pitching|fielding"));
    QCommandLineOption league(QStringLiteral("league"), QStringLiteral("The reviewed game's league."),
                              QStringLiteral("name"));
    QCommandLineOption team(QStringLiteral("team"), QStringLiteral("The reviewed game's team."),
                            QStringLiteral("name"));
    QCommandLineOption game(QStringLiteral("game"), QStringLiteral("The reviewed game's game text."),
                            QStringLiteral("text"));
    QCommandLineOption report(QStringLiteral("report"),
                              QStringLiteral("Open a report window over the screen."),
                              QStringLiteral("form"));
    QCommandLineOption select(QStringLiteral("select"),
                              QStringLiteral("Choose an entry of the report's next list, in order."),
                              QStringLiteral("entry"));
    QCommandLineOption preview(QStringLiteral("preview"),
                               QStringLiteral("Show the report's print preview and picture it."));
    QCommandLineOption click(QStringLiteral("click"),
                             QStringLiteral("Click a button of the report window or the screen and "
                                            "picture the dialog it opens."),
                             QStringLiteral("cmdName"));
    QCommandLineOption chart(QStringLiteral("chart"),
                             QStringLiteral("Open the report's charts (Chart) and picture chart n (from 1); "
                                            "with --preview, the chart's print preview."),
                             QStringLiteral("n"));
    QCommandLineOption pdf(QStringLiteral("pdf"),
                           QStringLiteral("With --chart: also print the chart into this PDF file."),
                           QStringLiteral("file"));
    QCommandLineOption publish(QStringLiteral("publish"),
                               QStringLiteral("Open Reports, Publish Web Pages... over the screen."));
    parser.addOptions({choose, pick, review, league, team, game, report, select, preview, click, chart, pdf,
                       publish});
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    if (args.size() != 3) {
        err() << "velmora-screenshot needs a database file, a screen index and a picture file; "
                 "see --help.\n";
        return 2;
    }
    bool isNumber = false;
    const int index = args.at(1).toInt(&isNumber);
    if (!isNumber || index < 0 || index >= shell::kScreenCount) {
        err() << "no screen " << args.at(1) << '\n';
        return 2;
    }
    const QHash<QString, domain::ReviewKind> kinds{{QStringLiteral("batting"), domain::ReviewKind::Batting},
                                                    {QStringLiteral("pitching"), domain::ReviewKind::Pitching},
                                                    {QStringLiteral("fielding"), domain::ReviewKind::Fielding}};
    if (parser.isSet(review) && !kinds.contains(parser.value(review))) {
        err() << "no review " << parser.value(review) << "; batting, pitching or fielding\n";
        return 2;
    }
    const reports::ReportDefinition* reportDef =
        parser.isSet(report) ? reports::findReport(parser.value(report)) : nullptr;
    if (parser.isSet(report) && !reportDef) {
        err() << "no report " << parser.value(report) << '\n';
        return 2;
    }
    if (!store::Location::isServerUrl(args.at(0)) && !QFileInfo(args.at(0)).isFile()) {
        err() << "no database file " << args.at(0) << '\n';
        return 2;
    }

    shell::installFontSubstitutes();
    screens::registerScreens();
    reports::registerReports();
    shell::modCommon::setDatabasePath(store::Location::isServerUrl(args.at(0))
                                          ? args.at(0)
                                          : QFileInfo(args.at(0)).absoluteFilePath());
    PicturingMessenger messages(args.at(2));
    shell::setMessenger(&messages);
    if (const auto opened = shell::modCommon::OpenDatabaseFileOrCopy(); !opened.ok()) {
        err() << opened.message << '\n';
        if (messages.shown() && !messages.saved())
            err() << "cannot write " << args.at(2) << '\n';
        return opened.damaged() ? store::backups::kDamagedExitCode : 1;
    }
    if (!shell::modCommon::hasScreen(index)) {
        err() << "this version has no screen " << index << '\n';
        return 1;
    }
    shell::modCommon::GoToScreen(index);
    auto* screen = qobject_cast<shell::DataEntryScreen*>(shell::modCommon::CurrentForm());
    settle(300);

    for (const QString& c : parser.values(choose)) {
        const QString name = c.section(QLatin1Char('='), 0, 0);
        const QString entry = c.section(QLatin1Char('='), 1);
        auto* list = screen->findChild<QComboBox*>(name);
        const int i = list ? list->findText(entry) : -1;
        if (i < 0) {
            err() << "no entry \"" << entry << "\" in " << name << '\n';
            return 1;
        }
        list->setCurrentIndex(i);
        emit list->activated(i);
    }
    if (parser.isSet(pick)) {
        QListWidget* records = screen->recordList();
        const auto items = records->findItems(parser.value(pick), Qt::MatchExactly);
        if (items.isEmpty()) {
            err() << "no record \"" << parser.value(pick) << "\" in the list\n";
            return 1;
        }
        records->scrollToItem(items.first());
        QTest::mouseClick(records->viewport(), Qt::LeftButton, {},
                          records->visualItemRect(items.first()).center());
    }
    QWidget* reviewWindow = nullptr;
    if (parser.isSet(review))
        reviewWindow = screens::showGameReview(kinds.value(parser.value(review)), parser.value(league),
                                               parser.value(team), parser.value(game), screen);
    reports::ReportWindow* reportWindow = nullptr;
    if (reportDef) {
        reportWindow = reports::ReportWindow::open(*reportDef, screen);
        settle(300);
        const QStringList entries = parser.values(select);
        for (int i = 0; i < entries.size(); ++i)
            if (!reportWindow->choose(i, entries.at(i))) {
                err() << "no entry \"" << entries.at(i) << "\" in list " << i + 1 << " of "
                      << reportDef->formName << '\n';
                return 1;
            }
    }
    settle(500);

    QScreen* display = screen->screen();
    reports::ChartWindow* chartWindow = nullptr;
    if (reportWindow && parser.isSet(chart)) {
        auto* button = reportWindow->findChild<QPushButton*>(QStringLiteral("cmdChart"));
        if (!button || !button->isEnabled()) {
            err() << "the report has no chart to show: choose every list with --select\n";
            return 1;
        }
        button->click();
        chartWindow = reportWindow->findChild<reports::ChartWindow*>();
        if (!chartWindow) {
            err() << "no chart window came up\n";
            return 1;
        }
        chartWindow->showChart(parser.value(chart).toInt() - 1);
        chartWindow->setGeometry(display->availableGeometry());
        settle(500);
        if (parser.isSet(pdf) && !reports::printChartToPdf(chartWindow->chart(), parser.value(pdf), QDate::currentDate())) {
            err() << "cannot write " << parser.value(pdf) << '\n';
            return 1;
        }
    }
    // The Publish Web Pages window is not modal in its own event loop: it
    // is pictured as the screen is.
    QWidget* publishWindow = nullptr;
    if (parser.isSet(publish)) {
        if (auto* entry = screen->findChild<QAction*>(QStringLiteral("mnuPublish")))
            entry->trigger();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmPublish") && w->isVisible())
                publishWindow = w;
        if (!publishWindow) {
            err() << "Publish Web Pages... is not there: the data base has no games\n";
            return 1;
        }
        settle(500);
    }
    if ((reportWindow && parser.isSet(preview)) || parser.isSet(click)) {
        // A dialog is modal: it is pictured from inside its own event
        // loop, then closed.
        const QString name = parser.isSet(click) ? parser.value(click) : QStringLiteral("cmdPreview");
        QWidget* owner = chartWindow    ? static_cast<QWidget*>(chartWindow)
                         : reportWindow ? static_cast<QWidget*>(reportWindow)
                                        : screen;
        auto* button = owner->findChild<QPushButton*>(name);
        // A menu entry of the screen (mnuDataBase, mnuNewDataBase, ...) as well.
        auto* action = button ? nullptr : owner->findChild<QAction*>(name);
        if ((!button || !button->isEnabled()) && (!action || !action->isEnabled())) {
            if (parser.isSet(click))
                err() << "no enabled button or menu entry " << name
                      << (reportWindow ? ": choose every list with --select\n" : "\n");
            else
                err() << "the report has nothing to preview: choose every list with --select\n";
            return 1;
        }
        bool saved = false;
        bool shown = false;
        QTimer::singleShot(1500, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            shown = dialog != nullptr;
            QPixmap picture = display->grabWindow(0);
            if (picture.isNull() && dialog)
                picture = dialog->grab();
            saved = picture.save(args.at(2));
            if (auto* d = qobject_cast<QDialog*>(dialog))
                d->reject();
        });
        if (button)
            button->click();
        else
            action->trigger();
        QTextStream out(stdout);
        const QString what = parser.isSet(click) ? QStringLiteral("dialog") : QStringLiteral("preview");
        out << (shown ? what + QStringLiteral(" shown\n") : QStringLiteral("no ") + what + QStringLiteral(" came up\n"));
        screen->RecordChanged = false;
        if (reportWindow)
            reportWindow->close();
        screen->close();
        if (!saved) {
            err() << "cannot write " << args.at(2) << '\n';
            return 1;
        }
        return shown ? 0 : 1;
    }
    QTextStream out(stdout);
    out << "screen " << display->geometry().width() << 'x' << display->geometry().height()
        << ", window " << screen->frameGeometry().width() << 'x' << screen->frameGeometry().height()
        << " at " << screen->frameGeometry().x() << ',' << screen->frameGeometry().y() << '\n';
    for (const QString& o : outside(screen, display->geometry()))
        out << "outside the screen: " << o << '\n';
    if (reviewWindow) {
        const QRect r = reviewWindow->frameGeometry();
        out << "review window " << r.width() << 'x' << r.height() << " at " << r.x() << ',' << r.y() << '\n';
        for (const QString& o : outside(reviewWindow, display->geometry()))
            out << "outside the screen: " << o << '\n';
    }
    QPixmap picture = display->grabWindow(0);
    if (picture.isNull())
        picture = (publishWindow  ? publishWindow
                   : chartWindow  ? static_cast<QWidget*>(chartWindow)
                   : reportWindow ? static_cast<QWidget*>(reportWindow)
                                  : screen)
                      ->grab();
    screen->RecordChanged = false;
    const bool saved = picture.save(args.at(2));
    if (reportWindow)
        reportWindow->close();
    if (reviewWindow)
        reviewWindow->close();
    screen->close();
    if (!saved) {
        err() << "cannot write " << args.at(2) << '\n';
        return 1;
    }
    return 0;
}
