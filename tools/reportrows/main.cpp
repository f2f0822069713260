// velmora-reportrows: the grid rows of any report for a database file and a
// selection, one row a line with a tab between cells; optionally the report
// printed into a PDF file or a picture of its window, or its table as CSV
// (--csv on standard output instead of the rows, --csv=FILE into a file,
// ".csv" added to a FILE without an extension; --windows begins the CSV
// with the byte order mark spreadsheets on Windows need).

#include <QApplication>
#include <QCommandLineParser>
#include <QDate>
#include <QEventLoop>
#include <QFileInfo>
#include <QPixmap>
#include <QPointer>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "reports/PrintReport.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportExport.h"
#include "reports/ReportGrid.h"
#include "reports/ReportWindow.h"
#include "shell/ModCommon.h"
#include "store/Database.h"

using namespace velmora;

namespace {

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

QString selectorNames(const reports::ReportDefinition& def)
{
    QStringList names;
    for (const auto& s : def.selectors)
        names << s.objectName.mid(3);  // cboLeague -> League
    return names.isEmpty() ? QStringLiteral("(no selection)") : names.join(QLatin1Char(' '));
}

void listReports(QTextStream& out)
{
    for (const auto& def : reports::allReports())
        out << def.formName << '\t' << selectorNames(def) << '\n';
}

// Opens the report's window on the database, makes the choices of the
// selection as the user would, and saves a picture of the window.
// The first line of the help, "Usage: velmora-reportrows [options] ...",
// naming the tool without its folder.
QString usageLine(const QCommandLineParser& parser)
{
    QString line = parser.helpText().section(QLatin1Char('\n'), 0, 0);
    const QString program = QCoreApplication::arguments().value(0);
    if (!program.isEmpty())
        line.replace(program, QFileInfo(program).fileName());
    return line;
}

int screenshot(const reports::ReportDefinition& def, const QString& dbPath,
               const QStringList& selection, const QString& picture, const QDate& today,
               QTextStream& out)
{
    shell::modCommon::setDatabasePath(store::Location::isServerUrl(dbPath)
                                          ? dbPath
                                          : QFileInfo(dbPath).absoluteFilePath());
    QPointer<reports::ReportWindow> w = reports::ReportWindow::open(def, nullptr);
    if (!w)
        return 1;
    w->setToday(today);
    QCoreApplication::processEvents();
    // Run the activation again with the date asked for, as the window system
    // does when the window becomes active (it also does so where no window
    // manager activates the window).
    w->activateReport();
    for (int i = 0; i < selection.size(); ++i)
        if (!w->choose(i, selection.at(i))) {
            err() << "no entry \"" << selection.at(i) << "\" in " << def.selectors.at(i).objectName
                  << '\n';
            return 1;
        }
    // Let the layout settle before the picture is taken.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
    if (!w) {
        err() << "the report window closed before its picture was taken\n";
        return 1;
    }
    const bool saved = w->grab().save(picture);
    // The rows pictured.
    for (const QString& row : w->grid().tabbedRows())
        out << row << '\n';
    out.flush();
    w->close();
    if (!saved) {
        err() << "cannot write " << picture << '\n';
        return 1;
    }
    return 0;
}

// "--csv" takes its file only as "--csv=FILE", so that a selection value
// after a bare "--csv" stays a selection value: the option's value is taken
// out here and the parser sees a plain switch.
struct CsvRequest {
    bool wanted = false;
    QString file;  // empty: standard output
};

CsvRequest takeCsvOption(QStringList& arguments)
{
    CsvRequest csv;
    for (QString& a : arguments) {
        if (a == QLatin1String("--csv")) {
            csv.wanted = true;
        } else if (a.startsWith(QLatin1String("--csv="))) {
            csv.wanted = true;
            csv.file = a.mid(6);
            a = QStringLiteral("--csv");
        }
    }
    return csv;
}

}  // namespace

int main(int argc, char* argv[])
{
    // The picture and the PDF need fonts and a screen; plain rows need neither.
    bool gui = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        gui = gui || a.startsWith("--pdf") || a.startsWith("--screenshot");
    }
    // Without a display (a terminal on a server, a build machine) the
    // windows and pages are drawn off screen.
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::unique_ptr<QCoreApplication> app(gui ? new QApplication(argc, argv)
                                              : new QCoreApplication(argc, argv));
    QCoreApplication::setApplicationName(QStringLiteral("velmora-reportrows"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Prints the grid rows of a Velmora report, one row a line, cells separated by a tab.\n"
        "Example: velmora-reportrows VLMRA.mdb frmRptRosterTeam \"League A\" \"Tigers\""));
    const QCommandLineOption help = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("the database file"));
    parser.addPositionalArgument(QStringLiteral("report"), QStringLiteral("form name, frmRptTeams"));
    parser.addPositionalArgument(QStringLiteral("selection"),
                                 QStringLiteral("one value per selection list, in order"),
                                 QStringLiteral("[selection...]"));
    QCommandLineOption list(QStringLiteral("list"), QStringLiteral("List the reports and their selections."));
    QCommandLineOption date(QStringLiteral("date"),
                            QStringLiteral("Today's date for the \"as of\" and printed dates."),
                            QStringLiteral("yyyy-MM-dd"));
    QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Also print the report into a PDF file."),
                           QStringLiteral("file"));
    QCommandLineOption picture(QStringLiteral("screenshot"),
                               QStringLiteral("Open the report window instead and save a picture of it."),
                               QStringLiteral("file.png"));
    QCommandLineOption csvOption(
        QStringLiteral("csv"),
        QStringLiteral("Write the report's table as CSV instead of the rows; --csv=FILE writes it "
                       "into FILE and prints the rows as usual."));
    QCommandLineOption windowsOption(
        QStringLiteral("windows"),
        QStringLiteral("With --csv: for spreadsheets on Windows (the file begins with a UTF-8 "
                       "byte order mark)."));
    parser.addOptions({list, date, pdf, picture, csvOption, windowsOption});

    QTextStream out(stdout);
    QStringList arguments = QCoreApplication::arguments();
    const CsvRequest csv = takeCsvOption(arguments);
    if (!parser.parse(arguments)) {
        err() << "velmora-reportrows: " << parser.errorText() << '\n' << usageLine(parser) << '\n';
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        QString text = parser.helpText();
        text.replace(0, text.indexOf(QLatin1Char('\n')), usageLine(parser));
        out << text;
        return 0;
    }
    if (parser.isSet(list)) {
        listReports(out);
        return 0;
    }
    if (parser.isSet(windowsOption) && !csv.wanted) {
        err() << "velmora-reportrows: --windows goes with --csv\n" << usageLine(parser) << '\n';
        return 2;
    }
    const reports::CsvEncoding encoding = parser.isSet(windowsOption)
                                              ? reports::CsvEncoding::Utf8WithByteOrderMark
                                              : reports::CsvEncoding::Utf8;
    const QStringList args = parser.positionalArguments();
    if (args.size() < 2) {
        err() << "velmora-reportrows: a database file and a report are needed\n"
              << usageLine(parser) << '\n';
        return 2;
    }
    const reports::ReportDefinition* def = reports::findReport(args.at(1));
    if (!def) {
        err() << "unknown report " << args.at(1) << "; the reports are:\n";
        listReports(err());
        return 2;
    }
    const QStringList selection = args.mid(2);
    if (selection.size() != def->selectors.size()) {
        err() << def->formName << " takes the selection: " << selectorNames(*def) << '\n';
        return 2;
    }
    QDate today = QDate::currentDate();
    if (parser.isSet(date)) {
        today = QDate::fromString(parser.value(date), Qt::ISODate);
        if (!today.isValid()) {
            err() << "not a date: " << parser.value(date) << '\n';
            return 2;
        }
    }

    store::Database db(QStringLiteral("reportrows"));
    const store::StoreResult opened = db.open(args.at(0));
    if (!opened.ok()) {
        err() << "cannot open " << store::Location::shown(args.at(0)) << ": " << opened.message
              << '\n';
        if (opened.damaged()) {
            err() << store::backups::restoreHint(args.at(0), {}) << '\n';
            return store::backups::kDamagedExitCode;
        }
        return 2;
    }
    if (parser.isSet(picture)) {
        db.close();
        return screenshot(*def, args.at(0), selection, parser.value(picture), today, out);
    }
    // The leaders reports rewrite their work table first, which can fail.
    const reports::ReportRun run = reports::runReport(*def, db, selection, today);
    if (!run.result.ok()) {
        err() << "cannot make " << def->formName << ": " << run.result.message << '\n';
        return 1;
    }
    const reports::ReportGrid& grid = run.grid;
    if (csv.wanted) {
        const reports::ExportRun table = reports::exportTable(*def, db, selection, grid);
        if (!table.result.ok()) {
            err() << "cannot make " << def->formName << ": " << table.result.message << '\n';
            return 1;
        }
        if (csv.file.isEmpty()) {
            const QByteArray text = reports::csvText(table.table, encoding);
            if (std::fwrite(text.constData(), 1, size_t(text.size()), stdout) != size_t(text.size())
                || std::fflush(stdout) != 0) {
                err() << "cannot write the standard output\n";
                return 1;
            }
        } else {
            QString reason;
            const QString file = reports::withCsvExtension(csv.file);
            if (!reports::writeCsvFile(table.table, file, &reason, encoding)) {
                err() << "cannot write " << file << ": " << reason << '\n';
                return 1;
            }
        }
    }
    if (!csv.wanted || !csv.file.isEmpty()) {
        for (const QString& row : grid.tabbedRows())
            out << row << '\n';
        out.flush();
    }

    if (parser.isSet(pdf) && !reports::printReportToPdf(grid, def->print, parser.value(pdf), today)) {
        err() << "cannot write " << parser.value(pdf) << '\n';
        return 1;
    }
    return 0;
}
