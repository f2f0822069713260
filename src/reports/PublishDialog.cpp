/*
 * Builds the Publish Web Pages dialog, fills its league list from the league database, and runs
 * publishSite behind a modal progress dialog. The constructor lays out the widgets, reads the
 * leagues, restores the last folder from QSettings and wires signals so that refresh enables
 * Publish only with a league chosen and a non-blank folder. publish checks the folder with
 * folderTakesSite, opens the database file, then calls publishSite. The progress callback drives
 * the progress dialog and returns false to stop once Cancel is pressed. The outcome picks the
 * message, and only a finished publish stores the folder and accepts the dialog.
 */
#include "reports/PublishDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>
#include <memory>

#include "reports/SitePublisher.h"
#include "shell/FileChooser.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "shell/TimeZoneChoice.h"
#include "store/Database.h"
#include "store/PublicRecords.h"

namespace velmora::reports {

namespace {
// Settings key under which the absolute, native-separator folder of the last finished publish is
// stored and read back into the folder field at construction.
const QString kFolderKey = QStringLiteral("publish/folder");
}  // namespace

PublishDialog::PublishDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPublish"));
    setWindowTitle(QStringLiteral("Publish Web Pages"));

    auto* leagueLabel = new QLabel(QStringLiteral("League :"), this);
    leagueLabel->setObjectName(QStringLiteral("Label1"));
    m_league = new QComboBox(this);
    m_league->setObjectName(QStringLiteral("cboLeague"));
    m_league->setAccessibleName(QStringLiteral("League"));
    m_league->setMinimumContentsLength(30);
    leagueLabel->setBuddy(m_league);

    auto* folderLabel = new QLabel(QStringLiteral("Folder :"), this);
    folderLabel->setObjectName(QStringLiteral("Label2"));
    m_folder = new QLineEdit(this);
    m_folder->setObjectName(QStringLiteral("txtFolder"));
    m_folder->setAccessibleName(QStringLiteral("Folder"));
    m_folder->setMinimumWidth(360);
    folderLabel->setBuddy(m_folder);
    m_browse = new QPushButton(QStringLiteral("Browse..."), this);
    m_browse->setObjectName(QStringLiteral("cmdBrowse"));
    m_browse->setAccessibleName(QStringLiteral("Browse..."));

    auto* note = new QLabel(QStringLiteral("The pages replace the folder whole once all of them are written: "
                                           "choose a new or empty folder, or one published into before."),
                            this);
    note->setWordWrap(true);

    m_publish = new QPushButton(QStringLiteral("Publish"), this);
    m_publish->setObjectName(QStringLiteral("cmdPublish"));
    m_publish->setAccessibleName(QStringLiteral("Publish"));
    m_publish->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->setAccessibleName(QStringLiteral("Cancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(leagueLabel, 0, 0);
    grid->addWidget(m_league, 0, 1, 1, 2);
    grid->addWidget(folderLabel, 1, 0);
    grid->addWidget(m_folder, 1, 1);
    grid->addWidget(m_browse, 1, 2);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_publish);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addLayout(buttons);

    QStringList leagues;
    {
        // A list that could not be read stays empty: Publish cannot be pressed.
        const store::ReadScope reads(shell::modCommon::dbLeague());
        store::PublicRecords::leaguesWithGames(shell::modCommon::dbLeague(), leagues);
        // firstFailure covers every read inside the scope, so a failure partway through still
        // discards the leagues gathered before it.
        if (!reads.firstFailure().ok())
            leagues.clear();
    }
    m_league->addItems(leagues);
    // Only a single league is preselected; with several or none the index is -1, so Publish stays
    // disabled until the user picks one.
    m_league->setCurrentIndex(leagues.size() == 1 ? 0 : -1);
    m_folder->setText(QSettings().value(kFolderKey).toString());

    connect(m_league, &QComboBox::currentIndexChanged, this, &PublishDialog::refresh);
    connect(m_folder, &QLineEdit::textChanged, this, &PublishDialog::refresh);
    connect(m_browse, &QPushButton::clicked, this, &PublishDialog::browse);
    connect(m_publish, &QPushButton::clicked, this, &PublishDialog::publish);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Called once by hand because the combo index and folder text were set before the connections,
    // so their signals never reached refresh.
    refresh();
}

PublishDialog* PublishDialog::open(QWidget* over)
{
    auto* w = new PublishDialog(over);
    // QDialog::done deletes a dialog with this flag, so the returned pointer is valid only while
    // the dialog is open.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowModality(Qt::ApplicationModal);
    // finished is emitted for accept, reject and closing alike, so the form behind is restored
    // however the dialog ends.
    connect(w, &QDialog::finished, w, [] { shell::modCommon::returnToCurrentForm(); });
    w->show();
    w->activateWindow();
    return w;
}

bool PublishDialog::choose(const QString& league)
{
    // Exact match only: a name not in the list (a league without games, or a failed read) leaves
    // the selection unchanged and returns false.
    const int index = m_league->findText(league, Qt::MatchExactly);
    if (index < 0)
        return false;
    m_league->setCurrentIndex(index);
    return true;
}

void PublishDialog::setFolder(const QString& folder)
{
    m_folder->setText(folder);
}

void PublishDialog::refresh()
{
    // Trimmed, so a folder of blanks counts as empty, the same way publish and browse trim it.
    m_publish->setEnabled(m_league->currentIndex() >= 0 && !m_folder->text().trimmed().isEmpty());
}

void PublishDialog::browse()
{
    // Starts the chooser at the typed folder, or at the home folder when the field is blank.
    const QString start = m_folder->text().trimmed().isEmpty() ? QDir::homePath() : m_folder->text().trimmed();
    const QString chosen = shell::chooseFolder(this, QStringLiteral("Publish Web Pages"), start);
    // An empty result means the chooser was cancelled, so the field keeps its text.
    if (!chosen.isEmpty())
        m_folder->setText(QDir::toNativeSeparators(chosen));
}

void PublishDialog::publish()
{
    const QString league = m_league->currentText();
    // The publisher gets '/' separators; the messages convert back with toNativeSeparators.
    const QString folder = QDir::fromNativeSeparators(m_folder->text().trimmed());
    // Repeats refresh's rule in case publish is reached with nothing chosen.
    if (league.isEmpty() || folder.isEmpty())
        return;
    QString why;
    // folderTakesSite fills why with the reason the folder cannot take the pages; nothing is
    // written then.
    if (!folderTakesSite(folder, &why)) {
        shell::showMessage(why, shell::MessageIcon::Stop);
        return;
    }
    const store::StoreResult opened = shell::modCommon::OpenDatabaseFile();
    if (!opened.ok()) {
        shell::showMessage(QStringLiteral("The data base %1 cannot be opened:\n%2")
                               .arg(shell::modCommon::databaseShown(), opened.message),
                           shell::MessageIcon::Stop);
        return;
    }

    // The range stays 0..1 until the first callback sets the real total. With autoClose and
    // autoReset off, reaching the maximum does not hide or reset the dialog mid-run, and a minimum
    // duration of 0 shows it at once.
    auto progress = std::make_unique<QProgressDialog>(
        QStringLiteral("Publishing the web pages of the %1 ...").arg(league), QStringLiteral("Cancel"), 0, 1, this);
    progress->setObjectName(QStringLiteral("publishProgress"));
    progress->setWindowTitle(QStringLiteral("Publish Web Pages"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setMinimumDuration(0);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->show();

    PublishOptions options;
    // A date set with setToday fixes the as-of date; an invalid, unset date falls back to the
    // current date.
    options.today = m_today.isValid() ? m_today : QDate::currentDate();
    options.zone = shell::calendarTimeZone();
    const PublishOutcome outcome =
        publishSite(shell::modCommon::dbLeague(), league, folder, options, [&progress](int done, int total) {
            progress->setMaximum(total);
            progress->setValue(done);
            // Returning false asks publishSite to stop, which reports the run as cancelled.
            return !progress->wasCanceled();
        });
    // Destroyed before the message boxes so the progress dialog does not stay above them.
    progress.reset();

    const QString shown = QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath());
    switch (outcome.kind) {
    case PublishOutcome::Kind::Published:
        // Only a finished publish stores the folder and closes the dialog; cancelled and failed
        // runs keep it open for another try.
        QSettings().setValue(kFolderKey, shown);
        shell::showMessage(QStringLiteral("The web pages of the %1 are in %2.").arg(league, shown),
                           shell::MessageIcon::Information);
        accept();
        break;
    case PublishOutcome::Kind::Cancelled:
        shell::showMessage(QStringLiteral("Publishing was cancelled: %1 is as it was.").arg(shown),
                           shell::MessageIcon::Information);
        break;
    case PublishOutcome::Kind::Failed:
        shell::showMessage(QStringLiteral("The web pages could not be published:\n%1\n\n%2 is as it was.")
                               .arg(outcome.message, shown),
                           shell::MessageIcon::Stop);
        break;
    }
}

}  // namespace velmora::reports
