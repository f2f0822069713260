/*
 * The base window of the data entry screens: a black main window with the navigation bar on the
 * left and, on the right, a heading, a chain of selection lists, the record list, the Add, Update,
 * Delete and Clear buttons and a grid of fields. Fields are built by hand or declared through
 * FieldDecl; bound boxes go through a ColumnBinder that shares m_programmatic, so filling them is
 * not taken as an edit. A choice in one selection list refills the lists after it, and a choice in
 * the last one fills the record list; picking a record loads it, an edit turns buttons on and sets
 * RecordChanged, and leaving with a change offers a save first. Saves run through runSave and
 * finishSave, which clears the screen or reports the kind of failure; a ChangeFollower and the
 * connection's return refresh the list when others change the league.
 */
#include "shell/DataEntryScreen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcutEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/ChangeFollower.h"
#include "shell/ChoiceList.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "shell/NavigationBar.h"
#include "shell/ValueLabel.h"
#include "shell/NotesBox.h"
#include "shell/Navigation.h"
#include "shell/Options.h"
#include "shell/ReportMenus.h"
#include "shell/ScreenMenus.h"
#include "domain/Telephone.h"
#include "store/StatesTable.h"
#include "store/Transaction.h"

using namespace velmora::domain;

namespace velmora::shell {

namespace {

// Builds the name of a member of a control array, e.g. indexed("cmdACTION", 2) gives
// "cmdACTION(2)".
QString indexed(const char* group, int i)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(group)).arg(i);
}

// An action button whose key (Alt and the underlined letter of its caption)
// clicks it at once, as the mouse does. A plain button's key shows the
// button pressed for a tenth of a second before it clicks, and takes the
// focus away from the field the user is typing in.
class ActionButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    // The shortcut event is taken here: an unambiguous press of the button's own key clicks it at
    // once, and a disabled button swallows its key without clicking; ambiguous keys and all other
    // events go on to QPushButton.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::Shortcut) {
            const auto* key = static_cast<QShortcutEvent*>(e);
            if (!key->isAmbiguous() && key->key() == shortcut()) {
                if (isEnabled())
                    click();
                return true;
            }
        }
        return QPushButton::event(e);
    }
};

// Room between a caption and its box, and between boxes on one row.
constexpr int kLabelGap = 10;
// addToLine and the selection grid add kBoxGap - kLabelGap, 8 pixels, before a caption that
// follows a box, so boxes stand 18 apart while each caption is 10 from its own box.
constexpr int kBoxGap = 18;
// The record list and the notes show at least this many lines; the room a
// larger screen gives goes to them.
constexpr int kListLines = 4;
// Three lines of the notes box's font, plus frames and 8 pixels, make its least height in
// notesBox.
constexpr int kNotesLines = 3;

}  // namespace

DataEntryScreen::DataEntryScreen(int index, const QString& formName, const QString& heading,
                                 const QString& listName, const QString& helpForm, QWidget* parent)
    : QMainWindow(parent), m_index(index), m_helpForm(helpForm)
{
    setObjectName(formName);
    setWindowTitle(modCommon::windowCaption());
    // A closed screen is deleted; its destructor then clears the current and previous form
    // pointers that still name it.
    setAttribute(Qt::WA_DeleteOnClose);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    // The whole window gets a black ground; the central area's palette below makes its captions
    // readable on it.
    setPalette(pal);

    auto* central = new QWidget(this);
    // Captions are white on the black ground, grey when disabled; on the
    // screen's own area only, so that the report windows and the print
    // dialog made over the screen keep their dark text. Colours, not a style
    // sheet: Qt keeps the style sheet's cache entries of a drop-down list's
    // popup after the list is gone, so every visit of a screen styled by a
    // sheet left its lists' entries behind for good.
    QPalette light = central->palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        light.setColor(g, QPalette::WindowText, Qt::white);
    // Disabled captions are mid grey, distinct from the white of enabled ones.
    light.setColor(QPalette::Disabled, QPalette::WindowText, QColor(128, 128, 128));
    central->setPalette(light);
    auto* outer = new QHBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_nav = new NavigationBar(central);
    outer->addWidget(m_nav);
    // A click on the bar goes through navigateTo, which offers a save before leaving.
    connect(m_nav, &NavigationBar::entryClicked, this, &DataEntryScreen::navigateTo);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(14, 4, 14, 8);
    right->setSpacing(6);
    outer->addLayout(right, 1);

    auto* headingLabel = new QLabel(heading, central);
    headingLabel->setObjectName(QStringLiteral("lblHeading"));
    QFont hf = headingLabel->font();
    hf.setPointSize(16);
    hf.setBold(true);
    headingLabel->setFont(hf);
    QPalette yellow = headingLabel->palette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        yellow.setColor(g, QPalette::WindowText, QColor(255, 255, 0));
    headingLabel->setPalette(yellow);
    right->addWidget(headingLabel);

    m_selectionArea = new QVBoxLayout;
    right->addLayout(m_selectionArea);

    m_list = new QListWidget(central);
    m_list->setObjectName(listName);
    m_list->setAccessibleName(QStringLiteral("Records"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Four lines of the list's font plus its frames and 4 pixels; its stretch of 3 against the
    // fields' 2 gives it most of any extra height.
    m_list->setMinimumHeight(kListLines * m_list->fontMetrics().lineSpacing() + 2 * m_list->frameWidth() + 4);
    // The filter turns arrow, Home, End and page keys in the list into picks (see eventFilter).
    m_list->installEventFilter(this);
    right->addWidget(m_list, 3);
    connect(m_list, &QListWidget::itemClicked, this, &DataEntryScreen::onListPick);

    // What other programs store in the same league shows here too.
    auto* follower = new ChangeFollower(modCommon::dbLeague(), this);
    follower->refresh = [this] { refreshRecordList(); };
    // The follower compares this table and row id with each change; row id 0, no record being
    // edited, matches none.
    follower->editedRecord = [] {
        const store::RecordSet& rs = modCommon::rsRecord();
        return std::pair<QString, qint64>(rs.table(), rs.currentRowId());
    };
    follower->recordTouched = [this] { checkRecordStillAsRead(); };
    // Queued, so the screen reacts once the code that found the server again has returned.
    connect(&modCommon::dbLeague().events(), &store::DatabaseEvents::connectionBack, this,
            &DataEntryScreen::onConnectionBack, Qt::QueuedConnection);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // The plain captions serve as accessible names, without the & marks of withKeys.
    const char* const captions[] = {"Add", "Update", "Delete", "Clear"};
    // Each button has a key, Alt and the underlined letter; "Clear" takes
    // its second letter, leaving Alt+C free.
    const char* const withKeys[] = {"&Add", "&Update", "&Delete", "C&lear"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new ActionButton(QString::fromLatin1(withKeys[i]), central);
        b->setObjectName(indexed("cmdACTION", i));
        b->setAccessibleName(QString::fromLatin1(captions[i]));
        // All four buttons start disabled; edits, choices in the chain and setButtons turn them
        // on.
        b->setEnabled(false);
        b->setMinimumWidth(80);
        // Buttons that write show one pointer, the one that destroys another.
        b->setCursor(i == 2 ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
        buttons->addWidget(b);
        m_buttons[i] = b;
        // onActionClicked reads i as an Action, so the captions' order follows the Action values:
        // Add 0, Update 1, Delete 2, Clear 3.
        connect(b, &QPushButton::clicked, this, [this, i] { onActionClicked(i); });
    }
    buttons->addStretch(1);
    right->addLayout(buttons);
    m_buttonRow = buttons;

    m_fieldsPanel = new QWidget(central);
    m_fields = new QGridLayout(m_fieldsPanel);
    m_fields->setContentsMargins(0, 4, 0, 0);
    m_fields->setHorizontalSpacing(kLabelGap);
    m_fields->setVerticalSpacing(4);
    m_fields->setColumnStretch(1, 1);
    right->addWidget(m_fieldsPanel, 2);

    setCentralWidget(central);
    buildMenus(helpForm);
}

DataEntryScreen::~DataEntryScreen()
{
    // Only a pointer that still names this screen is cleared, so a screen that already took over
    // stays in place.
    if (modCommon::CurrentForm() == this)
        modCommon::CurrentForm() = nullptr;
    if (modCommon::PreviousForm() == this)
        modCommon::PreviousForm() = nullptr;
}

void DataEntryScreen::buildMenus(const QString& helpForm)
{
    const ScreenMenus menus = addScreenMenus(this, helpForm);
    // The report actions are copied so that reportMenu can hand them out by index.
    std::copy(std::begin(menus.reports), std::end(menus.reports), std::begin(m_reportMenus));
}

QAction* DataEntryScreen::reportMenu(int reportMenuIndex) const
{
    // An index outside 0 to kReportMenuCount - 1 gives null rather than reading past the array.
    return reportMenuIndex >= 0 && reportMenuIndex < kReportMenuCount
               ? m_reportMenus[reportMenuIndex]
               : nullptr;
}

void DataEntryScreen::activate()
{
    // While activationGuard holds (by default: the league list already has a choice) the screen
    // stays as it is; otherwise its flags and both shared record sets are reset and it starts
    // fresh.
    if (activationGuard())
        return;
    SizesLoaded = false;
    RecordChanged = false;
    SavePromptFailed = false;
    // Closing the shared record sets drops whatever another screen left open in them.
    modCommon::rsRecord().close();
    modCommon::rsWork().close();
    ApplyFontChoice(modCommon::FontChoice());
    ApplyColorChoice(modCommon::ColorChoice());
    startFresh();
}

void DataEntryScreen::startFresh()
{
    // The entry is cleared before the state lists are refilled and the chain starts again from its
    // first step; fillList then fills the record list.
    ClearEntry();
    for (QComboBox* states : m_stateLists)
        fillCombo(states, store::StatesTable::all());
    startChain();
    fillList();
}

void DataEntryScreen::navigateTo(int index)
{
    // Disabled bar entries and indexes outside the screens are ignored.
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
        // OfferSave resets RecordChanged on No, so a change still marked while Clear is on means
        // the user wanted the save and it did not go through.
        if (RecordChanged && isOn(Action::Clear))
            return;  // the save was refused: stay with the user's input
    }
    // Clear goes off before the jump; navigationRequested is emitted before GoToScreen switches
    // screens.
    m_buttons[int(Action::Clear)]->setEnabled(false);
    emit navigationRequested(index);
    modCommon::GoToScreen(index);
}

void DataEntryScreen::OfferSave()
{
    // Nothing is asked for an unchanged record, or after a save failed since the last edit;
    // markEdit and a navigation click lift that block.
    if (!RecordChanged || SavePromptFailed)
        return;
    const auto answer = showMessage(QStringLiteral("Do you wish to update the current record ?"),
                                    MessageIcon::Question, MessageButtons::YesNo);
    // Any answer but Yes drops the change.
    if (answer != MessageAnswer::Yes) {
        RecordChanged = false;
        return;
    }
    // Update is tried before Add, each only while its own button and Clear are on, so once a save
    // has cleared the screen and turned Clear off the other is skipped.
    if (isOn(Action::Update) && isOn(Action::Clear))
        clickAction(Action::Update);
    if (isOn(Action::Add) && isOn(Action::Clear))
        clickAction(Action::Add);
    // Clear still on after both means nothing was stored; SavePromptFailed keeps the question from
    // being asked again until the next edit.
    if (isOn(Action::Clear))
        SavePromptFailed = true;
    clearListSelection();
}

void DataEntryScreen::onListPick(QListWidgetItem* item)
{
    // A pick raised while the list is cleared under ClearingGuard is swallowed once, and the flag
    // is reset.
    if (modCommon::ClearingList()) {
        modCommon::ClearingList() = false;
        return;
    }
    if (!item)
        return;
    const QString text = item->text();
    // A screen that never asks the save question drops the change and loads
    // the record picked.
    if (offersSave()) {
        if (RecordChanged)
            OfferSave();
        SavePromptFailed = false;
        if (RecordChanged && isOn(Action::Clear)) {
            clearListSelection();
            return;
        }
    }
    // The mark is hidden before the record loads; m_lastPicked remembers it for pickNextRecord.
    setChangedMark(false);
    loadRecord(text);
    m_lastPicked = text;
    // Show the loaded record as the list's selection (the list may have been
    // refilled by a save made through the question).
    const auto found = m_list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (!found.isEmpty()) {
        // Signals are blocked so that listeners of the list's selection signals do not take this
        // as another pick.
        const QSignalBlocker block(m_list);
        m_list->setCurrentItem(found.first());
    }
}

void DataEntryScreen::addNextRecordKey(const QString& caption)
{
    // One next-record action per screen; a second call keeps the first caption.
    if (m_nextRecord)
        return;
    m_nextRecord = new QAction(caption, this);
    m_nextRecord->setObjectName(QStringLiteral("actNextRecord"));
    m_nextRecord->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    // Ctrl+N works anywhere in this window, not only in the list.
    m_nextRecord->setShortcutContext(Qt::WindowShortcut);
    addAction(m_nextRecord);
    connect(m_nextRecord, &QAction::triggered, this, &DataEntryScreen::pickNextRecord);
}

void DataEntryScreen::pickNextRecord()
{
    if (!m_list->isEnabled() || m_list->count() == 0)
        return;
    // After the record picked in the list; when the list shows no pick
    // (after a save, "Clear" or a refused save), after the record picked
    // last; the first when there is none.
    int row = -1;
    // A current item that is not selected, as after clearListSelection, does not count as the
    // pick.
    if (QListWidgetItem* current = m_list->currentItem(); current && current->isSelected()) {
        row = m_list->row(current);
    } else if (!m_lastPicked.isEmpty()) {
        const auto found = m_list->findItems(m_lastPicked, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            row = m_list->row(found.first());
    }
    // The last record ends the round: the key does not start over at the
    // first, whose figures are usually stored already.
    if (row + 1 >= m_list->count())
        return;
    // Row -1, no pick and no earlier record found, gives the first item; in a list of 5 with row 4
    // the check above has already returned.
    QListWidgetItem* next = m_list->item(row + 1);
    {
        const QSignalBlocker block(m_list);
        m_list->setCurrentItem(next);
    }
    m_list->scrollToItem(next);
    // onListPick asks the save question and loads the record, as a click would.
    onListPick(next);
}

void DataEntryScreen::onActionClicked(int i)
{
    switch (Action(i)) {
    case Action::Add:
    case Action::Update:
        // A successful save refills the list; afterAction runs whether or not it succeeded.
        if (SaveRecord(Action(i)))
            fillList();
        afterAction();
        break;
    case Action::Delete:
        // A No to the delete question returns before afterAction, leaving the screen untouched.
        if (!confirmDelete(deletePrompt()))
            return;
        // A refused deletion keeps the record on the screen, as it was.
        if (SaveRecord(Action::Delete))
            fillList();
        afterAction();
        break;
    case Action::Clear:
        // Clear asks nothing: the entry is dropped.
        setChangedMark(false);
        clearClicked();
        break;
    }
}

DataEntryScreen::ClearingGuard::ClearingGuard()
{
    // While the guard lives ClearingList is set, so onListPick ignores a pick the clearing raises;
    // the destructor sets it false rather than putting back an earlier value.
    modCommon::ClearingList() = true;
}

DataEntryScreen::ClearingGuard::~ClearingGuard()
{
    modCommon::ClearingList() = false;
}

void DataEntryScreen::clearClicked()
{
    {
        // The guard covers clearing and refilling only; afterAction runs with ClearingList false
        // again.
        const ClearingGuard clearing;
        ClearEntry();
        clearListSelection();
        fillList();
    }
    afterAction();
}

void DataEntryScreen::clickAction(Action a)
{
    // A disabled button's action is not run, just as it could not be clicked.
    if (m_buttons[int(a)]->isEnabled())
        onActionClicked(int(a));
}

QPushButton* DataEntryScreen::addRowButton(const QString& name, const QString& caption)
{
    // The new button joins the action row after its stretch, so it sits at the far right, on the
    // same parent as the four action buttons.
    auto* b = new QPushButton(caption, m_buttons[0]->parentWidget());
    b->setObjectName(name);
    b->setAccessibleName(caption);
    b->setMinimumWidth(80);
    b->setCursor(Qt::PointingHandCursor);
    m_buttonRow->addWidget(b);
    return b;
}

// --- the selection chain ---------------------------------------------------

QComboBox* DataEntryScreen::makeSelectionList(const QString& name, const QString& caption)
{
    // The first item of the selection area is the lists' grid, made on the first call.
    auto* grid = qobject_cast<QGridLayout*>(m_selectionArea->itemAt(0) ? m_selectionArea->itemAt(0)->layout()
                                                                       : nullptr);
    if (!grid) {
        grid = new QGridLayout;
        grid->setHorizontalSpacing(kLabelGap);
        grid->setVerticalSpacing(4);
        // The lists share the row; a final column takes what they leave.
        grid->setColumnStretch(2 * m_listsPerRow, 1);
        m_selectionArea->addLayout(grid);
    }
    // Cell k goes to row k / m_listsPerRow, caption column 2 * (k % m_listsPerRow) and the list in
    // the next; with 2 per row the third list (k 2) lands on row 1, columns 0 and 1.
    const int k = m_selectionCell++;
    // The list and its caption belong to the area that holds the fields panel, since they sit in
    // the selection grid, not in the panel.
    auto* list = new QComboBox(m_fieldsPanel->parentWidget());
    list->setObjectName(name);
    list->setMaxVisibleItems(15);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(14);
    list->setMaximumWidth(320);
    list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The filter keeps the mouse wheel from changing a choice.
    list->installEventFilter(this);
    auto* l = new QLabel(caption, m_fieldsPanel->parentWidget());
    l->setBuddy(list);
    list->setAccessibleName(caption.trimmed());
    // A caption after another list on the same row gets 8 more pixels on its left, so lists stand
    // kBoxGap apart.
    if (k % m_listsPerRow != 0)
        l->setContentsMargins(kBoxGap - kLabelGap, 0, 0, 0);
    const int row = k / m_listsPerRow;
    const int column = 2 * (k % m_listsPerRow);
    grid->addWidget(l, row, column);
    grid->addWidget(list, row, column + 1);
    grid->setColumnStretch(column + 1, 2);
    return list;
}

DataEntryScreen::SelectionStep& DataEntryScreen::addSelectionStep(
    const QString& name, const QString& caption,
    std::function<store::ListQuery(const QStringList& earlier)> entries)
{
    auto step = std::make_unique<SelectionStep>();
    step->list = makeSelectionList(name, caption);
    step->entries = std::move(entries);
    // The step's index is captured for the activated handler; m_steps is only appended to, so the
    // index stays the step's.
    const size_t i = m_steps.size();
    connect(step->list, &QComboBox::activated, this, [this, i](int index) { onStepChosen(i, index); });
    m_steps.push_back(std::move(step));
    return *m_steps.back();
}

void DataEntryScreen::setSelectionListsPerRow(int n)
{
    // The count can change only before the first step, since lists already placed would not move;
    // zero or less is ignored.
    if (n > 0 && m_steps.empty())
        m_listsPerRow = n;
}

void DataEntryScreen::giveSelectionListItsRow(QComboBox* list)
{
    auto* grid = qobject_cast<QGridLayout*>(m_selectionArea->itemAt(0) ? m_selectionArea->itemAt(0)->layout()
                                                                       : nullptr);
    // A list not in the grid is left as it is.
    const int at = grid ? grid->indexOf(list) : -1;
    if (at < 0)
        return;
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    grid->removeWidget(list);
    // The list spans from its column to the end of the row's lists: with 3 per row, a list in
    // column 1 spans 5 columns.
    grid->addWidget(list, row, column, 1, 2 * m_listsPerRow - column);
    // The next list starts a row of its own.
    m_selectionCell = qMax(m_selectionCell, (row + 1) * m_listsPerRow);
}

QList<QComboBox*> DataEntryScreen::selectionLists() const
{
    QList<QComboBox*> out;
    for (const auto& s : m_steps)
        out << s->list;
    return out;
}

QStringList DataEntryScreen::chainChoices() const
{
    QStringList out;
    for (const auto& s : m_steps)
        out << s->list->currentText();
    return out;
}

QString DataEntryScreen::choice(int i) const
{
    // An index outside the steps gives an empty text.
    return i >= 0 && size_t(i) < m_steps.size() ? m_steps[size_t(i)]->list->currentText() : QString();
}

bool DataEntryScreen::chainComplete() const
{
    // Every list needs a choice that is not blank; a screen without a chain counts as complete.
    for (const auto& s : m_steps)
        if (s->list->currentText().trimmed().isEmpty())
            return false;
    return true;
}

bool DataEntryScreen::leagueIsChosen() const
{
    return !m_steps.empty() && !m_steps.front()->list->currentText().trimmed().isEmpty();
}

bool DataEntryScreen::activationGuard() const
{
    return leagueIsChosen();
}

void DataEntryScreen::startChain()
{
    if (m_steps.empty())
        return;
    // The later lists are emptied before the first is filled, so no stale choice survives; the
    // first step's query gets no earlier choices.
    for (size_t i = 1; i < m_steps.size(); ++i)
        fillCombo(m_steps[i]->list, QStringList());
    fillCombo(m_steps.front()->list, m_steps.front()->entries({}));
}

void DataEntryScreen::chooseAgain(int i)
{
    if (i < 0 || size_t(i) >= m_steps.size())
        return;
    // Runs a step again with its current entry; a list with no choice (index -1) changes nothing.
    onStepChosen(size_t(i), m_steps[size_t(i)]->list->currentIndex());
}

void DataEntryScreen::onStepChosen(size_t i, int index)
{
    SelectionStep& step = *m_steps[i];
    // A blank entry is no choice: nothing after it changes.
    if (index < 0 || step.list->itemText(index).trimmed().isEmpty())
        return;
    // The lists after this one start afresh from the new choice.
    QStringList earlier;
    // earlier holds the choices of steps 0 to i, e.g. two texts when step 1 is chosen, and is what
    // the next step's query gets.
    for (size_t k = 0; k <= i; ++k)
        earlier << m_steps[k]->list->currentText();
    for (size_t k = i + 1; k < m_steps.size(); ++k)
        fillCombo(m_steps[k]->list, QStringList());
    if (i + 1 < m_steps.size())
        fillCombo(m_steps[i + 1]->list, m_steps[i + 1]->entries(earlier));

    // Only the last step's choice fills the record list; a choice earlier in the chain empties it
    // until the chain is complete.
    if (i + 1 == m_steps.size()) {
        fillList();
    } else {
        m_list->clear();
    }
    // The step's own settings run in this order: clear the entry, enable, disable, turn Clear on,
    // the callback, then the focus; a box in both lists ends disabled.
    if (step.clearsEntry)
        ClearEntry();
    for (QWidget* w : step.enable)
        w->setEnabled(true);
    for (QWidget* w : step.disable)
        w->setEnabled(false);
    if (step.clearOn)
        m_buttons[int(Action::Clear)]->setEnabled(true);
    if (step.chosen)
        step.chosen();
    if (step.focus)
        step.focus->setFocus(Qt::OtherFocusReason);
}

// --- the record's controls -------------------------------------------------

QLabel* DataEntryScreen::label(const QString& caption, QWidget* buddy)
{
    auto* l = new QLabel(caption, m_fieldsPanel);
    // The caption becomes the box's accessible name unless the box has one already.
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
    QComboBox* w = nullptr;
    if (editable) {
        w = new QComboBox(m_fieldsPanel);
        w->setEditable(true);
        w->setInsertPolicy(QComboBox::NoInsert);
        // Sized by the screen, not by the longest entry: a long name in the
        // list must not widen the window beyond the screen.
        w->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        w->setMinimumContentsLength(12);
    } else {
        // A fixed list is a ChoiceList, as wide as its widest entry.
        w = new ChoiceList(m_fieldsPanel);
    }
    w->setObjectName(name);
    w->setMaxVisibleItems(15);
    // Turning the mouse wheel over a list is no choice of the user's: it
    // would change the league or a value without a word.
    w->installEventFilter(this);
    return w;
}

QComboBox* DataEntryScreen::stateList(const QString& name)
{
    // State lists are editable and are filled from the states table by startFresh.
    QComboBox* w = comboBox(name, true);
    trackEdits(w);
    m_stateLists << w;
    return w;
}

QComboBox* DataEntryScreen::figureList(const QString& name, int last, int first)
{
    QComboBox* w = comboBox(name);
    // Two-digit entries from first to last, e.g. last 12 and first 1 give "01" to "12"; then no
    // entry is chosen.
    for (int i = first; i <= last; ++i)
        w->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    w->setCurrentIndex(-1);
    // Figures are typed as numbers: "4" for "04".
    if (auto* choices = qobject_cast<ChoiceList*>(w))
        choices->setNumberTyping(true);
    trackEdits(w);
    return w;
}

QPlainTextEdit* DataEntryScreen::notesBox(const QString& name)
{
    auto* w = new NotesBox(m_fieldsPanel);
    w->setObjectName(name);
    w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    w->setMinimumHeight(kNotesLines * w->fontMetrics().lineSpacing() + 2 * w->frameWidth() + 8);
    trackEdits(w);
    notesKeys(w);
    return w;
}

void DataEntryScreen::addField(const QString& caption, QWidget* box, Qt::Alignment align)
{
    m_fields->addWidget(label(caption, box), m_fieldRow, 0);
    m_fields->addWidget(box, m_fieldRow, 1, align);
    // Each addField takes the next grid row: the caption in column 0, the box in column 1, which
    // takes the spare width.
    ++m_fieldRow;
}

void DataEntryScreen::addField(const QString& caption, QWidget* buddy, QLayout* boxes)
{
    m_fields->addWidget(label(caption, buddy), m_fieldRow, 0);
    m_fields->addLayout(boxes, m_fieldRow, 1);
    ++m_fieldRow;
}

void DataEntryScreen::addField(QLabel* caption, QWidget* box, Qt::Alignment align)
{
    m_fields->addWidget(caption, m_fieldRow, 0);
    m_fields->addWidget(box, m_fieldRow, 1, align);
    ++m_fieldRow;
}

void DataEntryScreen::addField(QWidget* box)
{
    // A box without caption sits in column 1 only.
    m_fields->addWidget(box, m_fieldRow, 1);
    ++m_fieldRow;
}

QHBoxLayout* DataEntryScreen::fieldLine()
{
    auto* line = new QHBoxLayout;
    line->setSpacing(kLabelGap);
    return line;
}

void DataEntryScreen::addToLine(QHBoxLayout* line, const QString& caption, QWidget* box)
{
    // A box after another item on the line gets 8 more pixels, so boxes stand kBoxGap apart.
    if (line->count() > 0)
        line->addSpacing(kBoxGap - kLabelGap);
    if (!caption.isEmpty())
        line->addWidget(label(caption, box));
    line->addWidget(box);
}

void DataEntryScreen::shapeTelephone(QLineEdit* areaCode, QLineEdit* prefix, QLineEdit* extension)
{
    areaCode->setAccessibleName(QStringLiteral("Telephone area code"));
    prefix->setAccessibleName(QStringLiteral("Telephone prefix"));
    extension->setAccessibleName(QStringLiteral("Telephone extension"));
    const int digit = areaCode->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Six digit widths plus 16 for frame and margins; the extension gets seven.
    areaCode->setMaximumWidth(6 * digit + 16);
    prefix->setMaximumWidth(6 * digit + 16);
    extension->setMaximumWidth(7 * digit + 16);
}

void DataEntryScreen::addTelephoneRow(QLineEdit* areaCode, QLineEdit* prefix, QLineEdit* extension)
{
    shapeTelephone(areaCode, prefix, extension);
    auto* phone = new QHBoxLayout;
    phone->setSpacing(6);
    phone->addWidget(areaCode);
    phone->addWidget(prefix);
    phone->addWidget(extension);
    phone->addStretch(1);
    // The area code is the caption's buddy, so the caption's key goes to the first of the three
    // boxes.
    addField(QStringLiteral("Telephone"), areaCode, phone);
}

void DataEntryScreen::addNotesRow(QPlainTextEdit* notes)
{
    m_fields->addWidget(label(QStringLiteral("Notes"), notes), m_fieldRow, 0, Qt::AlignTop);
    m_fields->addWidget(notes, m_fieldRow, 1);
    // The notes take the room the screen has to spare.
    m_fields->setRowStretch(m_fieldRow, 1);
    ++m_fieldRow;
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
    // textChanged also fires for setPlainText, so the programmatic flag keeps loads from counting
    // as edits.
    connect(w, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_programmatic)
            markEdit();
    });
}

void DataEntryScreen::trackEdits(QComboBox* w)
{
    // activated comes only from the user's choice, not from setCurrentIndex.
    connect(w, &QComboBox::activated, this, [this] {
        if (!m_programmatic)
            markEdit();
    });
}

void DataEntryScreen::trackEdits(QAbstractButton* w)
{
    connect(w, &QAbstractButton::clicked, this, [this] {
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
    // An edit turns Add on unless Update already is, when the screen lets edits do so; Clear goes
    // on at every edit, and a failed save's block on the save question is lifted.
    if (editTurnsOnAdd() && !isOn(Action::Update))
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
    m_binder.setText(w, text);
}

void DataEntryScreen::setText(QPlainTextEdit* w, const QString& text)
{
    m_binder.setText(w, text);
}

void DataEntryScreen::setComboText(QComboBox* w, const QString& text)
{
    m_binder.setComboText(w, text);
}

void DataEntryScreen::setChecked(QAbstractButton* w, bool on)
{
    m_binder.setChecked(w, on);
}

void DataEntryScreen::fillCombo(QComboBox* w, const store::ListQuery& query)
{
    fillCombo(w, query.entries(modCommon::dbLeague()));
}

void DataEntryScreen::fillCombo(QComboBox* w, const QStringList& entries)
{
    // The flag is saved and put back, not just reset, since a fill may run inside another
    // programmatic change; afterwards no entry is chosen and an editable list's line is blank.
    const bool was = m_programmatic;
    m_programmatic = true;
    w->clear();
    w->addItems(entries);
    w->setCurrentIndex(-1);
    if (w->isEditable())
        w->setEditText(QString());
    m_programmatic = was;
}

void DataEntryScreen::fillRecordList(const store::ListQuery& query)
{
    m_list->clear();
    // The record list is refilled from scratch, losing its selection.
    m_list->addItems(query.entries(modCommon::dbLeague()));
}

void DataEntryScreen::clearListSelection()
{
    // Blocked, so that clearing the selection is not taken as a pick.
    const QSignalBlocker block(m_list);
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
}

// --- declared fields -----------------------------------------------------------

namespace {

// length is a digit box's length or a figure list's last figure; first is a figure list's first
// figure.
FieldDecl declared(FieldDecl::Kind kind, const QString& name, const QString& caption,
                   const QString& column, int length = 0, int first = 0)
{
    FieldDecl f;
    f.kind = kind;
    f.name = name;
    f.caption = caption;
    f.column = column;
    f.length = length;
    f.first = first;
    return f;
}

}  // namespace

FieldDecl FieldDecl::text(const QString& name, const QString& caption, const QString& column)
{
    return declared(Kind::Text, name, caption, column);
}

FieldDecl FieldDecl::nameOf(const QString& name, const QString& caption, const QString& column)
{
    return declared(Kind::Name, name, caption, column);
}

FieldDecl FieldDecl::digits(const QString& name, const QString& caption, const QString& column,
                            int length)
{
    return declared(Kind::Digits, name, caption, column, length);
}

FieldDecl FieldDecl::secondLine(const QString& name, const QString& accessibleName,
                                const QString& column)
{
    // A text box with no caption of its own; without beside it sits alone in the fields column,
    // and the accessible name stands in for the caption.
    FieldDecl f = declared(Kind::Text, name, QString(), column);
    f.accessibleName = accessibleName;
    return f;
}

FieldDecl FieldDecl::state()
{
    return declared(Kind::State, QStringLiteral("cboState"), QStringLiteral("State or Country"),
                    QStringLiteral("State"));
}

FieldDecl FieldDecl::figures(const QString& name, const QString& caption, const QString& column,
                             int last, int first)
{
    // length carries the last figure; declareFields passes it and first to figureList.
    return declared(Kind::Figures, name, caption, column, last, first);
}

FieldDecl FieldDecl::telephone()
{
    return declared(Kind::Telephone, QStringLiteral("txtAreaCode"), QStringLiteral("Telephone"),
                    QStringLiteral("Telephone"));
}

FieldDecl FieldDecl::notes(const QString& name, const QString& column)
{
    return declared(Kind::Notes, name, QStringLiteral("Notes"), column);
}

FieldDecl FieldDecl::value(const QString& name, const QString& caption)
{
    return declared(Kind::Value, name, caption, QString());
}

FieldDecl FieldDecl::choice(const QString& name, const QString& caption, const QString& column,
                            const QStringList& entries)
{
    FieldDecl f = declared(Kind::Choice, name, caption, column);
    f.entries = entries;
    return f;
}

FieldDecl FieldDecl::nameList(const QString& name, const QString& caption, const QString& column)
{
    return declared(Kind::NameList, name, caption, column);
}

void DataEntryScreen::declareFields(const QString& table, const QList<FieldDecl>& fields)
{
    using Kind = FieldDecl::Kind;
    m_declaredTable = table;
    // First every box, so that each key rule can name the box after it.
    struct Keys {
        QWidget* box;
        Kind kind;    // Name, Digits (with its length) or Notes; else a plain box
        int length;
        bool own;
    };
    QList<Keys> order;  // the boxes in tab order (the telephone's three each)
    // rows groups each field with its box; a field marked beside joins the row of the one before.
    QList<QList<std::pair<const FieldDecl*, QWidget*>>> rows;
    for (const FieldDecl& f : fields) {
        QWidget* box = nullptr;
        switch (f.kind) {
        case Kind::Text:
        case Kind::Name:
        case Kind::Digits:
            box = lineEdit(f.name);
            break;
        case Kind::State:
            box = stateList(f.name);
            break;
        case Kind::Figures:
            box = figureList(f.name, f.length, f.first);
            break;
        case Kind::Choice: {
            auto* list = comboBox(f.name);
            list->addItems(f.entries);
            list->setCurrentIndex(-1);
            trackEdits(list);
            box = list;
            break;
        }
        case Kind::NameList: {
            // Typing a name and choosing one are both edits.
            auto* list = comboBox(f.name, true);
            trackEdits(list);
            // Choosing a name and typing in the list's edit line both count as edits.
            trackEdits(list->lineEdit());
            box = list;
            break;
        }
        case Kind::Notes:
            box = notesBox(f.name);
            break;
        case Kind::Value: {
            // A value box shows text the user can select but not edit.
            auto* shown = new ValueLabel(f.caption, m_fieldsPanel);
            shown->setObjectName(f.name);
            shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
            box = shown;
            break;
        }
        case Kind::Telephone: {
            auto* area = lineEdit(QStringLiteral("txtAreaCode"));
            auto* prefix = lineEdit(QStringLiteral("txtPrefix"));
            auto* extension = lineEdit(QStringLiteral("txtExtension"));
            shapeTelephone(area, prefix, extension);
            // The telephone binds its three boxes to one column here; prefix and extension are
            // kept by name so addDeclaredRow can place them.
            bindTelephone(area, prefix, extension, f.column);
            m_boxes.insert(prefix->objectName(), prefix);
            m_boxes.insert(extension->objectName(), extension);
            // Area code, prefix and extension: 3, 3 and 4 digits.
            order << Keys{area, Kind::Digits, 3, false} << Keys{prefix, Kind::Digits, 3, false}
                  << Keys{extension, Kind::Digits, 4, false};
            m_declaredOrder << area << prefix << extension;
            box = area;
            break;
        }
        }
        // Every box by object name, for requiredWith, captionLabel and telephone lookups.
        m_boxes.insert(box->objectName(), box);
        m_declared.append({f, box});
        if (f.beside && !rows.isEmpty())
            rows.last().append({&f, box});
        else
            rows.append({{&f, box}});
        // Telephone and value fields skip the rest: the telephone has ordered and bound its three
        // boxes itself, and a value box is neither in the tab order nor bound.
        if (f.kind == Kind::Telephone || f.kind == Kind::Value)
            continue;
        m_declaredOrder << box;
        order << Keys{box, f.kind, f.length, f.ownKeys};
        if (!f.accessibleName.isEmpty())
            box->setAccessibleName(f.accessibleName);
        if (f.digitsWide > 0)
            box->setMaximumWidth(f.digitsWide * box->fontMetrics().horizontalAdvance(QLatin1Char('0')) + 16);
        if (f.bound)
            bindColumn(box, f.column);
    }

    for (const auto& row : std::as_const(rows))
        addDeclaredRow(row);

    // Enter moves on to the next box; the notes box keeps its own keys.
    for (qsizetype i = 0; i < order.size(); ++i) {
        const Keys& k = order[i];
        // The last box has no next; its rule gets null.
        QWidget* next = i + 1 < order.size() ? order[i + 1].box : nullptr;
        // A field with ownKeys keeps whatever rule the screen gives it.
        if (k.own)
            continue;
        switch (k.kind) {
        case Kind::Name:
        case Kind::NameList:
            nameBox(k.box, next);
            break;
        case Kind::Digits:
            digitBox(static_cast<QLineEdit*>(k.box), k.length, next);
            break;
        case Kind::Notes:
            break;
        default:
            plainBox(k.box, next);
        }
    }

    // The selection lists come first in the tab order, then the boxes in declared order.
    QList<QWidget*> tabOrder;
    for (QComboBox* list : selectionLists())
        tabOrder << list;
    for (const Keys& k : std::as_const(order))
        tabOrder << k.box;
    for (qsizetype i = 0; i + 1 < tabOrder.size(); ++i)
        setTabOrder(tabOrder[i], tabOrder[i + 1]);
}

void DataEntryScreen::addDeclaredRow(const QList<std::pair<const FieldDecl*, QWidget*>>& row)
{
    using Kind = FieldDecl::Kind;
    const FieldDecl& first = *row.first().first;
    QWidget* box = row.first().second;
    // A single field without a small caption is a row of its own, laid out by its kind.
    if (row.size() == 1 && first.lineCaption.isEmpty()) {
        if (first.kind == Kind::Telephone) {
            auto* prefix = m_boxes.value(QStringLiteral("txtPrefix"));
            auto* extension = m_boxes.value(QStringLiteral("txtExtension"));
            addTelephoneRow(static_cast<QLineEdit*>(box), static_cast<QLineEdit*>(prefix),
                            static_cast<QLineEdit*>(extension));
        } else if (first.kind == Kind::Notes) {
            addNotesRow(static_cast<QPlainTextEdit*>(box));
        } else if (!first.captionLabel.isEmpty()) {
            // An empty caption label named after captionLabel lets the screen set its text later
            // by that name.
            QLabel* caption = label(QString(), box);
            caption->setObjectName(first.captionLabel);
            m_boxes.insert(first.captionLabel, caption);
            addField(caption, box, first.align);
        } else if (first.caption.isEmpty()) {
            addField(box);
        } else {
            addField(first.caption, box, first.align);
        }
        return;
    }
    // Several boxes on one row, each after its small caption; the row's
    // label is the first box's own unless that box has a small caption.
    auto* line = fieldLine();
    bool stretched = false;
    for (const auto& [f, w] : row) {
        addToLine(line, f->lineCaption, w);
        if (f->kind == Kind::Telephone) {
            line->addWidget(m_boxes.value(QStringLiteral("txtPrefix")));
            line->addWidget(m_boxes.value(QStringLiteral("txtExtension")));
        }
        if (f->stretch > 0) {
            line->setStretchFactor(w, f->stretch);
            stretched = true;
        }
    }
    // Without a stretched box the line ends in a stretch, keeping the boxes at their size on the
    // left.
    if (!stretched)
        line->addStretch(1);
    // The row caption's buddy is the first box only when that box has no small caption of its own.
    addField(first.caption, first.lineCaption.isEmpty() ? box : nullptr, line);
}

void DataEntryScreen::fillDeclaredList(const store::ListQuery& query)
{
    // On the first fill after activate the column sizes are read and the focus goes to the first
    // list or box; SizesLoaded keeps that from repeating.
    if (!SizesLoaded) {
        applyColumnSizes();
        if (!m_steps.empty())
            m_steps.front()->list->setFocus();
        else if (!m_declaredOrder.isEmpty())
            m_declaredOrder.first()->setFocus();
        SizesLoaded = true;
    }
    fillRecordList(query);
    // After a refill no record is picked, so all four buttons go off.
    setButtons(false, false, false, false);
}

void DataEntryScreen::clearDeclared()
{
    clearBoundColumns();
    // With an unfinished chain the buttons go off and every declared box is disabled until a step
    // enables it; a screen without a chain keeps its boxes enabled.
    if (m_steps.empty() || !chainComplete()) {
        setButtons(false, false, false, false);
        if (!m_steps.empty())
            for (QWidget* box : std::as_const(m_declaredOrder))
                box->setEnabled(false);
    }
    modCommon::EnableNavigation(m_index);
    if (!m_steps.empty()) {
        m_steps.front()->list->setEnabled(true);
        m_steps.front()->list->setFocus();
    } else if (!m_declaredOrder.isEmpty()) {
        m_declaredOrder.first()->setFocus();
    }
    RecordChanged = false;
}

bool DataEntryScreen::showRecord(store::RecordSet rows)
{
    // The shared record set takes the rows; an empty result closes it and gives false, leaving the
    // boxes as they were.
    modCommon::rsRecord() = std::move(rows);
    if (modCommon::rsRecord().eof()) {
        modCommon::rsRecord().close();
        return false;
    }
    loadBoundColumns(modCommon::rsRecord());
    RecordChanged = false;
    return true;
}

bool DataEntryScreen::saveDeclared(Action action, const DeclaredSave& how)
{
    // Required fields are checked before anything is written; a delete skips the check.
    if (action != Action::Delete) {
        if (QWidget* missing = firstMissingField()) {
            ShowRequiredMessage(missing);
            return false;
        }
    }
    store::RecordSet& record = modCommon::rsRecord();
    // Every step runs inside runSave with the shared record set, and the first failing result ends
    // the work and is what finishSave reports.
    return finishSave(store::runSave(modCommon::dbLeague(), [&]() -> store::StoreResult {
        if (action == Action::Delete) {
            if (how.beforeDelete)
                if (const store::StoreResult r = how.beforeDelete(); !r.ok())
                    return r;
            return record.deleteCurrent();
        }
        if (how.first)
            if (const store::StoreResult r = how.first(action); !r.ok())
                return r;
        // Add replaces the shared record set with how.newRow's row; Update edits the current one.
        // how.columns fills it first, then the bound columns, so a bound column wins over one set
        // by how.columns.
        if (action == Action::Add)
            record = how.newRow();
        else
            record.edit();
        if (how.columns)
            how.columns(record);
        writeBoundColumns(record);
        return record.update();
    }, {&record}));
}

void DataEntryScreen::applyColumnSizes()
{
    using Kind = FieldDecl::Kind;
    for (const auto& [f, box] : std::as_const(m_declared)) {
        if (f.kind == Kind::Text || f.kind == Kind::Name || f.kind == Kind::Digits)
            setMaxLength(static_cast<QLineEdit*>(box), m_declaredTable, f.column);
        // A typed name longer than the column could never be stored.
        else if (f.kind == Kind::NameList)
            setMaxLength(static_cast<QComboBox*>(box)->lineEdit(), m_declaredTable, f.column);
    }
}

QWidget* DataEntryScreen::firstMissingField() const
{
    for (const auto& [f, box] : m_declared) {
        // A field is required outright, or while the box named in requiredWith holds text that is
        // not blank.
        const bool required =
            f.required
            || (!f.requiredWith.isEmpty() && !textOf(m_boxes.value(f.requiredWith)).trimmed().isEmpty());
        if (required && textOf(box).trimmed().isEmpty())
            return box;
    }
    return nullptr;
}

void DataEntryScreen::setMaxLength(QLineEdit* w, const QString& table, const QString& column)
{
    // A size of 0 or less sets no limit.
    const int size = modCommon::dbLeague().columnSize(table, column);
    if (size > 0)
        w->setMaxLength(size);
}

// --- bindings ----------------------------------------------------------------

void DataEntryScreen::bindColumn(QWidget* control, const QString& column, const QVariant& whenCleared)
{
    m_binder.bind(control, column, whenCleared);
}

void DataEntryScreen::bindTelephone(QLineEdit* areaCode, QLineEdit* prefix, QLineEdit* extension,
                                    const QString& column)
{
    m_binder.bindTelephone(areaCode, prefix, extension, column);
}

QString DataEntryScreen::textOf(const QWidget* control)
{
    return ColumnBinder::textOf(control);
}

void DataEntryScreen::loadBoundColumns(const store::RecordSet& rs)
{
    m_binder.load(rs);
}

void DataEntryScreen::writeBoundColumns(store::RecordSet& rs) const
{
    m_binder.write(rs);
}

void DataEntryScreen::clearBoundColumns()
{
    m_binder.clear();
}

QList<QWidget*> DataEntryScreen::boundControls() const
{
    return m_binder.controls();
}

// --- messages ----------------------------------------------------------------

QString DataEntryScreen::requiredMessage()
{
    return domain::requiredMessage();
}

QString DataEntryScreen::lengthMessage(int length)
{
    return domain::lengthMessage(length);
}

bool DataEntryScreen::refuse(const CheckResult& check)
{
    // It gives false at every call, so a check can end with return refuse(...).
    showMessage(check.message, MessageIcon::Information);
    if (QWidget* box = boxOf(check.column, check.part))
        box->setFocus(Qt::OtherFocusReason);
    return false;
}

QWidget* DataEntryScreen::boxOf(const QString& column, const QString& part) const
{
    // The binder's boxes are looked at first, then the declared boxes.
    if (QWidget* bound = m_binder.boxOf(column, part))
        return bound;
    // Boxes the screen loads and writes by rules of its own.
    for (const auto& [decl, box] : m_declared)
        if (decl.column == column)
            return box;
    return nullptr;
}

void DataEntryScreen::ShowRequiredMessage(QWidget* control)
{
    showMessage(requiredMessage(), MessageIcon::Information);
    if (control)
        control->setFocus(Qt::OtherFocusReason);
}

void DataEntryScreen::ShowLengthMessage(QWidget* control, int length)
{
    showMessage(lengthMessage(length), MessageIcon::Information);
    if (control)
        control->setFocus(Qt::OtherFocusReason);
}

void DataEntryScreen::showSaveFailure(const store::StoreResult& result)
{
    // The kinds are tested in this order, and the first that matches decides the message.
    if (result.kind == store::StoreResult::Kind::Constraint) {
        showMessage(QStringLiteral("Duplicate record ... cannot update data base."), MessageIcon::Stop);
    } else if (result.changedByOther()) {
        // Another scorekeeper saved or deleted the record since it was
        // shown here: his work stands, and the screen shows it.
        showMessage(QStringLiteral("%1\n\nNothing was written; the record is shown as it is "
                                   "stored now.")
                        .arg(result.message),
                    MessageIcon::Information);
        showStoredRecord();
    } else if (result.denied()) {
        showMessage(QStringLiteral("The server refused the change: this account may not write "
                                   "there.\n%1\n\nNothing was written; your entry is still on "
                                   "the screen.")
                        .arg(result.message),
                    MessageIcon::Stop);
    } else if (result.outcomeUnknown()) {
        // The save may or may not be stored: the record is shown as the
        // server holds it once it can be reached.
        showMessage(QStringLiteral("%1\n\nOnce the server can be reached again, the record is "
                                   "shown as it is stored there; check it, and save again if "
                                   "your change is not there.")
                        .arg(result.message),
                    MessageIcon::Stop);
        // While the connection is lost, the stored record is shown only once onConnectionBack
        // runs.
        if (modCommon::dbLeague().lost())
            m_showStoredWhenBack = true;
        else
            showStoredRecord();
    } else if (result.lost()) {
        showMessage(QStringLiteral("The connection to the data base server was lost:\n%1\n\n"
                                   "Nothing was written; your entry is still on the screen. Save "
                                   "it again when the server can be reached.")
                        .arg(result.message),
                    MessageIcon::Stop);
    } else if (result.kind == store::StoreResult::Kind::TooLong) {
        showMessage(QStringLiteral("%1\n\nNothing was written; your entry is still on the screen.")
                        .arg(result.message),
                    MessageIcon::Information);
    } else {
        showMessage(QStringLiteral("The data base could not be updated:\n%1\n\nNothing was written; "
                                   "your entry is still on the screen.")
                        .arg(result.message),
                    MessageIcon::Stop);
    }
}

bool DataEntryScreen::finishSave(const store::StoreResult& result)
{
    if (!result.ok()) {
        showSaveFailure(result);
        return false;
    }
    // On success the mark goes, the shared record set closes and the entry is cleared.
    setChangedMark(false);
    modCommon::rsRecord().close();
    ClearEntry();
    return true;
}

void DataEntryScreen::refreshRecordList()
{
    // Only the screen in front refreshes.
    if (!m_list || modCommon::CurrentForm() != this)
        return;
    // The selected record, the buttons, RecordChanged and the focus are saved around fillList and
    // put back, so the refill leaves the user's work as it was.
    const QListWidgetItem* current = m_list->currentItem();
    const QString text = current && current->isSelected() ? current->text() : QString();
    bool enabled[4];
    for (int i = 0; i < 4; ++i)
        enabled[i] = m_buttons[i]->isEnabled();
    const bool changed = RecordChanged;
    QWidget* focus = QApplication::focusWidget();
    {
        const QSignalBlocker block(m_list);
        fillList();
        // The same record is selected again if it is still listed; otherwise no row is current.
        const auto found = text.isEmpty()
                               ? QList<QListWidgetItem*>()
                               : m_list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (!found.isEmpty())
            m_list->setCurrentItem(found.first());
        else
            m_list->setCurrentRow(-1);
    }
    for (int i = 0; i < 4; ++i)
        m_buttons[i]->setEnabled(enabled[i]);
    RecordChanged = changed;
    // The focus is given back only when it was in this window.
    if (focus && focus->window() == this)
        focus->setFocus(Qt::OtherFocusReason);
}

void DataEntryScreen::checkRecordStillAsRead()
{
    const store::RecordSet& rs = modCommon::rsRecord();
    // No open record, or one without row id, has nothing stored to compare.
    if (!rs.isOpen() || rs.currentRowId() == 0)
        return;
    // A change told of is checked against the row itself: a mark only
    // where the stored row really differs from the one shown.
    setChangedMark(!rs.storedAsRead());
}

void DataEntryScreen::setChangedMark(bool on)
{
    if (!on) {
        if (m_changedMark)
            m_changedMark->hide();
        return;
    }
    if (!m_changedMark) {
        // Made on first use and added to the status bar, which is shown with it; later calls only
        // show it again.
        m_changedMark = new QLabel(this);
        m_changedMark->setObjectName(QStringLiteral("lblChangedByOther"));
        m_changedMark->setText(QStringLiteral(
            "Another user changed this record since it was shown here: saving it will show you "
            "the stored record instead."));
        // Dark text on light yellow: readable whatever the colour choice.
        m_changedMark->setAutoFillBackground(true);
        QPalette p = m_changedMark->palette();
        p.setColor(QPalette::Window, QColor(255, 244, 179));
        p.setColor(QPalette::WindowText, QColor(32, 32, 32));
        m_changedMark->setPalette(p);
        m_changedMark->setMargin(4);
        statusBar()->addWidget(m_changedMark, 1);
    }
    m_changedMark->setAccessibleName(m_changedMark->text());
    m_changedMark->show();
    statusBar()->show();
}

void DataEntryScreen::onConnectionBack()
{
    if (modCommon::CurrentForm() != this)
        return;
    // A save whose outcome was unknown is answered by showing the stored record, instead of a
    // plain refresh.
    if (m_showStoredWhenBack) {
        m_showStoredWhenBack = false;
        showStoredRecord();
        return;
    }
    refreshRecordList();
}

void DataEntryScreen::showStoredRecord()
{
    // Here the current item counts even when not selected, unlike in refreshRecordList.
    const QListWidgetItem* current = m_list->currentItem();
    const QString text = current ? current->text() : QString();
    fillList();
    const auto found = text.isEmpty()
                           ? QList<QListWidgetItem*>()
                           : m_list->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found.isEmpty()) {
        // The record is gone: the screen starts a new one.
        clearClicked();
        return;
    }
    {
        const QSignalBlocker block(m_list);
        m_list->setCurrentItem(found.first());
    }
    setChangedMark(false);
    // The record is loaded again as stored now, with the mark hidden.
    loadRecord(text);
}

bool DataEntryScreen::confirmDelete(const QString& prompt)
{
    // A delete takes what hangs from the record along (a team its whole
    // season): Enter answers No.
    return showMessage(prompt, MessageIcon::Stop, MessageButtons::YesNo, MessageAnswer::No)
           == MessageAnswer::Yes;
}

// --- window rules ------------------------------------------------------------

void DataEntryScreen::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates s = windowState();
        // A restored window is maximized again on the next turn of the event loop, unless it was
        // minimized or maximized in the meantime.
        if (!(s & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
            QTimer::singleShot(0, this, [this] {
                if (!(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)))
                    showMaximized();
            });
    }
}

void DataEntryScreen::closeEvent(QCloseEvent* e)
{
    // A change still open while Clear is on is dropped with a notice; the window closes in every
    // case.
    if (RecordChanged && isOn(Action::Clear))
        showMessage(QStringLiteral("This record will not be updated ...\nResubmit later ..."),
                    MessageIcon::Information);
    RecordChanged = false;
    e->accept();
}

bool DataEntryScreen::eventFilter(QObject* watched, QEvent* e)
{
    // Wheel events over any filtered list are swallowed.
    if (e->type() == QEvent::Wheel && qobject_cast<QComboBox*>(watched))
        return true;
    // Moving through the record list with the arrow keys picks the record the
    // selection lands on, as a click would.
    if (watched == m_list && e->type() == QEvent::KeyRelease) {
        // On key release the selection has already moved, so the record picked is the one the key
        // landed on.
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
