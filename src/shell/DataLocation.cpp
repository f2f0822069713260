/*
 * Keeps track of where the league data is opened from and carries out the user's choices of it.
 * Settings under the database/ keys hold three things: the remembered location, the recent-file
 * list and whether the sample was offered. rememberLocation, rememberRecentFile and afterStartup
 * write them, while rememberedLocation, recentFiles and chooseDataLocation read them. The File
 * menu actions and afterStartup end by handing a path to modCommon::switchDataLocation, and they
 * return before that call on cancel or failure. Two function-local hooks, the sample maker and the
 * password asker, start empty and are filled through their setters. While they are empty,
 * afterStartup offers no sample and askPassword falls back to a password input box.
 */
#include "shell/DataLocation.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "shell/FileChooser.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "store/Dialect.h"
#include "store/LeagueTable.h"
#include "store/Schema.h"

namespace velmora::shell {

namespace {

// The location is stored as text, the recent paths as a string list, and the third key as a bool
// that is set once the sample question has been put.
const QString kLocationKey = QStringLiteral("database/location");
const QString kRecentKey = QStringLiteral("database/recent");
const QString kSampleOfferedKey = QStringLiteral("database/sampleOffered");
// Shared by Open and New, and by the Browse button of the Data Base dialog; the first filter is
// the one offered first, the second shows every file.
const QString kFileFilter = QStringLiteral("Velmora data bases (*.mdb);;All files (*)");

// Holds an empty std::function until setSampleMaker fills it; as a function-local static it exists
// on first use, whichever function touches it first.
SampleMaker& sampleMaker()
{
    static SampleMaker m;
    return m;
}

// Empty until setPasswordAsker fills it; askPassword tests it on every call, so it can be set or
// cleared at any time.
PasswordAsker& asker()
{
    static PasswordAsker a;
    return a;
}

}  // namespace

QString rememberedLocation()
{
    // A key that was never set, or was removed by rememberLocation(""), reads as an empty string,
    // which stands for the file beside the program.
    return QSettings().value(kLocationKey).toString();
}

// An empty location removes the key instead of storing empty text, so the default file leaves no
// entry in the settings.
void rememberLocation(const QString& location)
{
    QSettings settings;
    if (location.isEmpty()) {
        settings.remove(kLocationKey);
        return;
    }
    // Never a password: text() leaves it out.
    settings.setValue(kLocationKey, store::Location::parse(location).text());
}

// A location that does not parse as a server is named by its last path component. For example,
// .../League.mdb gives "Velmora - League.mdb". An empty location has no file name and so gives the
// bare "Velmora". A server location uses Location::display() instead.
QString windowCaption(const QString& location)
{
    const store::Location at = store::Location::parse(location);
    if (!at.isServer()) {
        const QString name = QFileInfo(location).fileName();
        return name.isEmpty() ? QStringLiteral("Velmora") : QStringLiteral("Velmora - %1").arg(name);
    }
    return QStringLiteral("Velmora - %1").arg(at.display());
}

QStringList recentFiles()
{
    // Returns at most kRecentFiles (5) entries, even if the stored list is longer; a missing key
    // gives an empty list.
    return QSettings().value(kRecentKey).toStringList().mid(0, kRecentFiles);
}

// Worked example with a..e remembered: remembering c gives c,a,b,d,e, so a file is never listed
// twice. Remembering a new file f gives f,a,b,c,d, and e falls off the end.
void rememberRecentFile(const QString& path)
{
    // Empty paths and server URLs return before the settings are touched, so the list holds files
    // only.
    if (path.isEmpty() || store::Location::isServerUrl(path))
        return;
    // Stored absolute, so the same file reached through a relative path matches its earlier entry
    // in removeAll.
    const QString file = QFileInfo(path).absoluteFilePath();
    QStringList files = recentFiles();
    files.removeAll(file);
    files.prepend(file);
    QSettings().setValue(kRecentKey, files.mid(0, kRecentFiles));
}

// Cancelling the file dialog gives an empty path, and the data in use stays open.
void openDataBaseFile(QWidget* parent)
{
    const QString path = chooseFileToOpen(parent, QStringLiteral("Open Data Base"), kFileFilter);
    if (!path.isEmpty())
        modCommon::switchDataLocation(path);
}

void newDataBaseFile(QWidget* parent)
{
    // The save dialog starts in the folder of the open data base file. With nothing open, or with
    // a server in use, it starts in the folder of samplePath(), the user's application data
    // folder.
    const QString folder = QFileInfo(modCommon::dbLeague().isOpen() && !modCommon::dbLeague().location().isServer()
                                         ? modCommon::dbLeague().path()
                                         : samplePath())
                               .absolutePath();
    QString path = chooseFileToSave(parent, QStringLiteral("New Data Base"),
                                    QDir(folder).filePath(QStringLiteral("League.mdb")), kFileFilter, nullptr,
                                    QStringLiteral("mdb"));
    if (path.isEmpty())
        return;
    // A name typed without an extension gets .mdb. For example, "Club" becomes "Club.mdb", and the
    // existence check below then looks at that final name.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".mdb");
    // A new data base never replaces a file: its data would be lost.
    if (QFileInfo::exists(path)) {
        showMessage(QStringLiteral("The file %1 already exists.\nA new data base needs a name of its own; "
                                   "the file was not changed.")
                        .arg(QDir::toNativeSeparators(path)),
                    MessageIcon::Stop);
        return;
    }
    // The file is made before any switch, so when creation fails the data base open before is
    // neither closed nor changed.
    if (const store::StoreResult made = store::createDatabaseFile(path); !made.ok()) {
        showMessage(QStringLiteral("The data base %1 cannot be made:\n%2\n\nThe data base open before "
                                   "stays in use.")
                        .arg(QDir::toNativeSeparators(path), made.message),
                    MessageIcon::Stop);
        return;
    }
    modCommon::switchDataLocation(path);
}

void setSampleMaker(SampleMaker maker)
{
    sampleMaker() = std::move(maker);
}

// Computed anew on each call from the writable AppDataLocation. The folder may not exist yet;
// afterStartup makes it before making the sample, and newDataBaseFile only uses it as a starting
// folder.
QString samplePath()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Sample1997.mdb"));
}

// Bails out when no data is open or the data is on a server. Otherwise it first lists the open
// file among the recent files. It offers the sample only when a sample maker is set, the question
// was never put before, and the open file's league table has no entries.
void afterStartup()
{
    store::Database& db = modCommon::dbLeague();
    if (!db.isOpen() || db.location().isServer())
        return;
    // Done before the sample checks, so the file started with is listed even when the sample is
    // then opened in its place.
    rememberRecentFile(db.path());
    if (!sampleMaker() || QSettings().value(kSampleOfferedKey).toBool()
        || !store::LeagueTable::all().entries(db).isEmpty())
        return;
    // The flag is written before the question is shown, so answering No, or a failed make, still
    // counts as asked, and the question does not come back on later starts.
    QSettings().setValue(kSampleOfferedKey, true);
    const QString sample = samplePath();
    if (showMessage(QStringLiteral("The data base %1 holds no league yet.\n\n"
                                   "Do you wish to open a sample to look around in: the 1997 "
                                   "major-league season, with its 28 clubs, 2,266 games and their "
                                   "figures? It is a data base file of its own:\n%2\n\n"
                                   "File, Open Data Base... opens your own file again.")
                        .arg(QDir::toNativeSeparators(db.path()), QDir::toNativeSeparators(sample)),
                    MessageIcon::Question, MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return;
    // An existing sample file is reused as it stands. Only a missing one is made, after its folder
    // has been created.
    if (!QFileInfo::exists(sample)) {
        QDir().mkpath(QFileInfo(sample).absolutePath());
        // The wait cursor is pushed just before the maker runs and popped right after it, on
        // success and failure alike, so no message box appears under it.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const store::StoreResult made = sampleMaker()(sample);
        QApplication::restoreOverrideCursor();
        if (!made.ok()) {
            showMessage(QStringLiteral("The sample season cannot be made:\n%1\n\nThe data base %2 stays "
                                       "in use.")
                            .arg(made.message, QDir::toNativeSeparators(db.path())),
                        MessageIcon::Stop);
            return;
        }
    }
    // Reached with a sample that was just made or was already there. Switching opens it in place
    // of the user's file, which stays as it was on disk.
    modCommon::switchDataLocation(sample);
}

void setPasswordAsker(PasswordAsker a)
{
    asker() = std::move(a);
}

// A hook set with setPasswordAsker answers instead of the box, so callers such as tests can supply
// or refuse a password. In the box, Cancel gives nullopt, while OK with an empty field gives an
// empty string, which is a different answer.
std::optional<QString> askPassword(const QString& prompt)
{
    if (asker())
        return asker()(prompt);
    bool ok = false;
    const QString answer = QInputDialog::getText(nullptr, QStringLiteral("Velmora"), prompt,
                                                 QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

// Case-insensitive substring match of the failure text against either phrase; any other message,
// an empty one included, gives false.
bool needsPassword(const store::StoreResult& failure)
{
    const QString& m = failure.message;
    return m.contains(QLatin1String("no password supplied"), Qt::CaseInsensitive)
           || m.contains(QLatin1String("password authentication failed"), Qt::CaseInsensitive);
}

std::optional<QString> chooseDataLocation(QWidget* parent, const QString& current)
{
    // The dialog lives on the stack, and its widgets are children of it that go with it when the
    // function returns. The three radio buttons share that parent, so Qt's auto-exclusive radio
    // buttons keep exactly one of them checked.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmDataBase"));
    dialog.setWindowTitle(QStringLiteral("Data Base"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* file = new QRadioButton(QStringLiteral("The file beside the program"), &dialog);
    file->setObjectName(QStringLiteral("optFile"));
    file->setAccessibleName(file->text());
    auto* other = new QRadioButton(QStringLiteral("Another data base file:"), &dialog);
    other->setObjectName(QStringLiteral("optOtherFile"));
    other->setAccessibleName(other->text());
    // The recent files to choose from, or a path typed or picked.
    auto* path = new QComboBox(&dialog);
    path->setObjectName(QStringLiteral("cboFile"));
    path->setAccessibleName(other->text());
    path->setEditable(true);
    // NoInsert keeps a typed path out of the drop-down items; the result is read from
    // currentText() instead.
    path->setInsertPolicy(QComboBox::NoInsert);
    for (const QString& f : recentFiles())
        path->addItem(QDir::toNativeSeparators(f));
    auto* browse = new QPushButton(QStringLiteral("Browse..."), &dialog);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    browse->setAccessibleName(QStringLiteral("Browse..."));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(path, 1);
    fileRow->addWidget(browse);
    auto* server = new QRadioButton(QStringLiteral("A league data base on a server:"), &dialog);
    server->setObjectName(QStringLiteral("optServer"));
    server->setAccessibleName(server->text());
    auto* url = new QLineEdit(&dialog);
    url->setObjectName(QStringLiteral("txtServer"));
    url->setAccessibleName(QStringLiteral("A league data base on a server:"));
    url->setPlaceholderText(QStringLiteral("postgresql://user@host:5432/league?sslmode=require"));
    url->setMinimumWidth(420);
    auto* hint = new QLabel(
        QStringLiteral("The password is never stored: it is asked once per start, unless the "
                       "server's password file or service file gives it."),
        &dialog);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(file);
    layout->addWidget(other);
    layout->addLayout(fileRow);
    layout->addWidget(server);
    layout->addWidget(url);
    layout->addWidget(hint);
    layout->addWidget(buttons);

    // The initial choice follows current. A server URL selects the server option. A non-empty path
    // other than the program's own file selects another file. Anything else, the empty string
    // included, selects the file beside the program.
    const bool onServer = store::Location::isServerUrl(current);
    const QString programFile = QDir::toNativeSeparators(modCommon::programDatabasePath());
    const bool anotherFile = !onServer && !current.isEmpty()
                             && QDir::toNativeSeparators(current) != programFile;
    (onServer ? server : anotherFile ? other : file)->setChecked(true);
    // The URL field is filled through Location::text(), the same form rememberLocation stores.
    url->setText(onServer ? store::Location::parse(current).text() : QString());
    url->setEnabled(onServer);
    if (anotherFile)
        path->setCurrentText(QDir::toNativeSeparators(current));
    path->setEnabled(anotherFile);
    browse->setEnabled(anotherFile);
    // Each option enables only its own inputs. toggled fires both on the button turned on and on
    // the one turned off, so the inputs follow every switch.
    QObject::connect(server, &QRadioButton::toggled, url, &QLineEdit::setEnabled);
    QObject::connect(other, &QRadioButton::toggled, path, &QComboBox::setEnabled);
    QObject::connect(other, &QRadioButton::toggled, browse, &QPushButton::setEnabled);
    // The lambda captures locals by reference; it can only run while exec() below is running,
    // inside this function.
    QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
        const QString picked = chooseFileToOpen(&dialog, QStringLiteral("Open Data Base"), kFileFilter);
        if (!picked.isEmpty())
            path->setCurrentText(QDir::toNativeSeparators(picked));
    });
    // The file beside the program is always acceptable. Another file needs non-blank text, and a
    // server needs text that Location::isServerUrl accepts.
    auto acceptable = [&] {
        return file->isChecked() || (other->isChecked() && !path->currentText().trimmed().isEmpty())
               || (server->isChecked() && store::Location::isServerUrl(url->text()));
    };
    auto refresh = [&] { buttons->button(QDialogButtonBox::Ok)->setEnabled(acceptable()); };
    // The file option needs no handler of its own: checking it unchecks another option, whose
    // toggled(false) runs refresh.
    QObject::connect(server, &QRadioButton::toggled, &dialog, refresh);
    QObject::connect(other, &QRadioButton::toggled, &dialog, refresh);
    QObject::connect(url, &QLineEdit::textChanged, &dialog, refresh);
    QObject::connect(path, &QComboBox::currentTextChanged, &dialog, refresh);
    // Runs once so that OK starts enabled or disabled to match the initial choice.
    refresh();
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The results are nullopt on Cancel, empty text for the file beside the program, a path with /
    // separators for another file, and the trimmed URL for a server.
    if (file->isChecked())
        return QString();
    if (other->isChecked())
        return QDir::fromNativeSeparators(path->currentText().trimmed());
    return url->text().trimmed();
}

}  // namespace velmora::shell
