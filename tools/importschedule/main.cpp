// velmora-importschedule: puts the games of a CSV file on the schedule of a
// league, checked as the Schedule screen checks a game typed by hand.
//   velmora-importschedule DB LEAGUE FILE.csv [--check]
// Every refused row is printed with its line and reason, then the count of
// games. The games are stored only when no row is refused, all in one unit
// of work; --check stores nothing.
//
// Exit codes:
//   0  every row accepted; the games are stored (with --check: would be)
//   1  some rows refused; nothing stored
//   2  wrong arguments, a database that cannot be opened, a league it does
//      not hold, or a file that cannot be read as a schedule (header,
//      quoting, text that is neither UTF-8, UTF-16 nor Windows-1252)
//   3  the games could not be written (a locked or read-only file, ...);
//      nothing stored
//   4  the database file is damaged; nothing stored
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

#include "domain/ScheduleImport.h"
#include "store/Database.h"
#include "store/LeagueTable.h"

using namespace velmora;

namespace {

enum Exit { kDone = 0, kRefused = 1, kUsage = 2, kNotStored = 3, kDamaged = store::backups::kDamagedExitCode };

QString usageLine(const QCommandLineParser& parser)
{
    QString line = parser.helpText().section(QLatin1Char('\n'), 0, 0);
    const QString program = QCoreApplication::arguments().value(0);
    if (!program.isEmpty())
        line.replace(program, QFileInfo(program).fileName());
    return line;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-importschedule"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Puts the games of a CSV file on a league's schedule, each checked as the Schedule screen "
        "checks a game.\nThe file's first line names the columns Date, Time, Team, Opponent, Field, "
        "HomeOrVisitors, and optionally RunsFor and RunsAgainst.\n"
        "Nothing is stored when any row is refused.\n"
        "Exit codes: 0 stored (or, with --check, would be), 1 rows refused, 2 wrong arguments or "
        "unreadable file, 3 could not be written, 4 a damaged database file."));
    const QCommandLineOption help = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"), QStringLiteral("the database file"));
    parser.addPositionalArgument(QStringLiteral("league"), QStringLiteral("the league of the games"));
    parser.addPositionalArgument(QStringLiteral("file"), QStringLiteral("the CSV file"));
    const QCommandLineOption checkOnly(QStringLiteral("check"),
                                       QStringLiteral("Check and report only; store nothing."));
    parser.addOption(checkOnly);
    if (!parser.parse(app.arguments())) {
        err << "velmora-importschedule: " << parser.errorText() << '\n' << usageLine(parser) << Qt::endl;
        return kUsage;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        QString text = parser.helpText();
        text.replace(0, text.indexOf(QLatin1Char('\n')), usageLine(parser));
        out << text << Qt::flush;
        return kDone;
    }
    const QStringList args = parser.positionalArguments();
    if (args.size() != 3) {
        err << "velmora-importschedule: a database file, a league and a CSV file are needed\n"
            << usageLine(parser) << Qt::endl;
        return kUsage;
    }
    const QString& dbPath = args.at(0);
    const QString& league = args.at(1);
    const QString& csvPath = args.at(2);
    if (!store::Location::isServerUrl(dbPath) && !QFileInfo::exists(dbPath)) {
        err << "velmora-importschedule: no database file " << dbPath << Qt::endl;
        return kUsage;
    }

    store::Database db(QStringLiteral("importschedule"));
    if (const store::StoreResult opened = db.open(dbPath); !opened.ok()) {
        err << "velmora-importschedule: cannot open " << store::Location::shown(dbPath) << ": "
            << opened.message << Qt::endl;
        if (opened.damaged()) {
            err << store::backups::restoreHint(dbPath, {}) << Qt::endl;
            return kDamaged;
        }
        return kUsage;
    }
    if (!store::LeagueTable::all().entries(db).contains(league)) {
        err << "velmora-importschedule: " << store::Location::shown(dbPath) << " has no league \""
            << league << '"' << Qt::endl;
        return kUsage;
    }

    const domain::ScheduleImport::Check check = domain::ScheduleImport::checkFile(db, league, csvPath);
    if (!check.ok()) {
        err << "velmora-importschedule: " << csvPath << ": " << check.error << Qt::endl;
        return kUsage;
    }
    for (const auto& r : check.refused)
        out << csvPath << ':' << r.line << ": " << r.reason << '\n';
    const int accepted = int(check.accepted.size());
    out << accepted << (accepted == 1 ? " game" : " games") << " accepted";
    if (!check.mirrored.isEmpty())
        out << " (" << check.mirrored.size() << " of them listed from both sides)";
    out << ", " << check.refused.size() << (check.refused.size() == 1 ? " row" : " rows") << " refused.\n";
    if (!check.refused.isEmpty()) {
        out << "Nothing stored." << Qt::endl;
        return kRefused;
    }
    if (parser.isSet(checkOnly)) {
        out << "Checked only: nothing stored." << Qt::endl;
        return kDone;
    }
    const domain::ScheduleImport::Outcome stored = domain::ScheduleImport::store(db, check.accepted);
    if (!stored.ok()) {
        err << "velmora-importschedule: the games could not be stored";
        if (stored.failedLine > 0)
            err << " (line " << stored.failedLine << ')';
        err << ": " << stored.result.message << "\nNothing stored." << Qt::endl;
        return kNotStored;
    }
    out << domain::ScheduleImport::doneMessage(stored.stored) << Qt::endl;
    return kDone;
}
