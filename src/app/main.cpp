#include <QApplication>
#include <QCommandLineParser>

#include "reports/Reports.h"
#include "screens/Screens.h"
#include "season/Sample1997.h"
#include "shell/DataLocation.h"
#include "shell/ModCommon.h"
#include "shell/Options.h"
#include "shell/PixmapCache.h"
#include "shell/Session.h"
#include "shell/StartupWindows.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // What the windows share while the program runs.
    velmora::shell::Session session;
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Keeps a baseball or softball league: teams, fields, rosters, schedules, scores and "
        "statistics."));
    parser.addHelpOption();
    const QCommandLineOption database(
        {QStringLiteral("d"), QStringLiteral("database")},
        QStringLiteral("opens this database file, or the league database on a PostgreSQL server "
                       "given by its URL (postgresql://user@host/league), for this run only"),
        QStringLiteral("file-or-url"));
    parser.addOption(database);
    parser.process(app);
    if (parser.isSet(database))
        velmora::shell::modCommon::setDatabasePath(parser.value(database));
    velmora::shell::installFontSubstitutes();
    velmora::shell::turnOffPixmapCache();
    velmora::screens::registerScreens();
    velmora::reports::registerReports();
    // A first start on an empty file offers the 1997 season, made by the
    // sample tool's code.
    velmora::shell::setSampleMaker([](const QString& path) {
        return velmora::tools::makeSample1997(path, velmora::tools::sampleDataFolder());
    });
    velmora::shell::startProgram();
    const int code = app.exec();
    // Windows, record sets and the connection go while the application
    // object still lives.
    return velmora::shell::finishProgram(code);
}
