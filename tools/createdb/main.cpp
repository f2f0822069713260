// Creates a new, empty Velmora database file.
//   velmora-createdb [path]
// Without a path the file is made beside this tool, under the name the
// program looks for. An existing file is never overwritten. A path that
// begins with a dash follows "--".
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include "store/Schema.h"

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
        "Creates a new, empty Velmora database file; an existing file is never overwritten."));
    const QCommandLineOption help = parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("path"),
        QStringLiteral("the file to create (default: %1 beside this tool)")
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
    const QString path =
        !args.isEmpty() ? args.at(0)
                        : QDir(app.applicationDirPath()).filePath(velmora::store::kDatabaseFileName);
    const auto result = velmora::store::createDatabaseFile(path);
    if (!result.ok()) {
        err << "velmora-createdb: " << result.message << Qt::endl;
        return 1;
    }
    out << "Created " << QDir::toNativeSeparators(path) << Qt::endl;
    return 0;
}
