// The program run as a person starts it, in a folder of its own beside its
// database file: every way it ends on an unsound file ends with exit code 1
// and the one message, never with a crash, and leaves the file as it was.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include "store/Schema.h"
#include "support/TestMain.h"

namespace {

const QString kMessagePrefix = QStringLiteral("Velmora message: ");

struct Run {
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    QStringList messages;  // line breaks shown as "\n"
    QString errors;
};

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Copies the program into dir, with the database file (when given) as its
// VLMRA.mdb, and runs it headless until it ends. Messages are answered by
// the program's test messenger and read from its output.
Run runProgram(const QTemporaryDir& dir, const QString& database)
{
    Run run;
    const QString program = dir.filePath(QStringLiteral("velmora"));
    if (!QFile::exists(program)) {
        if (!QFile::copy(QStringLiteral(VELMORA_PROGRAM), program)) {
            qWarning("cannot copy the program");
            return run;
        }
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    }
    if (!database.isEmpty() && database != dir.filePath(velmora::store::kDatabaseFileName))
        QFile::copy(database, dir.filePath(velmora::store::kDatabaseFileName));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELMORA_TEST_MESSAGES"), QStringLiteral("1"));
    env.insert(QStringLiteral("VELMORA_TEST_STARTUP_MS"), QStringLiteral("10"));
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dir.path());
    p.start(program, {});
    if (!p.waitForStarted(30000))
        return run;
    run.finished = p.waitForFinished(60000);
    if (!run.finished) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    run.status = p.exitStatus();
    run.exitCode = p.exitCode();
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith(kMessagePrefix))
            run.messages << line.mid(kMessagePrefix.size());
    run.errors = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// Runs one statement on the file through a connection of its own, closed
// again at once; returns the first value of the first row.
QVariant onFile(const QString& path, const QString& sql, bool* ok = nullptr)
{
    const QString name = QStringLiteral("fixture-%1").arg(quintptr(&sql));
    QVariant value;
    bool done = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            done = q.exec(sql);
            if (!done)
                qWarning("fixture statement failed: %s", qPrintable(sql));
            if (q.next())
                value = q.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (ok)
        *ok = done;
    return value;
}

// A database file in dir with one league, closed again.
QString makeDatabase(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(velmora::store::kDatabaseFileName);
    const auto made = velmora::store::createDatabaseFile(path);
    if (!made.ok())
        qWarning("cannot create the database: %s", qPrintable(made.message));
    onFile(path, QStringLiteral("INSERT INTO tbLeague (League, Innings) VALUES ('Central', '09')"));
    return path;
}

}  // namespace

class TestProgram : public QObject {
    Q_OBJECT
private slots:
    void tableWithoutColumnIsRefused_data();
    void tableWithoutColumnIsRefused();
    void unreadableTableEndsTheProgramCleanly();
    void missingFileEndsTheProgramCleanly();
    void damagedFileOffersItsCopy();
};

void TestProgram::tableWithoutColumnIsRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::newRow("schedule date") << "tbSchedule" << "Date";
    QTest::newRow("schedule result notes") << "tbSchedule" << "NotesII";
    QTest::newRow("league innings") << "tbLeague" << "Innings";
    QTest::newRow("roster notes") << "tbRoster" << "Notes";
    QTest::newRow("batting runs batted in") << "tbBatting" << "RBI";
}

void TestProgram::tableWithoutColumnIsRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, column);
    QTemporaryDir dir;
    const QString db = makeDatabase(dir);
    bool dropped = false;
    onFile(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column), &dropped);
    QVERIFY(dropped);
    const QByteArray before = fileHash(db);

    const Run run = runProgram(dir, db);
    QVERIFY2(run.finished, "the program did not end");
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.messages.size(), 1);
    const QString m = run.messages.first();
    QVERIFY2(m.contains(QDir::toNativeSeparators(db)), qPrintable(m));
    QVERIFY2(m.contains(table) && m.contains(column), qPrintable(m));
    QVERIFY2(m.endsWith(QStringLiteral("Velmora will end now.")), qPrintable(m));
    QCOMPARE(fileHash(db), before);
}

void TestProgram::unreadableTableEndsTheProgramCleanly()
{
    // The file holds every table with every column, but the pages of
    // tbLeague and of its index are damaged: the check of the file when it
    // is opened finds them, before any screen reads the leagues.
    QTemporaryDir dir;
    const QString db = makeDatabase(dir);
    const int pageSize = onFile(db, QStringLiteral("PRAGMA page_size")).toInt();
    QList<int> rootPages;
    for (const QString& name : onFile(db, QStringLiteral("SELECT group_concat(rootpage) FROM sqlite_master "
                                                          "WHERE tbl_name = 'tbLeague' AND rootpage > 0"))
                                   .toString()
                                   .split(','))
        rootPages << name.toInt();
    QVERIFY(pageSize > 0 && rootPages.size() >= 2);
    {
        QFile f(db);
        QVERIFY(f.open(QIODevice::ReadWrite));
        for (int page : rootPages) {
            QVERIFY(page > 1);
            QVERIFY(f.seek(qint64(page - 1) * pageSize));
            QVERIFY(f.write(QByteArray(pageSize, char(0xff))) == pageSize);
        }
    }
    const QByteArray before = fileHash(db);

    const Run run = runProgram(dir, db);
    QVERIFY2(run.finished, "the program did not end");
    QVERIFY2(run.status == QProcess::NormalExit, qPrintable(run.errors.right(2000)));
    QCOMPARE(run.exitCode, 1);
    // One message, naming the file and what is wrong; no copy to offer.
    QCOMPARE(run.messages.size(), 1);
    const QString m = run.messages.first();
    QVERIFY2(m.startsWith(QStringLiteral("The data base file %1 is damaged").arg(QDir::toNativeSeparators(db))),
             qPrintable(m));
    QVERIFY2(m.endsWith(QStringLiteral("No backup copy of it passes the check. The file is not used.")),
             qPrintable(m));
    QCOMPARE(fileHash(db), before);
}

void TestProgram::damagedFileOffersItsCopy()
{
    // A file cut short, with the day's copy of yesterday beside it: the
    // program offers the copy; answered No, it ends and changes nothing.
    QTemporaryDir dir;
    const QString db = makeDatabase(dir);
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("backups"))));
    const QString copy = dir.filePath(QStringLiteral("backups/VLMRA-2025-03-14-093012.mdb"));
    QVERIFY(QFile::copy(db, copy));
    {
        QFile f(db);
        QVERIFY(f.resize(f.size() / 2));
    }
    const QByteArray before = fileHash(db);
    const Run run = runProgram(dir, db);
    QVERIFY2(run.finished, "the program did not end");
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.messages.size(), 1);
    const QString m = run.messages.first();
    QVERIFY2(m.contains(QStringLiteral("is damaged")) && m.contains(QDir::toNativeSeparators(copy))
                 && m.contains(QStringLiteral("Restore it?")),
             qPrintable(m));
    QCOMPARE(fileHash(db), before);
    QCOMPARE(QDir(dir.filePath(QStringLiteral("backups"))).entryList(QDir::Files).size(), 1);
}

void TestProgram::missingFileEndsTheProgramCleanly()
{
    QTemporaryDir dir;
    const Run run = runProgram(dir, {});
    QVERIFY2(run.finished, "the program did not end");
    QCOMPARE(run.status, QProcess::NormalExit);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.messages.size(), 1);
    QVERIFY2(run.messages.first().contains(QStringLiteral("cannot be opened")),
             qPrintable(run.messages.first()));
    // The program never makes a database file of its own.
    QVERIFY(!QFile::exists(dir.filePath(velmora::store::kDatabaseFileName)));
}

VELMORA_TEST_SUITE_GUILESS(TestProgram)
#include "tst_program.moc"
