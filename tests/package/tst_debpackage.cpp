// The Debian package: built with cpack into a folder of its own, read back
// with dpkg-deb. It must hold the program, the users' tools, the desktop
// entry and its icon, the copyright file and the season the sample tool
// reads, and nothing of the tests nor the developers' tools.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "support/TestMain.h"

namespace {

struct Run {
    int code = -1;
    QString out;
    QString err;
};

Run run(const QString& program, const QStringList& args, const QString& workingDir = {})
{
    QProcess p;
    if (!workingDir.isEmpty())
        p.setWorkingDirectory(workingDir);
    p.start(program, args);
    Run r;
    if (!p.waitForFinished(240000) || p.exitStatus() != QProcess::NormalExit) {
        r.err = program + QStringLiteral(" did not finish: ") + p.errorString();
        return r;
    }
    r.code = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The value of a field of the package's control file ("Depends: ...").
QString controlField(const QString& info, const QString& field)
{
    for (const QString& line : info.split('\n')) {
        const QString l = line.trimmed();
        if (l.startsWith(field + QLatin1Char(':')))
            return l.mid(field.size() + 1).trimmed();
    }
    return {};
}

}  // namespace

class TestDebPackage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void contents_data();
    void contents();
    void nothingOfTheBuild();
    void noDeveloperTools();
    void copyrightFile();
    void control();
    void strippedPrograms();
    void desktopEntry();
    void installedSampleToolFindsItsSeason();

private:
    QTemporaryDir m_dir;
    QString m_deb;
    QString m_root;     // the package unpacked
    QStringList m_files; // its paths, as "usr/bin/velmora"
};

void TestDebPackage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString out = m_dir.filePath("out");
    const Run made = run(QStringLiteral(VELMORA_CPACK),
                         {"--config", QStringLiteral(VELMORA_CPACK_CONFIG), "-G", "DEB", "-B", out});
    QVERIFY2(made.code == 0, qPrintable(made.out + made.err));
    const QStringList debs = QDir(out).entryList({"*.deb"}, QDir::Files);
    QCOMPARE(debs.size(), 1);
    m_deb = QDir(out).filePath(debs.first());
    QVERIFY2(debs.first().startsWith("velmora_"), qPrintable(debs.first()));

    const Run listed = run("dpkg-deb", {"-c", m_deb});
    QVERIFY2(listed.code == 0, qPrintable(listed.err));
    for (const QString& line : listed.out.split('\n', Qt::SkipEmptyParts)) {
        // "-rwxr-xr-x root/root 123 2024-01-01 12:00 ./usr/bin/velmora"
        QString path = line.section(' ', -1);
        if (path.startsWith("./"))
            path = path.mid(2);
        if (!path.isEmpty() && !path.endsWith('/'))
            m_files << path;
    }
    QVERIFY(!m_files.isEmpty());

    m_root = m_dir.filePath("root");
    const Run unpacked = run("dpkg-deb", {"-x", m_deb, m_root});
    QVERIFY2(unpacked.code == 0, qPrintable(unpacked.err));
}

void TestDebPackage::contents_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("executable");
    for (const char* program : {"velmora", "velmora-createdb", "velmora-reportrows",
                                "velmora-sample1997", "velmora-importschedule", "velmora-publish",
                                "velmora-backup"})
        QTest::newRow(program) << QStringLiteral("usr/bin/") + program << true;
    QTest::newRow("copyright") << "usr/share/doc/velmora/copyright" << false;
    QTest::newRow("desktop entry") << "usr/share/applications/velmora.desktop" << false;
    QTest::newRow("icon") << "usr/share/icons/hicolor/128x128/apps/velmora.png" << false;
    QTest::newRow("game log") << "usr/share/velmora/mlb1997/GL1997.TXT" << false;
    QTest::newRow("park codes") << "usr/share/velmora/mlb1997/parkcode.txt" << false;
    QTest::newRow("club names") << "usr/share/velmora/mlb1997/databank_Teams_1997.csv" << false;
    QTest::newRow("team game lines")
        << "usr/share/velmora/mlb1997/retrosplits_teams-1997.csv" << false;
    QTest::newRow("Retrosheet notice") << "usr/share/velmora/mlb1997/NOTICE_retrosheet.txt" << false;
    QTest::newRow("licences") << "usr/share/velmora/mlb1997/LICENCES.txt" << false;
}

void TestDebPackage::contents()
{
    QFETCH(QString, path);
    QFETCH(bool, executable);
    QVERIFY2(m_files.contains(path), qPrintable(m_files.join('\n')));
    const QFileInfo unpacked(QDir(m_root).filePath(path));
    QVERIFY(unpacked.isFile());
    QVERIFY(unpacked.size() > 0);
    QCOMPARE(unpacked.isExecutable(), executable);
}

void TestDebPackage::nothingOfTheBuild()
{
    for (const QString& f : std::as_const(m_files)) {
        QVERIFY2(f.startsWith("usr/"), qPrintable(f));
        QVERIFY2(!f.contains("tst_") && !f.contains("bench_"), qPrintable(f));
        // The database is made per user, never shipped.
        QVERIFY2(!f.endsWith(".mdb"), qPrintable(f));
        QVERIFY2(!f.endsWith(".dwo"), qPrintable(f));
    }
}

void TestDebPackage::noDeveloperTools()
{
    // The generator, the load test and the picture tool are for developers.
    for (const char* tool : {"velmora-gendb", "velmora-loadleague", "velmora-screenshot"})
        QVERIFY2(!m_files.contains(QStringLiteral("usr/bin/") + tool), tool);
    for (const QString& f : std::as_const(m_files))
        if (f.startsWith("usr/bin/"))
            QVERIFY2(QStringList({"velmora", "velmora-createdb", "velmora-reportrows", "velmora-sample1997",
                                  "velmora-importschedule", "velmora-publish", "velmora-backup"})
                         .contains(f.mid(8)),
                     qPrintable(f));
}

void TestDebPackage::copyrightFile()
{
    QFile f(QDir(m_root).filePath("usr/share/doc/velmora/copyright"));
    QVERIFY(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(f.readAll());
    // Debian's machine-readable form, naming every source the package brings.
    QVERIFY(text.startsWith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"));
    for (const char* name : {"Upstream-Name: Velmora", "Retrosheet", "Sean Lahman", "CC-BY-SA-3.0",
                             "ODbL-1.0", "Chadwick Baseball Bureau"})
        QVERIFY2(text.contains(QLatin1String(name)), name);
    // Every data file it names is in the package.
    for (const QString& line : text.split('\n'))
        if (line.contains("usr/share/velmora/mlb1997/") && !line.contains('('))
            QVERIFY2(m_files.contains(line.section(' ', -1).trimmed()), qPrintable(line));
}

void TestDebPackage::control()
{
    const Run info = run("dpkg-deb", {"-I", m_deb});
    QVERIFY2(info.code == 0, qPrintable(info.err));
    QCOMPARE(controlField(info.out, "Package"), QStringLiteral("velmora"));
    const Run arch = run("dpkg", {"--print-architecture"});
    QCOMPARE(controlField(info.out, "Architecture"), arch.out.trimmed());
    const QString depends = controlField(info.out, "Depends");
    // The linked libraries, and the engine's driver that none of them brings.
    for (const char* package : {"libqt6widgets6", "libqt6sql6", "libqt6printsupport6",
                                "libqt6sql6-sqlite"})
        QVERIFY2(depends.contains(QRegularExpression(QStringLiteral("(^|, )%1( |,|$)")
                                                         .arg(QLatin1String(package)))),
                 qPrintable(package + QStringLiteral(" not in: ") + depends));
    // Nothing of Qt's test library: no program of the package links it.
    QVERIFY2(!depends.contains(QLatin1String("libqt6test")), qPrintable(depends));
    const QString description = controlField(info.out, "Description");
    QVERIFY(!description.isEmpty());
    QVERIFY2(!info.out.contains(';'), qPrintable(info.out));  // no list of CMake's in the text
    QVERIFY(!controlField(info.out, "Maintainer").isEmpty());
}

void TestDebPackage::strippedPrograms()
{
    // The symbols stay in the build: the installed programs carry none.
    for (const char* program : {"velmora", "velmora-sample1997"}) {
        const Run symbols = run("nm", {QDir(m_root).filePath(QStringLiteral("usr/bin/") + program)});
        if (symbols.code < 0)
            QSKIP("nm (binutils) is not installed");
        QVERIFY2(symbols.err.contains("no symbols"), qPrintable(program + symbols.err.left(200)));
    }
}

void TestDebPackage::desktopEntry()
{
    QSettings entry(QDir(m_root).filePath("usr/share/applications/velmora.desktop"),
                    QSettings::IniFormat);
    entry.beginGroup("Desktop Entry");
    QCOMPARE(entry.value("Type").toString(), QStringLiteral("Application"));
    QCOMPARE(entry.value("Name").toString(), QStringLiteral("Velmora"));
    QCOMPARE(entry.value("Terminal").toString(), QStringLiteral("false"));
    // The menu starts the installed program, and shows the installed icon.
    const QString exec = entry.value("Exec").toString();
    QVERIFY(m_files.contains("usr/bin/" + exec));
    const QString icon = entry.value("Icon").toString();
    QVERIFY(m_files.contains("usr/share/icons/hicolor/128x128/apps/" + icon + ".png"));
    const QImage image(QDir(m_root).filePath("usr/share/icons/hicolor/128x128/apps/" + icon
                                             + ".png"));
    QCOMPARE(image.size(), QSize(128, 128));
    QVERIFY(!entry.value("Categories").toString().isEmpty());
}

void TestDebPackage::installedSampleToolFindsItsSeason()
{
    // Without --data the installed tool reads the season it was packaged
    // with, whatever checkout it was built from.
    const QString path = m_dir.filePath("sample.mdb");
    const Run r = run(QDir(m_root).filePath("usr/bin/velmora-sample1997"), {path});
    QVERIFY2(r.code == 0, qPrintable(r.err));
    QVERIFY2(r.out.contains(QDir(m_root).filePath("usr/share/velmora/mlb1997")), qPrintable(r.out));
    QVERIFY(r.out.contains("games 2266"));
    QVERIFY(QFileInfo(path).size() > 0);
}

VELMORA_TEST_SUITE_GUILESS(TestDebPackage)
#include "tst_debpackage.moc"
