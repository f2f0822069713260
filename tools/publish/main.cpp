// velmora-publish: the web pages of a league, made in one step.
//   velmora-publish DB|URL LEAGUE OUTDIR [--today yyyy-MM-dd] [--time-zone ZONE]
// Writes the league's static site (pages, style sheet, charts, calendars)
// into OUTDIR, which must be missing, empty or hold a site published
// before; the new site replaces it whole, only once every file is written.
//
// Exit codes:
//   0  the site is in OUTDIR
//   2  wrong arguments, a database that cannot be opened, a league it does
//      not hold or that has no games, an unknown time zone
//   3  the site could not be written (OUTDIR refused, a file could not be
//      written); OUTDIR is as it was
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

#include "reports/SitePublisher.h"
#include "store/Database.h"
#include "store/PublicRecords.h"

using namespace velmora;

namespace {

enum Exit { kDone = 0, kUsage = 2, kNotWritten = 3 };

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
    // The charts are drawn with the fonts of a window system, but no
    // window is ever shown: no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-publish"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the web pages of a league into a folder: standings, schedule and results, a page "
        "for each team and player, the leaders, charts and iCalendar files.\n"
        "The folder must be missing, empty or hold pages published before; it is replaced whole "
        "once every file is written.\n"
        "Exit codes: 0 published, 2 wrong arguments or data base, 3 could not be written."));
    const QCommandLineOption help = parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("database"),
                                 QStringLiteral("the database file, or a server's URL"));
    parser.addPositionalArgument(QStringLiteral("league"), QStringLiteral("the league to publish"));
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("the folder of the pages"));
    const QCommandLineOption today(QStringLiteral("today"),
                                   QStringLiteral("The date the pages are as of (today's by default)."),
                                   QStringLiteral("yyyy-MM-dd"));
    const QCommandLineOption zone(QStringLiteral("time-zone"),
                                  QStringLiteral("The league's time zone for the calendars, such as "
                                                 "America/Chicago (floating local times by default)."),
                                  QStringLiteral("zone"));
    parser.addOption(today);
    parser.addOption(zone);
    if (!parser.parse(app.arguments())) {
        err << "velmora-publish: " << parser.errorText() << '\n' << usageLine(parser) << Qt::endl;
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
        err << "velmora-publish: a database, a league and a folder are needed\n"
            << usageLine(parser) << Qt::endl;
        return kUsage;
    }
    const QString& dbPath = args.at(0);
    const QString& league = args.at(1);
    const QString& folder = args.at(2);

    reports::PublishOptions options;
    if (parser.isSet(today)) {
        options.today = QDate::fromString(parser.value(today), Qt::ISODate);
        if (!options.today.isValid()) {
            err << "velmora-publish: not a date: " << parser.value(today) << Qt::endl;
            return kUsage;
        }
    }
    if (parser.isSet(zone)) {
        options.zone = QTimeZone(parser.value(zone).toUtf8());
        if (!options.zone.isValid()) {
            err << "velmora-publish: not a time zone: " << parser.value(zone) << Qt::endl;
            return kUsage;
        }
    }
    if (!store::Location::isServerUrl(dbPath) && !QFileInfo::exists(dbPath)) {
        err << "velmora-publish: no database file " << dbPath << Qt::endl;
        return kUsage;
    }
    store::Database db(QStringLiteral("publish"));
    if (const store::StoreResult opened = db.open(dbPath); !opened.ok()) {
        err << "velmora-publish: cannot open " << dbPath << ": " << opened.message << Qt::endl;
        return kUsage;
    }
    QStringList leagues;
    if (const store::StoreResult r = store::PublicRecords::leaguesWithGames(db, leagues); !r.ok()) {
        err << "velmora-publish: " << dbPath << ": " << r.message << Qt::endl;
        return kUsage;
    }
    if (!leagues.contains(league)) {
        err << "velmora-publish: " << dbPath << " has no league \"" << league << "\" with games"
            << Qt::endl;
        return kUsage;
    }

    const reports::PublishOutcome outcome = reports::publishSite(db, league, folder, options);
    if (!outcome.ok()) {
        err << "velmora-publish: " << outcome.message << Qt::endl;
        return kNotWritten;
    }
    out << "Published " << outcome.times.files << " files of the " << league << " into "
        << QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath()) << Qt::endl;
    return kDone;
}
