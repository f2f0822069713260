#include "shell/DataEntryScreen.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/HelpWindow.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "shell/NavigationBar.h"
#include "shell/NotesBox.h"
#include "shell/Navigation.h"
#include "shell/Options.h"
#include "shell/Telephone.h"

namespace velmora::shell {

namespace {

struct ReportEntry {
    const char* name;
    const char* caption;
    const char* form;
};

QString indexed(const char* group, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(i);
}

const char* const kStatCaptions[] = {"Team Season by Player", "Team Season by Game",
                                     "Player Season by Game", "Game by Player", "League Leaders"};

}  // namespace

DataEntryScreen::DataEntryScreen(int index, const QString& formName, const QString& heading,
                                 const QString& listName, const QString& helpForm, QWidget* parent)
    : QMainWindow(parent), m_index(index), m_helpForm(helpForm)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Velmora"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    auto* central = new QWidget(this);
    // On the screen's own area only: a style sheet reaches every window made
    // over the screen (report windows, the print dialog), whose light
    // backgrounds would then carry white text.
    central->setStyleSheet(QStringLiteral(
        "QLabel { color: white; }"
        "QLabel#lblHeading { color: rgb(255, 255, 0); }"
        "QLabel:disabled { color: rgb(128, 128, 128); }"));
    auto* outer = new QHBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    m_nav = new NavigationBar(central);
    outer->addWidget(m_nav);
    connect(m_nav, &NavigationBar::entryClicked, this, &DataEntryScreen::navigateTo);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(16, 8, 16, 8);
    outer->addLayout(right, 1);

    auto* headingLabel = new QLabel(heading, central);
    headingLabel->setObjectName(QStringLiteral("lblHeading"));
    QFont hf = headingLabel->font();
    hf.setPointSize(16);
    hf.setBold(true);
    headingLabel->setFont(hf);
    right->addWidget(headingLabel);

    m_selectionArea = new QVBoxLayout;
    right->addLayout(m_selectionArea);

    m_list = new QListWidget(central);
    m_list->setObjectName(listName);
    m_list->setAccessibleName(QStringLiteral("Records"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMaximumHeight(150);
    m_list->installEventFilter(this);
    right->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, &DataEntryScreen::onListPick);

    auto* buttons = new QHBoxLayout;
    const char* const captions[] = {"Add", "Update", "Delete", "Clear"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), central);
        b->setObjectName(indexed("cmdACTION", i));
        b->setAccessibleName(QString::fromLatin1(captions[i]));
        b->setEnabled(false);
        // Buttons that write show one pointer, the one that destroys another.
        b->setCursor(i == 2 ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
        buttons->addWidget(b);
        m_buttons[i] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { onActionClicked(i); });
    }
    buttons->addStretch(1);
    right->addLayout(buttons);

    m_fieldsPanel = new QWidget(central);
    m_fields = new QGridLayout(m_fieldsPanel);
    m_fields->setContentsMargins(0, 8, 0, 0);
    right->addWidget(m_fieldsPanel);
    right->addStretch(1);

    setCentralWidget(central);
    buildMenus(helpForm);
}

DataEntryScreen::~DataEntryScreen()
{
    if (modCommon::CurrentForm == this)
        modCommon::CurrentForm = nullptr;
    if (modCommon::PreviousForm == this)
        modCommon::PreviousForm = nullptr;
}

void DataEntryScreen::buildMenus(const QString& helpForm)
{
    QMenuBar* bar = menuBar();

    // Options
    QMenu* options = bar->addMenu(QStringLiteral("Options"));
    options->setObjectName(QStringLiteral("mnuOptions"));
    QMenu* fonts = options->addMenu(QStringLiteral("Fonts"));
    fonts->setObjectName(QStringLiteral("mnuFontsx"));
    fonts->menuAction()->setObjectName(QStringLiteral("mnuFontsx"));
    for (int i = 0; i < 3; ++i) {
        QAction* a = fonts->addAction(fontChoiceName(i));
        a->setObjectName(indexed("mnuFonts", i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [i] { ApplyFontChoice(i); });
    }
    options->addSeparator();
    QMenu* colors = options->addMenu(QStringLiteral("Colors"));
    colors->setObjectName(QStringLiteral("mnuColorsx"));
    colors->menuAction()->setObjectName(QStringLiteral("mnuColorsx"));
    const char* const colorNames[] = {"Black", "Blue", "Green", "Red"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = colors->addAction(QString::fromLatin1(colorNames[i]));
        a->setObjectName(indexed("mnuColors", i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [i] { ApplyColorChoice(i); });
    }

    // Reports
    QMenu* reports = bar->addMenu(QStringLiteral("Reports"));
    reports->setObjectName(QStringLiteral("mnuReports"));
    auto open = [](const QString& form) { return [form] { modCommon::openReport(form); }; };
    auto submenu = [&](const char* name, const char* caption) {
        QMenu* m = reports->addMenu(QString::fromLatin1(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto entry = [&](QMenu* m, const QString& name, const char* caption, const char* form) {
        QAction* a = m->addAction(QString::fromLatin1(caption));
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, open(QString::fromLatin1(form)));
    };

    QAction* leagues = reports->addAction(QStringLiteral("Leagues"));
    leagues->setObjectName(QStringLiteral("mnuLeaguesx"));
    connect(leagues, &QAction::triggered, this, open(QStringLiteral("frmRptLeagues")));
    m_reportMenus[kMenuLeagues] = leagues;

    QMenu* teams = submenu("mnuTeamsx", "Teams");
    entry(teams, indexed("mnuTeamStuff", 0), "Summary Report", "frmRptTeamsSum");
    entry(teams, indexed("mnuTeamStuff", 1), "Detail Report", "frmRptTeams");
    m_reportMenus[kMenuTeams] = teams->menuAction();

    QMenu* fields = submenu("mnuFieldsx", "Fields");
    entry(fields, indexed("mnuFieldStuff", 0), "Summary Report", "frmRptFieldsSum");
    entry(fields, indexed("mnuFieldStuff", 1), "Detail Report", "frmRptFields");
    m_reportMenus[kMenuFields] = fields->menuAction();

    QMenu* players = submenu("mnuPlayersx", "Players");
    entry(players, indexed("mnuPlayersLeague", 0), "by League (Summary Report)", "frmRptRosterLeagueSum");
    entry(players, indexed("mnuPlayersLeague", 1), "by League (Detail Report)", "frmRptRosterLeague");
    players->addSeparator();
    entry(players, indexed("mnuPlayersTeam", 0), "by Team (Summary Report)", "frmRptRosterTeamSum");
    entry(players, indexed("mnuPlayersTeam", 1), "by Team (Detail Report)", "frmRptRosterTeam");
    m_reportMenus[kMenuPlayers] = players->menuAction();

    reports->addSeparator();
    QMenu* schedules = submenu("mnuSchedulesx", "Schedules");
    entry(schedules, indexed("mnuSchedule", 0), "League", "frmRptScheduleLeague");
    entry(schedules, indexed("mnuSchedule", 1), "Team", "frmRptScheduleTeam");
    entry(schedules, indexed("mnuSchedule", 2), "League Standings", "frmRptStandingsLeague");
    entry(schedules, indexed("mnuSchedule", 3), "Team Record", "frmRptTeamRecord");
    m_reportMenus[kMenuSchedules] = schedules->menuAction();

    struct StatMenu {
        const char* name;
        const char* caption;
        const char* entries;
        int menuIndex;
        const char* forms[5];
    };
    const StatMenu stats[] = {
        {"mnuBattingx", "Batting", "mnuBatting", kMenuBatting,
         {"frmRptBatTeamSeasonPlayer", "frmRptBatTeamSeasonGame", "frmRptBatPlayerSeasonByGame",
          "frmRptBatGameByPlayer", "frmRptBatLeaders"}},
        {"mnuPitchingx", "Pitching", "mnuPitching", kMenuPitching,
         {"frmRptPitTeamSeasonPlayer", "frmRptPitTeamSeasonGame", "frmRptPitPlayerSeasonByGame",
          "frmRptPitGameByPlayer", "frmRptPitLeaders"}},
        {"mnuFieldingx", "Fielding", "mnuFielding", kMenuFielding,
         {"frmRptFieldingTeamSeasonPlayer", "frmRptFieldingTeamSeasonGame",
          "frmRptFieldingPlayerSeasonByGame", "frmRptFieldingGameByPlayer",
          "frmRptFieldingLeaders"}},
    };
    for (const StatMenu& s : stats) {
        reports->addSeparator();
        QMenu* m = submenu(s.name, s.caption);
        for (int i = 0; i < 5; ++i)
            entry(m, indexed(s.entries, i), kStatCaptions[i], s.forms[i]);
        m_reportMenus[s.menuIndex] = m->menuAction();
    }

    // Help
    QMenu* help = bar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    auto helpEntry = [&](const char* name, const char* caption, const QString& form) {
        QAction* a = help->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [form] { openHelpWindow(form); });
    };
    helpEntry("mnuHelpBFSx", "Before You Start", QStringLiteral("frmHelpStart"));
    help->addSeparator();
    helpEntry("mnuHelpRamble", "The Ramble", QStringLiteral("frmHelpRamble"));
    helpEntry("mnuHelpOverviewx", "Overview", QStringLiteral("frmHelpOverview"));
    helpEntry("mnuHelpSelectionBoxx", "Selection Box", QStringLiteral("frmHelpSelectionBox"));
    helpEntry("mnuHelpControlBoxx", "Control Box", QStringLiteral("frmHelpControlBox"));
    help->addSeparator();
    helpEntry("mnuHelpThisScreenx", "This Screen", helpForm);
    help->addSeparator();
    helpEntry("mnuHelpOptionsx", "Options", QStringLiteral("frmHelpOptions"));
    helpEntry("mnuHelpReportsx", "Reports", QStringLiteral("frmHelpReports"));
}

QAction* DataEntryScreen::reportMenu(int reportMenuIndex) const
{
    return reportMenuIndex >= 0 && reportMenuIndex < kReportMenuCount
               ? m_reportMenus[reportMenuIndex]
               : nullptr;
}

void DataEntryScreen::activate()
{
    if (activationGuard())
        return;
    SizesLoaded = false;
    RecordChanged = false;
    SavePromptFailed = false;
    modCommon::rsRecord.close();
    modCommon::rsWork.close();
    ApplyFontChoice(modCommon::FontChoice);
    ApplyColorChoice(modCommon::ColorChoice);
    startFresh();
}

void DataEntryScreen::navigateTo(int index)
{
    if (index < 0 || index >= kScreenCount || !m_nav->isEntryEnabled(index))
        return;
    if (!modCommon::hasScreen(index)) {
        showMessage(QStringLiteral("The %1 screen is not part of this version of Velmora.")
                        .arg(NavigationBar::caption(index)),
                    MessageIcon::Information);
        return;
    }
    if (offersSave()) {
        // A click on the bar is a new action of the user's: a save refused
        // on an earlier click is offered again.
        SavePromptFailed = false;
        OfferSave();
        if (RecordChanged && isOn(Action::Clear))
            return;  // the save was refused: stay with the user's input
    }
    m_buttons[int(Action::Clear)]->setEnabled(false);
    emit navigationRequested(index);
    modCommon::GoToScreen(index);
}

void DataEntryScreen::OfferSave()
{
    if (!RecordChanged || SavePromptFailed)
        return;
    const auto answer = showMessage(QStringLiteral("Do you wish to update the current record ?"),
                                    MessageIcon::Question, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) {
        RecordChanged = false;
        return;
    }
    if (isOn(Action::Update) && isOn(Action::Clear))
        clickAction(Action::Update);
    if (isOn(Action::Add) && isOn(Action::Clear))
        clickAction(Action::Add);
    if (isOn(Action::Clear))
        SavePromptFailed = true;
    clearListSelection();
}

void DataEntryScreen::onListPick(QListWidgetItem* item)
{
    if (modCommon::ClearingList) {
        modCommon::ClearingList = false;
        return;
    }
    if (!item)
        return;
    const QString text = item->text();
    if (RecordChanged)
        OfferSave();
    SavePromptFailed = false;
    if (RecordChanged && isOn(Action::Clear)) {
        clearListSelection();
        return;
    }
    loadRecord(text);
    // Show the loaded record as the list's selection (the list may have been
    // refilled by a save made through the question).
    const auto found = m_list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) {
        const QSignalBlocker block(m_list);
        m_list->setCurrentItem(found.first());
    }
}

void DataEntryScreen::onActionClicked(int i)
{
    switch (Action(i)) {
    case Action::Add:
    case Action::Update:
        SaveRecord(Action(i));
        if (!isOn(Action::Clear))
            fillList();
        afterAction();
        break;
    case Action::Delete:
        if (!confirmDelete(deletePrompt()))
            return;
        SaveRecord(Action::Delete);
        // A refused deletion keeps the record on the screen, as it was.
        if (!isOn(Action::Clear))
            fillList();
        afterAction();
        break;
    case Action::Clear:
        clearClicked();
        break;
    }
}

void DataEntryScreen::clearClicked()
{
    modCommon::ClearingList = true;
    ClearEntry();
    clearListSelection();
    fillList();
    modCommon::ClearingList = false;
    afterAction();
}

void DataEntryScreen::clickAction(Action a)
{
    if (m_buttons[int(a)]->isEnabled())
        onActionClicked(int(a));
}

QComboBox* DataEntryScreen::selectionList(const QString& name, const QString& caption)
{
    if (!m_selectionRow) {
        m_selectionRow = new QHBoxLayout;
        m_selectionRow->addStretch(1);
        m_selectionArea->addLayout(m_selectionRow);
    } else {
        m_selectionRow->insertSpacing(m_selectionRow->count() - 1, 24);
    }
    auto* list = comboBox(name);
    list->setMinimumWidth(220);
    auto* l = label(caption, list);
    m_selectionRow->insertWidget(m_selectionRow->count() - 1, l);
    m_selectionRow->insertWidget(m_selectionRow->count() - 1, list);
    if (name == QLatin1String("cboLeagues"))
        m_leagueList = list;
    return list;
}

bool DataEntryScreen::leagueIsChosen() const
{
    return m_leagueList && !m_leagueList->currentText().trimmed().isEmpty();
}

bool DataEntryScreen::activationGuard() const
{
    return leagueIsChosen();
}

void DataEntryScreen::setBoundFieldsEnabled(bool on)
{
    for (const Binding& b : m_bindings) {
        b.control->setEnabled(on);
        if (b.prefix) {
            b.prefix->setEnabled(on);
            b.extension->setEnabled(on);
        }
    }
}

QLabel* DataEntryScreen::label(const QString& caption, QWidget* buddy)
{
    auto* l = new QLabel(caption, m_fieldsPanel);
    if (buddy) {
        l->setBuddy(buddy);
        if (buddy->accessibleName().isEmpty())
            buddy->setAccessibleName(caption.trimmed());
    }
    return l;
}

QLineEdit* DataEntryScreen::lineEdit(const QString& name)
{
    auto* w = new QLineEdit(m_fieldsPanel);
    w->setObjectName(name);
    trackEdits(w);
    return w;
}

QComboBox* DataEntryScreen::comboBox(const QString& name, bool editable)
{
    auto* w = new QComboBox(m_fieldsPanel);
    w->setObjectName(name);
    w->setEditable(editable);
    if (editable)
        w->setInsertPolicy(QComboBox::NoInsert);
    w->setMaxVisibleItems(15);
    // Turning the mouse wheel over a list is no choice of the user's: it
    // would change the league or a value without a word.
    w->installEventFilter(this);
    return w;
}

QPlainTextEdit* DataEntryScreen::notesBox(const QString& name)
{
    auto* w = new NotesBox(m_fieldsPanel);
    w->setObjectName(name);
    w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    w->setMaximumHeight(90);
    trackEdits(w);
    notesKeys(w);
    return w;
}

void DataEntryScreen::addTelephoneRow(int row, QLineEdit* areaCode, QLineEdit* prefix,
                                      QLineEdit* extension)
{
    areaCode->setAccessibleName(QStringLiteral("Telephone area code"));
    prefix->setAccessibleName(QStringLiteral("Telephone prefix"));
    extension->setAccessibleName(QStringLiteral("Telephone extension"));
    areaCode->setMaximumWidth(50);
    prefix->setMaximumWidth(50);
    extension->setMaximumWidth(60);
    auto* phone = new QHBoxLayout;
    phone->addWidget(areaCode);
    phone->addWidget(prefix);
    phone->addWidget(extension);
    phone->addStretch(1);
    m_fields->addWidget(label(QStringLiteral("Telephone"), areaCode), row, 0);
    m_fields->addLayout(phone, row, 1);
}

void DataEntryScreen::trackEdits(QLineEdit* w)
{
    connect(w, &QLineEdit::textEdited, this, [this] {
        if (!m_programmatic)
            markEdit();
    });
}

void DataEntryScreen::trackEdits(QPlainTextEdit* w)
{
    connect(w, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_programmatic)
            markEdit();
    });
}

void DataEntryScreen::trackEdits(QComboBox* w)
{
    connect(w, &QComboBox::activated, this, [this] {
        if (!m_programmatic)
            markEdit();
    });
}

KeyRule* DataEntryScreen::plainBox(QWidget* w, QWidget* next)
{
    return KeyRule::attach(w, KeyRule::Kind::Plain, next);
}

KeyRule* DataEntryScreen::nameBox(QWidget* w, QWidget* next)
{
    return KeyRule::attach(w, KeyRule::Kind::Name, next);
}

KeyRule* DataEntryScreen::digitBox(QLineEdit* w, int length, QWidget* next)
{
    return KeyRule::attach(w, KeyRule::Kind::Digit, next, length);
}

KeyRule* DataEntryScreen::notesKeys(QPlainTextEdit* w)
{
    return KeyRule::attach(w, KeyRule::Kind::Notes, nullptr);
}

void DataEntryScreen::markEdit()
{
    if (!isOn(Action::Update))
        m_buttons[int(Action::Add)]->setEnabled(true);
    m_buttons[int(Action::Clear)]->setEnabled(true);
    RecordChanged = true;
    SavePromptFailed = false;
}

void DataEntryScreen::setButtons(bool add, bool update, bool del, bool clear)
{
    m_buttons[0]->setEnabled(add);
    m_buttons[1]->setEnabled(update);
    m_buttons[2]->setEnabled(del);
    m_buttons[3]->setEnabled(clear);
}

bool DataEntryScreen::isOn(Action a) const
{
    return m_buttons[int(a)]->isEnabled();
}

void DataEntryScreen::setText(QLineEdit* w, const QString& text)
{
    const bool was = m_programmatic;
    m_programmatic = true;
    w->setText(text);
    m_programmatic = was;
}

void DataEntryScreen::setText(QPlainTextEdit* w, const QString& text)
{
    const bool was = m_programmatic;
    m_programmatic = true;
    w->setPlainText(text);
    m_programmatic = was;
}

void DataEntryScreen::setComboText(QComboBox* w, const QString& text)
{
    const bool was = m_programmatic;
    m_programmatic = true;
    const int i = w->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (w->isEditable()) {
        w->setCurrentIndex(i);
        w->setEditText(text);
    } else {
        w->setCurrentIndex(i);
    }
    m_programmatic = was;
}

void DataEntryScreen::fillStates(QComboBox* w)
{
    fillCombo(w, QStringLiteral("SELECT State FROM tbStates ORDER BY State"), QStringLiteral("State"));
}

void DataEntryScreen::fillCombo(QComboBox* w, const QString& sql, const QString& column,
                                const QVariantList& binds)
{
    const bool was = m_programmatic;
    m_programmatic = true;
    w->clear();
    modCommon::rsWork = store::RecordSet::snapshot(modCommon::dbLeague(), sql, binds);
    for (auto& rs = modCommon::rsWork; !rs.eof(); rs.moveNext())
        w->addItem(rs.text(column));
    modCommon::rsWork.close();
    w->setCurrentIndex(-1);
    if (w->isEditable())
        w->setEditText(QString());
    m_programmatic = was;
}

void DataEntryScreen::fillRecordList(const QString& sql, const QString& column, const QVariantList& binds)
{
    m_list->clear();
    modCommon::rsWork = store::RecordSet::snapshot(modCommon::dbLeague(), sql, binds);
    for (auto& rs = modCommon::rsWork; !rs.eof(); rs.moveNext())
        m_list->addItem(rs.text(column));
    modCommon::rsWork.close();
}

void DataEntryScreen::clearListSelection()
{
    const QSignalBlocker block(m_list);
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
}

void DataEntryScreen::setMaxLength(QLineEdit* w, const QString& table, const QString& column)
{
    const int size = modCommon::dbLeague().columnSize(table, column);
    if (size > 0)
        w->setMaxLength(size);
}

void DataEntryScreen::bindColumn(QWidget* control, const QString& column)
{
    m_bindings.append({control, column});
}

void DataEntryScreen::bindTelephone(QLineEdit* areaCode, QLineEdit* prefix, QLineEdit* extension,
                                    const QString& column)
{
    m_bindings.append({areaCode, column, prefix, extension});
}

QString DataEntryScreen::textOf(const QWidget* control)
{
    if (auto* e = qobject_cast<const QLineEdit*>(control))
        return e->text();
    if (auto* n = qobject_cast<const QPlainTextEdit*>(control))
        return n->toPlainText();
    if (auto* c = qobject_cast<const QComboBox*>(control))
        return c->currentText();
    return {};
}

void DataEntryScreen::loadBoundColumns(const store::RecordSet& rs)
{
    for (const Binding& b : m_bindings) {
        const QString value = rs.text(b.column);
        if (b.prefix) {
            const TelephoneParts phone = splitTelephone(value);
            setText(static_cast<QLineEdit*>(b.control), phone.areaCode);
            setText(b.prefix, phone.prefix);
            setText(b.extension, phone.extension);
        } else if (auto* e = qobject_cast<QLineEdit*>(b.control)) {
            setText(e, value);
        } else if (auto* n = qobject_cast<QPlainTextEdit*>(b.control)) {
            setText(n, value);
        } else if (auto* c = qobject_cast<QComboBox*>(b.control)) {
            setComboText(c, value);
        }
    }
}

void DataEntryScreen::writeBoundColumns(store::RecordSet& rs) const
{
    for (const Binding& b : m_bindings) {
        if (b.prefix)
            rs.setValue(b.column, joinTelephone(textOf(b.control), b.prefix->text(), b.extension->text()));
        else
            rs.setValue(b.column, textOf(b.control));
    }
}

void DataEntryScreen::clearBoundColumns()
{
    for (const Binding& b : m_bindings) {
        if (b.prefix) {
            setText(b.prefix, QString());
            setText(b.extension, QString());
        }
        if (auto* e = qobject_cast<QLineEdit*>(b.control))
            setText(e, QString());
        else if (auto* n = qobject_cast<QPlainTextEdit*>(b.control))
            setText(n, QString());
        else if (auto* c = qobject_cast<QComboBox*>(b.control))
            setComboText(c, QString());
    }
}

void DataEntryScreen::ShowRequiredMessage(QWidget* control)
{
    showMessage(QStringLiteral("Information required for this field ...."), MessageIcon::Information);
    if (control)
        control->setFocus(Qt::OtherFocusReason);
}

void DataEntryScreen::ShowLengthMessage(QWidget* control, int length)
{
    showMessage(QStringLiteral("Information required for this field must\nbe %1 characters long...")
                    .arg(length),
                MessageIcon::Information);
    if (control)
        control->setFocus(Qt::OtherFocusReason);
}

void DataEntryScreen::showSaveFailure(const store::StoreResult& result)
{
    if (result.kind == store::StoreResult::Kind::Constraint) {
        showMessage(QStringLiteral("Duplicate record ... cannot update data base."), MessageIcon::Stop);
    } else {
        showMessage(QStringLiteral("The data base could not be updated:\n%1\n\nNothing was written; "
                                   "your entry is still on the screen.")
                        .arg(result.message),
                    MessageIcon::Stop);
    }
}

bool DataEntryScreen::confirmDelete(const QString& prompt)
{
    return showMessage(prompt, MessageIcon::Stop, MessageButtons::YesNo) == MessageAnswer::Yes;
}

void DataEntryScreen::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates s = windowState();
        if (!(s & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
            QTimer::singleShot(0, this, [this] {
                if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
                    showMaximized();
            });
    }
}

void DataEntryScreen::closeEvent(QCloseEvent* e)
{
    if (RecordChanged && isOn(Action::Clear))
        showMessage(QStringLiteral("This record will not be updated ...\nResubmit later ..."),
                    MessageIcon::Information);
    RecordChanged = false;
    e->accept();
}

bool DataEntryScreen::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Wheel && qobject_cast<QComboBox*>(watched))
        return true;
    // Moving through the record list with the arrow keys picks the record the
    // selection lands on, as a click would.
    if (watched == m_list && e->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End
            || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            if (auto* item = m_list->currentItem(); item && item->isSelected())
                onListPick(item);
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

}  // namespace velmora::shell
