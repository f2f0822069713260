// Creates a Velmora database file holding the 1997 major-league season:
// the American and National Leagues, their 28 clubs, the parks they played
// in, every game with its score, and each club's batting, pitching and
// fielding of every game, entered under players named after the club.
//   velmora-sample1997 [--data DIR] OUT.mdb
// An existing file is never overwritten.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "season/GameLog.h"
#include "store/Database.h"
#include "store/Schema.h"

namespace {

// Where the season's files are when no folder is given: beside an installed
// tool (share/velmora/mlb1997), else the checkout the tool was built from.
QString defaultDataFolder()
{
    const QString installed = QDir(QCoreApplication::applicationDirPath())
                                  .absoluteFilePath(QStringLiteral("../share/velmora/mlb1997"));
    if (QFileInfo::exists(installed + QStringLiteral("/GL1997.TXT")))
        return QDir::cleanPath(installed);
    return velmora::tools::seasonDataFolder();
}

}  // namespace

int main(int argc, char* argv[])
{
    using namespace velmora;
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-sample1997"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates a new database file holding the 1997 major-league season: two leagues, 28 "
        "teams, their fields, 2,266 games with their scores and each team's batting, pitching "
        "and fielding of every game (entered under players named after the team)."));
    parser.addHelpOption();
    const QCommandLineOption data(
        QStringLiteral("data"),
        QStringLiteral("The folder of the season's files (GL1997.TXT, parkcode.txt, "
                       "databank_Teams_1997.csv; retrosplits_teams-1997.csv, when there, splits the outs in "
                       "play into ground and fly outs); default: %1")
            .arg(QDir::toNativeSeparators(defaultDataFolder())),
        QStringLiteral("DIR"));
    parser.addOption(data);
    parser.addPositionalArgument(QStringLiteral("OUT.mdb"),
                                 QStringLiteral("The database file to create (must not exist)."));
    parser.process(app);

    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 1) {
        err << "velmora-sample1997: give exactly one path of a database file to create.\n"
            << parser.helpText() << Qt::flush;
        return 2;
    }
    const QString folder = parser.isSet(data) ? parser.value(data) : defaultDataFolder();
    const QString path = paths.first();

    tools::GameLogOptions options;
    options.teamLines = true;
    QString error;
    options.teamNames =
        tools::readTeamNames(QDir(folder).filePath(QStringLiteral("databank_Teams_1997.csv")),
                             &error);
    if (!error.isEmpty()) {
        err << "velmora-sample1997: " << error << Qt::endl;
        return 1;
    }

    // The kinds of outs in play come from the team game lines when the
    // folder has them; without them they are shared evenly.
    const QString splits =
        QDir(folder).filePath(QStringLiteral("retrosplits_teams-1997.csv"));
    if (QFileInfo::exists(splits)) {
        options.outsInPlay = tools::readOutsInPlay(splits, &error);
        if (!error.isEmpty()) {
            err << "velmora-sample1997: " << error << Qt::endl;
            return 1;
        }
    }

    // A file, or an empty database on a PostgreSQL server given by its URL.
    const bool server = store::Location::isServerUrl(path);
    if (const auto made = store::createDatabase(path); !made.ok()) {
        err << "velmora-sample1997: " << made.message << Qt::endl;
        return 1;
    }
    tools::LoadedGameLog loaded;
    store::StoreResult result;
    {
        store::Database db(QStringLiteral("sample"));
        result = db.open(path);
        if (result.ok())
            result = tools::loadGameLog(db, QDir(folder).filePath(QStringLiteral("GL1997.TXT")),
                                        QDir(folder).filePath(QStringLiteral("parkcode.txt")),
                                        &loaded, options);
    }
    if (!result.ok()) {
        // Nothing was loaded: the empty file would only be mistaken for the sample.
        if (!server)
            QFile::remove(path);
        err << "velmora-sample1997: " << result.message << Qt::endl;
        return 1;
    }
    out << "Created " << QDir::toNativeSeparators(path) << " from "
        << QDir::toNativeSeparators(folder) << "\n"
        << "  leagues " << loaded.leagues.size() << ", games " << loaded.games
        << ", schedule rows " << loaded.records << ", team players " << loaded.players << "\n"
        << "  batting " << loaded.batting << ", pitching " << loaded.pitching << ", fielding "
        << loaded.fielding << Qt::endl;
    return 0;
}
