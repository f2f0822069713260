// Creates a Velmora database file holding the 1997 major-league season:
// the American and National Leagues, their 28 clubs, the parks they played
// in, every game with its score, and each club's batting, pitching and
// fielding of every game, entered under players named after the club.
//   velmora-sample1997 [--data DIR] [--force] OUT.mdb
// An existing file is written only when it holds no league yet (the empty
// file the program makes on its first start), or, with --force, replaced.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "season/Sample1997.h"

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
            .arg(QDir::toNativeSeparators(tools::sampleDataFolder())),
        QStringLiteral("DIR"));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("Replace OUT.mdb even when it holds data of its own."));
    parser.addOptions({data, force});
    parser.addPositionalArgument(
        QStringLiteral("OUT.mdb"),
        QStringLiteral("The database file to create (it may be a file that holds no league yet, as "
                       "the program makes one on its first start)."));
    parser.process(app);

    const QStringList paths = parser.positionalArguments();
    if (paths.size() != 1) {
        err << "velmora-sample1997: give exactly one path of a database file to create.\n"
            << parser.helpText() << Qt::flush;
        return 2;
    }
    const QString folder = parser.isSet(data) ? parser.value(data) : tools::sampleDataFolder();
    const QString path = paths.first();

    tools::LoadedGameLog loaded;
    const store::StoreResult result = tools::makeSample1997(
        path, folder, parser.isSet(force) ? tools::ExistingFile::Replace : tools::ExistingFile::IfEmpty,
        &loaded);
    if (!result.ok()) {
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
