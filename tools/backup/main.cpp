// velmora-backup: the program's daily copy of a league's database file, for
// a scheduled job (cron, a systemd timer), and the restore of a copy.
//   velmora-backup DB [DIR] [--daily N] [--weekly N]
//   velmora-backup --list DB [DIR]
//   velmora-backup --restore COPY DB
// A copy is a consistent copy of the file, made while programs may be using
// it, named after the file with the date and time (VLMRA-2025-03-14-093012.mdb)
// in DIR, or in the backups folder beside the file (the user's data folder
// where that cannot be written). After it, the daily copies are kept as the
// program keeps them: the newest of each of the last 7 days and of each of
// the last 4 weeks that have one. A restore checks the copy, keeps the file
// as it is as a copy of its own, and replaces the file whole.
//
// Exit codes:
//   0  done
//   2  wrong arguments, a file that is not there, not a league file of
//      Velmora or of a newer version
//   3  the copy could not be written, or the restore could not be done (a
//      folder that cannot be written, a file in use); the file is unchanged
//   4  the database file (or the copy to restore) is damaged; nothing was
//      changed
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTextStream>

#include "store/Backups.h"

using namespace velmora;

namespace {

enum Exit { kDone = 0, kUsage = 2, kNotDone = 3, kDamaged = store::backups::kDamagedExitCode };

QString usageLine(const QCommandLineParser& parser)
{
    QString line = parser.helpText().section(QLatin1Char('\n'), 0, 0);
    const QString program = QCoreApplication::arguments().value(0);
    if (!program.isEmpty())
        line.replace(program, QFileInfo(program).fileName());
    return line;
}

int exitFor(const store::StoreResult& r)
{
    if (r.ok())
        return kDone;
    if (r.damaged())
        return kDamaged;
    return kNotDone;
}

// The user's data folder of the program (where it keeps its file when its
// own folder cannot be written), whoever runs the tool.
QString dataFolderBackups()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("Velmora/backups"));
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-backup"));
    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Copies a Velmora database file into its backups folder and keeps the copies as the "
        "program keeps them;\nwith --restore, replaces the file with a copy.\n"
        "Exit codes: 0 done, 2 wrong arguments or not a league file, 3 could not be done (the file "
        "unchanged), 4 a damaged file."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption restore(QStringLiteral("restore"),
                                     QStringLiteral("replaces DB whole with the copy, once the copy "
                                                    "passes the check; DB as it was is kept as a copy"),
                                     QStringLiteral("copy"));
    const QCommandLineOption listing(QStringLiteral("list"),
                                     QStringLiteral("lists the copies of DB, newest first, and what "
                                                    "each holds"));
    const QCommandLineOption daily(QStringLiteral("daily"),
                                   QStringLiteral("how many days' copies are kept (default %1)")
                                       .arg(store::BackupPlan::kDaily),
                                   QStringLiteral("n"));
    const QCommandLineOption weekly(QStringLiteral("weekly"),
                                    QStringLiteral("how many weeks' copies are kept (default %1)")
                                        .arg(store::BackupPlan::kWeekly),
                                    QStringLiteral("n"));
    parser.addOptions({restore, listing, daily, weekly});
    parser.addPositionalArgument(QStringLiteral("DB"), QStringLiteral("the database file"));
    parser.addPositionalArgument(QStringLiteral("DIR"),
                                 QStringLiteral("the folder of the copies (default: backups beside DB)"),
                                 QStringLiteral("[DIR]"));
    if (!parser.parse(app.arguments())) {
        err << "velmora-backup: " << parser.errorText() << '\n' << usageLine(parser) << Qt::endl;
        return kUsage;
    }
    if (parser.isSet(help)) {
        QString text = parser.helpText();
        text.replace(0, text.indexOf(QLatin1Char('\n')), usageLine(parser));
        out << text << Qt::flush;
        return kDone;
    }
    const QStringList args = parser.positionalArguments();
    const bool restoring = parser.isSet(restore);
    if (args.isEmpty() || args.size() > (restoring ? 1 : 2)) {
        err << "velmora-backup: " << (restoring ? "a copy and a database file are needed"
                                                : "a database file, and at most one folder, are needed")
            << '\n' << usageLine(parser) << Qt::endl;
        return kUsage;
    }
    store::BackupPlan plan;
    plan.fallbackFolder = dataFolderBackups();
    for (const auto& [option, into] : {std::pair{&daily, &plan.daily}, std::pair{&weekly, &plan.weekly}}) {
        if (!parser.isSet(*option))
            continue;
        bool isNumber = false;
        const int n = parser.value(*option).toInt(&isNumber);
        if (!isNumber || n < (option == &daily ? 1 : 0)) {
            err << "velmora-backup: --" << option->names().first() << " needs a number of "
                << (option == &daily ? "at least 1" : "at least 0") << Qt::endl;
            return kUsage;
        }
        *into = n;
    }
    const QString db = args.at(0);
    if (!restoring && args.size() == 2)
        plan.folder = args.at(1);
    if (!QFileInfo(db).isFile()) {
        err << "velmora-backup: no database file " << db << Qt::endl;
        return kUsage;
    }

    if (restoring) {
        const QString copy = parser.value(restore);
        if (!QFileInfo(copy).isFile()) {
            err << "velmora-backup: no copy " << copy << Qt::endl;
            return kUsage;
        }
        QString kept;
        const store::StoreResult r = store::backups::restore(copy, db, plan, &kept);
        if (!r.ok()) {
            err << "velmora-backup: " << r.message << Qt::endl;
            return r.otherVersion() ? kUsage : exitFor(r);
        }
        out << QDir::toNativeSeparators(db) << " replaced by " << QDir::toNativeSeparators(copy) << '\n';
        if (!kept.isEmpty())
            out << "The file as it was is kept as " << QDir::toNativeSeparators(kept) << '\n';
        out.flush();
        return kDone;
    }

    // The file itself is checked before anything else: a damaged file is
    // told as damaged, with the newest copy that would restore it.
    if (const store::StoreResult r = store::backups::check(db); !r.ok()) {
        err << "velmora-backup: " << r.message << Qt::endl;
        if (r.damaged()) {
            err << store::backups::restoreHint(db, plan) << Qt::endl;
            return kDamaged;
        }
        return r.otherVersion() || !r.busy() ? kUsage : kNotDone;
    }

    if (parser.isSet(listing)) {
        const QList<store::BackupCopy> copies = store::backups::list(db, plan);
        if (copies.isEmpty())
            out << "No copies of " << QDir::toNativeSeparators(db) << '\n';
        for (const store::BackupCopy& c : copies) {
            store::FileContents held;
            out << QLocale::c().toString(c.made, QStringLiteral("yyyy-MM-dd HH:mm:ss")) << "  ";
            if (store::backups::contents(c.path, held).ok())
                out << "leagues " << held.leagues << ", teams " << held.teams << ", games " << held.games
                    << ", lines " << held.lines << "  ";
            else
                out << "(cannot be read)  ";
            out << QDir::toNativeSeparators(c.path) << '\n';
        }
        out.flush();
        return kDone;
    }

    QString made;
    const store::StoreResult r = store::backups::takeOfFile(db, plan, store::BackupKind::Daily, &made);
    if (!r.ok()) {
        err << "velmora-backup: " << r.message << Qt::endl;
        return exitFor(r);
    }
    const QStringList removed = store::backups::prune(db, plan);
    out << "Copied to " << QDir::toNativeSeparators(made) << '\n';
    for (const QString& gone : removed)
        out << "Removed " << QDir::toNativeSeparators(gone) << '\n';
    out.flush();
    return kDone;
}
