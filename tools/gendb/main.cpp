// Creates a new Velmora database full of made-up but consistent league
// records, for trying the program and timing it on large volumes.
//   velmora-gendb <path|postgresql://...> [--leagues N] [--teams-per-league N]
//                 [--players-per-team N] [--games-per-team N] [--seed N] [--small]
// An existing file is never overwritten; a server database must be empty.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include "gendb/Generator.h"
#include "store/Dialect.h"

namespace {

// Copies a named option into value only when it was given and reads as a whole number; when the
// option is absent, value keeps its default and the result is true. On bad text it fills error and
// returns false, leaving value unchanged. Negative numbers pass here, so range checks are left to
// Generator::checkOptions.
bool readNumber(const QCommandLineParser& parser, const QString& name, int& value,
                QString& error)
{
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    // toInt rejects text that is not a base-10 number fitting an int, such as "12x" or
    // "99999999999", and ok reports that.
    const int n = parser.value(name).toInt(&ok);
    if (!ok) {
        error = QStringLiteral("--%1 needs a whole number, not \"%2\".").arg(name, parser.value(name));
        return false;
    }
    value = n;
    return true;
}

}  // namespace

// Exit codes: 2 for a wrong command line or options refused by checkOptions, 1 when generation
// fails, 0 on success with a summary printed to stdout.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-gendb"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Creates a new database (a file, or an empty server database given by its URL) filled with made-up leagues, teams, fields, "
                       "rosters, a season of games and their batting, pitching and fielding "
                       "figures."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("path"),
                                 QStringLiteral("The database file to create (must not exist), or the "
                                                "postgresql:// URL of an empty server database."));
    // Every one of these takes a value named N. The leading dashes are added by the parser, which
    // is also why readNumber formats its message with "--%1".
    const QList<QCommandLineOption> numbers{
        {QStringLiteral("leagues"), QStringLiteral("Number of leagues."), QStringLiteral("N")},
        {QStringLiteral("teams-per-league"), QStringLiteral("Teams in each league."),
         QStringLiteral("N")},
        {QStringLiteral("fields-per-league"), QStringLiteral("Fields in each league."),
         QStringLiteral("N")},
        {QStringLiteral("players-per-team"), QStringLiteral("Players on each roster."),
         QStringLiteral("N")},
        {QStringLiteral("games-per-team"), QStringLiteral("Games each team plays in the season."),
         QStringLiteral("N")},
        {QStringLiteral("played-percent"),
         QStringLiteral("Share of the season already played, in percent."), QStringLiteral("N")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the made-up figures."),
         QStringLiteral("N")},
    };
    parser.addOptions(numbers);
    // --small takes no value. It only chooses the starting GeneratorOptions; numeric options given
    // alongside it override its fields.
    parser.addOption({QStringLiteral("small"),
                      QStringLiteral("One small league (a few teams, players and games); the "
                                     "other options still apply on top of it.")});
    // process() handles --help itself and ends the program on a malformed command line, such as an
    // unknown option or an option missing its value, so the code after it sees only a parse that
    // succeeded.
    parser.process(app);

    const QStringList paths = parser.positionalArguments();
    // No path and two paths are refused alike; the help text is appended so the user sees the
    // expected form.
    if (paths.size() != 1) {
        err << "velmora-gendb: give exactly one database file to create or server URL.\n"
            << parser.helpText();
        return 2;
    }

    velmora::tools::GeneratorOptions options = parser.isSet(QStringLiteral("small"))
                                                   ? velmora::tools::GeneratorOptions::small()
                                                   : velmora::tools::GeneratorOptions{};
    QString error;
    // The && chain stops at the first bad option, so error holds exactly one message, and options
    // read before it have already been overwritten.
    const bool read = readNumber(parser, QStringLiteral("leagues"), options.leagues, error)
                      && readNumber(parser, QStringLiteral("teams-per-league"),
                                    options.teamsPerLeague, error)
                      && readNumber(parser, QStringLiteral("fields-per-league"),
                                    options.fieldsPerLeague, error)
                      && readNumber(parser, QStringLiteral("players-per-team"),
                                    options.playersPerTeam, error)
                      && readNumber(parser, QStringLiteral("games-per-team"),
                                    options.gamesPerTeam, error)
                      && readNumber(parser, QStringLiteral("played-percent"),
                                    options.playedPercent, error);
    if (!read) {
        err << "velmora-gendb: " << error << Qt::endl;
        return 2;
    }
    // The seed is read separately because it is unsigned 64-bit (toULongLong) while the other
    // options are int; a negative seed fails the conversion.
    if (parser.isSet(QStringLiteral("seed"))) {
        bool ok = false;
        options.seed = parser.value(QStringLiteral("seed")).toULongLong(&ok);
        if (!ok) {
            err << "velmora-gendb: --seed needs a whole number, not \""
                << parser.value(QStringLiteral("seed")) << "\"." << Qt::endl;
            return 2;
        }
    }
    // Fewer fields than asked when a league has few teams: each team has a
    // home field, and more fields than teams would stay empty.
    if (!parser.isSet(QStringLiteral("fields-per-league")))
        options.fieldsPerLeague = qMin(options.fieldsPerLeague, options.teamsPerLeague);
    // Checked after the fields clamp so that the adjusted value is what gets validated.
    if (const QString problem = velmora::tools::Generator::checkOptions(options);
        !problem.isEmpty()) {
        err << "velmora-gendb: " << problem << Qt::endl;
        return 2;
    }

    const QString path = paths.first();
    // Timing starts after parsing and checking, so the reported milliseconds cover building the
    // Generator and filling the database.
    QElapsedTimer timer;
    timer.start();
    velmora::tools::Generator generator(options);
    const auto result = generator.generate(path);
    if (!result.ok()) {
        err << "velmora-gendb: " << result.message << Qt::endl;
        return 1;
    }
    // Counts are read only after a successful generate, so they describe the database just
    // written.
    const auto& c = generator.counts();
    using velmora::store::Location;
    // A server URL is printed in Location's display form; a file path gets the platform's
    // separators, such as backslashes on Windows.
    const QString shown = Location::isServerUrl(path) ? Location::parse(path).display()
                                                      : QDir::toNativeSeparators(path);
    out << "Created " << shown << " in " << timer.elapsed() << " ms\n"
        << "  leagues " << c.leagues << ", teams " << c.teams << ", fields " << c.fields
        << ", players " << c.players << "\n"
        << "  schedule rows " << c.scheduleRows << " (" << c.playedGames << " games played)\n"
        << "  batting " << c.batting << ", pitching " << c.pitching << ", fielding " << c.fielding
        << Qt::endl;
    return 0;
}
