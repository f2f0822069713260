// Creates a new, empty Velmora database file, or the same tables in an
// empty database on a PostgreSQL server.
//   velmora-createdb [path | postgresql://user@host/database]
// Without a path the file is made beside this tool, under the name the
// program looks for. An existing file is never overwritten, nor a server
// database that already holds the program's tables. A path that begins
// with a dash follows "--".
//
// For a server database made so, accounts of the league:
//   velmora-createdb URL --add-scorekeeper USER --league L --team T [--password]
//   velmora-createdb URL --add-secretary USER [--password]
// --password reads the account's new password from the first line of
// standard input; only its SCRAM verifier, made here, reaches the server.
//
// A league database made by an earlier version of the program, brought to
// this one's (as its administrator, in one transaction):
//   velmora-createdb URL --upgrade
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "store/Schema.h"
#include "store/ServerAdmin.h"

namespace {

// The first line of the help, naming the tool without its folder.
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
    QCoreApplication::setApplicationName(QStringLiteral("velmora-createdb"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates a new, empty Velmora database file, or the same tables in an empty database on a\n"
        "PostgreSQL server given by its connection URL (postgresql://user@host:port/database);\n"
        "an existing file, or a server database that holds the tables already, is never changed."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption scorekeeper(
        QStringLiteral("add-scorekeeper"),
        QStringLiteral("adds a login account that writes only the lines and results of one team "
                       "(--league, --team) to an existing server database"),
        QStringLiteral("user"));
    const QCommandLineOption secretary(
        QStringLiteral("add-secretary"),
        QStringLiteral("adds a login account that reads and writes the whole league"),
        QStringLiteral("user"));
    const QCommandLineOption league(QStringLiteral("league"), QStringLiteral("the team's league"),
                                    QStringLiteral("league"));
    const QCommandLineOption team(QStringLiteral("team"), QStringLiteral("the scorekeeper's team"),
                                  QStringLiteral("team"));
    const QCommandLineOption password(
        QStringLiteral("password"),
        QStringLiteral("sets the account's password, read from the first line of standard input"));
    const QCommandLineOption upgrade(
        QStringLiteral("upgrade"),
        QStringLiteral("brings a server database made by an earlier version of Velmora to this "
                       "version (who may write what included), in one transaction"));
    parser.addOptions({scorekeeper, secretary, league, team, password, upgrade});
    parser.addPositionalArgument(
        QStringLiteral("path"),
        QStringLiteral("the file to create (default: %1 beside this tool), or a server URL")
            .arg(velmora::store::kDatabaseFileName),
        QStringLiteral("[path]"));
    if (!parser.parse(app.arguments())) {
        err << "velmora-createdb: " << parser.errorText() << '\n' << usageLine(parser) << Qt::endl;
        return 2;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        QString text = parser.helpText();
        text.replace(0, text.indexOf(QLatin1Char('\n')), usageLine(parser));
        out << text << Qt::flush;
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (args.size() > 1) {
        err << "velmora-createdb: one path at most\n" << usageLine(parser) << Qt::endl;
        return 2;
    }
    if (parser.isSet(upgrade)) {
        if (args.size() != 1 || !velmora::store::Location::isServerUrl(args.at(0))
            || parser.isSet(scorekeeper) || parser.isSet(secretary)) {
            err << "velmora-createdb: --upgrade needs a server URL and nothing else\n"
                << usageLine(parser) << Qt::endl;
            return 2;
        }
        int from = 0;
        const auto upgraded = velmora::store::serverAdmin::upgrade(args.at(0), &from);
        if (!upgraded.ok()) {
            err << "velmora-createdb: " << upgraded.message << Qt::endl;
            return 1;
        }
        out << "Upgraded " << velmora::store::Location::shown(args.at(0)) << " from version "
            << from << " to version " << velmora::store::kSchemaVersion << Qt::endl;
        return 0;
    }
    if (parser.isSet(scorekeeper) || parser.isSet(secretary)) {
        const bool keeper = parser.isSet(scorekeeper);
        if (args.size() != 1 || !velmora::store::Location::isServerUrl(args.at(0))
            || (keeper && (parser.value(league).isEmpty() || parser.value(team).isEmpty()))) {
            err << "velmora-createdb: an account needs a server URL"
                << (keeper ? ", --league and --team" : "") << '\n'
                << usageLine(parser) << Qt::endl;
            return 2;
        }
        QString secret;
        if (parser.isSet(password))
            secret = QTextStream(stdin).readLine();
        const QString user = keeper ? parser.value(scorekeeper) : parser.value(secretary);
        const auto added = velmora::store::serverAdmin::addAccount(
            args.at(0), user, keeper ? parser.value(league) : QString(),
            keeper ? parser.value(team) : QString(), secret);
        if (!added.ok()) {
            err << "velmora-createdb: " << added.message << Qt::endl;
            return 1;
        }
        out << "Added " << (keeper ? "scorekeeper " : "secretary ") << user
            << (keeper ? QStringLiteral(" of %1 (%2)").arg(parser.value(team), parser.value(league))
                       : QString())
            << Qt::endl;
        return 0;
    }
    const QString path =
        !args.isEmpty() ? args.at(0)
                        : QDir(app.applicationDirPath()).filePath(velmora::store::kDatabaseFileName);
    const auto result = velmora::store::createDatabase(path);
    if (!result.ok()) {
        err << "velmora-createdb: " << result.message << Qt::endl;
        return 1;
    }
    const auto where = velmora::store::Location::parse(path);
    out << "Created " << (where.isServer() ? where.text() : QDir::toNativeSeparators(path))
        << Qt::endl;
    return 0;
}
