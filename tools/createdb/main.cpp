// Creates a new, empty Velmora database file.
//   velmora-createdb [path]
// Without a path the file is made beside this tool, under the name the
// program looks for. An existing file is never overwritten.
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "store/Schema.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString path = args.size() > 1
                             ? args.at(1)
                             : QDir(app.applicationDirPath()).filePath(velmora::store::kDatabaseFileName);
    QTextStream err(stderr);
    const auto result = velmora::store::createDatabaseFile(path);
    if (!result.ok()) {
        err << "velmora-createdb: " << result.message << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "Created " << QDir::toNativeSeparators(path) << Qt::endl;
    return 0;
}
