#pragma once

#include <QHash>
#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "domain/CheckResult.h"
#include "shell/ColumnBinder.h"
#include "shell/KeyFilters.h"
#include "store/ListQuery.h"
#include "store/RecordSet.h"
#include "store/StoreResult.h"

class QAbstractButton;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora::shell {

class NavigationBar;

// One box of a record as a screen declares it (see
// DataEntryScreen::declareFields).
struct FieldDecl {
    enum class Kind {
        Text,       // a text box
        Name,       // a text box holding a name (its own key rule)
        Digits,     // a text box of digits; `length` of them typed move on
        State,      // the editable "State or Country" list
        Figures,    // a list of two-digit figures `first` .. `length`
        Choice,     // a drop-down list of the fixed `entries` (or filled by the screen)
        NameList,   // an editable list of names the screen fills: a name is typed or chosen
        Notes,      // the notes box, which takes the room left over
        Value,      // a label showing a value of the record, beside its caption (no box)
        Telephone,  // the three telephone boxes on the "Telephone" row
    };
    Kind kind = Kind::Text;
    QString name;     // object name ("txtCity"); the telephone's boxes have their own
    // The label of the box's row; empty: the box sits under the row before.
    QString caption;
    QString column;   // the column it edits
    int length = 0;
    int first = 0;
    QString accessibleName;  // for a box without a caption of its own
    Qt::Alignment align = {};
    QStringList entries;  // Choice
    // Several boxes on one row: a box `beside` the one declared before it
    // joins that box's row, after its own small caption (`lineCaption`,
    // which may be empty). The first box of such a row may have a small
    // caption too (the row's label then names the row, not the box).
    bool beside = false;
    QString lineCaption;
    int stretch = 0;      // the box's share of its row's room; none set: the row ends in space
    int digitsWide = 0;   // at most as wide as this many digits
    // False: the screen loads, writes and clears the box by a rule of its
    // own (the column still gives a text box its length).
    bool bound = true;
    // The screen gives the box its keys itself (no Enter rule of the base).
    bool ownKeys = false;
    // The row's label is one the screen changes (a team's name beside its
    // runs): made empty under this object name, found with field<QLabel>.
    QString captionLabel;
    // Saving refuses an empty box that is required, or required while the
    // box named here holds text.
    bool required = false;
    QString requiredWith;

    static FieldDecl text(const QString& name, const QString& caption, const QString& column);
    static FieldDecl nameOf(const QString& name, const QString& caption, const QString& column);
    static FieldDecl digits(const QString& name, const QString& caption, const QString& column,
                            int length);
    static FieldDecl secondLine(const QString& name, const QString& accessibleName,
                                const QString& column);
    static FieldDecl state();
    static FieldDecl figures(const QString& name, const QString& caption, const QString& column,
                             int last, int first = 0);
    static FieldDecl choice(const QString& name, const QString& caption, const QString& column,
                            const QStringList& entries = {});
    static FieldDecl nameList(const QString& name, const QString& caption, const QString& column);
    static FieldDecl telephone();
    static FieldDecl notes(const QString& name = QStringLiteral("txtNotes"),
                           const QString& column = QStringLiteral("Notes"));
    static FieldDecl value(const QString& name, const QString& caption);

    FieldDecl& mustHave() { required = true; return *this; }
    FieldDecl& mustHaveWith(const QString& other) { requiredWith = other; return *this; }
    FieldDecl& aligned(Qt::Alignment a) { align = a; return *this; }
    FieldDecl& besideBefore(const QString& smallCaption = {})
    {
        beside = true;
        lineCaption = smallCaption;
        return *this;
    }
    FieldDecl& captioned(const QString& smallCaption) { lineCaption = smallCaption; return *this; }
    FieldDecl& stretched(int share) { stretch = share; return *this; }
    FieldDecl& wide(int digits) { digitsWide = digits; return *this; }
    FieldDecl& spokenAs(const QString& name) { accessibleName = name; return *this; }
    FieldDecl& unbound() { bound = false; return *this; }
    FieldDecl& keysOfItsOwn() { ownKeys = true; return *this; }
    FieldDecl& captionShownBy(const QString& labelName) { captionLabel = labelName; return *this; }
};

// What every data-entry screen shares: the navigation bar, the Options,
// Reports and Help menus, the record list, the four action buttons and
// their states, change tracking, the save question, the key rules and the
// window rules; the selection chain (league, then team, then game or
// player), the bindings of the record's controls to its columns, and the
// layout of the fields. A screen declares its chain, fields, bindings,
// checks and queries.
class DataEntryScreen : public QMainWindow {
    Q_OBJECT
public:
    enum class Action { Add = 0, Update = 1, Delete = 2, Clear = 3 };

    // One list of the selection chain. Choosing an entry (a non-blank one;
    // a blank choice does nothing) empties the lists after it and fills the
    // next one, then, in this order: the record list is emptied, or filled
    // (fillList) when this is the chain's last list; ClearEntry runs when
    // clearsEntry is set; `enable` and `disable` are applied; "Clear" is
    // turned on when clearOn is set (so that it takes the user back); then
    // `chosen` runs and the focus goes to `focus`. Choosing from a list is
    // never an edit of the record.
    struct SelectionStep {
        QComboBox* list = nullptr;
        // The list's entries for the choices of the lists before it, in
        // chain order (the league for the team list, ...).
        std::function<store::ListQuery(const QStringList& earlier)> entries;
        bool clearsEntry = true;
        bool clearOn = true;
        QList<QWidget*> enable;
        QList<QWidget*> disable;
        QWidget* focus = nullptr;
        std::function<void()> chosen;
    };

    // index: the screen's navigation index; formName: "frmLeague";
    // heading: "League Information"; listName: "lstLeagues";
    // helpForm: "frmHelpLeague".
    DataEntryScreen(int index, const QString& formName, const QString& heading,
                    const QString& listName, const QString& helpForm, QWidget* parent = nullptr);
    ~DataEntryScreen() override;

    int screenIndex() const { return m_index; }

    // The texts of the shared required and length messages, for checks
    // made away from a screen (an import of rows from a file reports them
    // per row).
    static QString requiredMessage();
    static QString lengthMessage(int length);

    // The start routine: runs when the screen is shown by GoToScreen and
    // whenever the user comes back to it from a report or help window.
    void activate();

    NavigationBar* navigationBar() const { return m_nav; }
    QPushButton* actionButton(int i) const { return m_buttons[i]; }
    QPushButton* actionButton(Action a) const { return m_buttons[int(a)]; }
    QListWidget* recordList() const { return m_list; }
    // The top-level entry of the Reports menu of a ReportMenu index.
    QAction* reportMenu(int reportMenuIndex) const;

    bool RecordChanged = false;
    bool SavePromptFailed = false;
    bool SizesLoaded = false;

    // Refills the record list as the data base holds it now, keeping the
    // record picked, the buttons' states and what the user typed: when
    // another user stored or deleted something, and when the server can be
    // reached again.
    void refreshRecordList();
    // The mark that another user changed the record shown since it was
    // read (null while it does not show).
    QLabel* changedMark() const { return m_changedMark; }

    // Clicks a navigation entry as the user would (only when it is enabled).
    void navigateTo(int index);
    // The save question; see the program's conventions for data-entry screens.
    void OfferSave();

    // The selection lists in chain order, and what they show.
    QList<QComboBox*> selectionLists() const;
    QStringList chainChoices() const;
    // Every list of the chain shows an entry (true for a screen without one).
    bool chainComplete() const;

signals:
    void navigationRequested(int index);

protected:
    // --- what each screen supplies ---
    // True when returning to the screen must keep it as it is: by default,
    // once the chain's first list (the league) shows an entry. The League
    // screen has no chain and starts afresh every time.
    virtual bool activationGuard() const;
    // By default: ClearEntry, the "State or Country" lists refilled, the
    // chain's first list filled (the others emptied), the record list filled.
    virtual void startFresh();
    // Empties the record for a new one; by default as clearDeclared does.
    virtual void ClearEntry() { clearDeclared(); }
    // Refills the record list.
    virtual void fillList() = 0;
    // Checks and stores (Add, Update) or deletes (Delete). True when the
    // record was stored or deleted, which leaves the screen cleared; false
    // when a check or the store refused it, which leaves the input as it
    // was, told why.
    virtual bool SaveRecord(Action action) = 0;
    // Loads the record picked from the list.
    virtual void loadRecord(const QString& text) = 0;
    // The delete confirmation text.
    virtual QString deletePrompt() const = 0;
    // Focus rule after Add, Update, Delete and Clear.
    virtual void afterAction() {}
    // "Clear": by default clears, removes the list's selection and refills it.
    virtual void clearClicked();
    // While one lives (through a "Clear"), the record list takes no pick:
    // what clearing does to the list is no choice of the user's.
    class ClearingGuard {
    public:
        ClearingGuard();
        ~ClearingGuard();
        ClearingGuard(const ClearingGuard&) = delete;
        ClearingGuard& operator=(const ClearingGuard&) = delete;
    };
    // The Schedule and Results screens never ask the save question.
    virtual bool offersSave() const { return true; }
    // The edit policy: whether an edit of a new record turns "Add" on. On
    // the statistics screens an edit never does: Add is set only by picking
    // a player.
    virtual bool editTurnsOnAdd() const { return true; }

    // --- the selection chain ---
    // Adds the next list of the chain (its label on the row above the
    // record list) with the query of its entries; the screen completes the
    // returned step (what a choice enables, disables, where the focus goes).
    SelectionStep& addSelectionStep(const QString& name, const QString& caption,
                                    std::function<store::ListQuery(const QStringList& earlier)> entries);
    SelectionStep& selectionStep(int i) { return *m_steps.at(size_t(i)); }
    // How many selection lists share a row (three unless set); set before
    // the first step is added, for lists whose entries are long.
    void setSelectionListsPerRow(int n);
    // The list takes the rest of its row, for entries longer than the
    // lists beside it allow; the next list starts on a new row.
    void giveSelectionListItsRow(QComboBox* list);
    // Fills the chain's first list afresh, with nothing chosen, and empties
    // the lists after it.
    void startChain();
    // The choice of the chain's list i made again, as if the user chose the
    // entry it shows anew (nothing when it shows none).
    void chooseAgain(int i);
    // Whether the chain's first list (the league) shows an entry.
    bool leagueIsChosen() const;
    // The text of the chain's list i.
    QString choice(int i) const;

    // --- the record's controls ---
    // Builds the record's boxes as declared, top to bottom: each box, its
    // row and label (whose caption is the box's accessible name), its
    // binding to its column, its key rule with Enter moving on to the next
    // declared box, and the tab order from the selection lists through the
    // boxes. `table` gives the text boxes their lengths (applyColumnSizes).
    void declareFields(const QString& table, const QList<FieldDecl>& fields);
    // Every declared box, in declared order (the telephone's three each;
    // a value label is no box).
    QList<QWidget*> declaredBoxes() const { return m_declaredOrder; }
    // The declared box of that object name.
    template <class T>
    T* field(const QString& name) const
    {
        return qobject_cast<T*>(m_boxes.value(name));
    }
    // Every declared text box takes the defined size of its column.
    void applyColumnSizes();
    // The first declared box that saving requires and that is empty, in
    // declared order; null when none is.
    QWidget* firstMissingField() const;

    // --- the flow of a screen of declared boxes ---
    // Refills the record list from the query, with the buttons off; the
    // first time, the declared text boxes take their columns' sizes and the
    // chain's first list the focus.
    void fillDeclaredList(const store::ListQuery& query);
    // Empties the bound boxes. Without a chain, or with it not complete,
    // the buttons go off (and the declared boxes close, under a chain).
    // The navigation is set again; the chain's first list opens and takes
    // the focus (the first box, on a screen without a chain).
    void clearDeclared();
    // Makes the rows the screen's record and shows it in the bound boxes,
    // unchanged; false, and nothing shown, when they hold no row.
    bool showRecord(store::RecordSet rows);
    // How a record of declared boxes is stored (saveDeclared).
    struct DeclaredSave {
        // Runs first in the unit of work of an Add or Update: a refusal (a
        // name that differs from another only in letter case) or the other
        // rows that go with this one (a renaming); a failure stores nothing.
        std::function<store::StoreResult(Action)> first;
        // Runs first in the unit of work of a Delete: the other rows that go
        // with this one; a failure deletes nothing.
        std::function<store::StoreResult()> beforeDelete;
        // A new row of the screen's table, for Add.
        std::function<store::RecordSet()> newRow;
        // The columns no box holds (the league chosen, a composed key).
        std::function<void(store::RecordSet&)> columns;
    };
    // Delete removes the loaded row after `beforeDelete`. Add and Update refuse a
    // missing required box, then run `first`, take a new row or the loaded
    // one, write `columns` and the bound boxes and store the row. It is all
    // one unit of work, and ends as finishSave ends it.
    bool saveDeclared(Action action, const DeclaredSave& how);

    QGridLayout* fieldsGrid() const { return m_fields; }
    QWidget* fieldsPanel() const { return m_fieldsPanel; }
    // A label for a box; its caption becomes the box's accessible name.
    QLabel* label(const QString& caption, QWidget* buddy);
    QLineEdit* lineEdit(const QString& name);
    // A drop-down list: of fixed entries, sized to show each whole; or
    // editable, sized by the screen.
    QComboBox* comboBox(const QString& name, bool editable = false);
    // A drop-down list of two-digit figures "first" .. "last" ("00" .. "15");
    // choosing one is an edit. A figure can be typed as a number: "4" for
    // "04", "1" then "2" for "12" (see ChoiceList).
    QComboBox* figureList(const QString& name, int last, int first = 0);
    QPlainTextEdit* notesBox(const QString& name = QStringLiteral("txtNotes"));

    // Rows of the fields, top to bottom: a caption and its box (or boxes);
    // a box under the row before, without a caption; the telephone; the
    // notes, which take the room left over.
    void addField(const QString& caption, QWidget* box, Qt::Alignment align = {});
    void addField(const QString& caption, QWidget* buddy, QLayout* boxes);
    void addField(QWidget* box);
    // A row whose caption is a label the screen keeps and changes itself
    // (the Results screen names each team beside its runs).
    void addField(QLabel* caption, QWidget* box, Qt::Alignment align = {});
    void addNotesRow(QPlainTextEdit* notes);

    // Edits of these controls mark the record changed: typing in a text box,
    // choosing an entry of a drop-down list, clicking a check box or an
    // option button.
    void trackEdits(QLineEdit* w);
    void trackEdits(QPlainTextEdit* w);
    void trackEdits(QComboBox* w);
    void trackEdits(QAbstractButton* w);
    // Key rules, with Enter moving on to next.
    KeyRule* plainBox(QWidget* w, QWidget* next);
    KeyRule* notesKeys(QPlainTextEdit* w);

    // An edit of the record: Add on when the edit policy says so and Update
    // is off; Clear on; changed.
    void markEdit();
    void setButtons(bool add, bool update, bool del, bool clear);
    bool isOn(Action a) const;
    // Sets texts without the change counting as an edit.
    void setText(QLineEdit* w, const QString& text);
    void setText(QPlainTextEdit* w, const QString& text);
    void setComboText(QComboBox* w, const QString& text);
    void setChecked(QAbstractButton* w, bool on);
    // Fills a drop-down list with a query's entries, in the query's order,
    // with nothing chosen. Not an edit.
    void fillCombo(QComboBox* w, const store::ListQuery& query);
    void fillCombo(QComboBox* w, const QStringList& entries);
    // Empties the record list and refills it with a query's entries.
    void fillRecordList(const store::ListQuery& query);
    // Removes the record list's selection without it counting as a pick.
    void clearListSelection();

    // The record's controls and the columns they edit. Loading, writing and
    // clearing go through these bindings, in the order they were made.
    //  - a text box or notes box: its text;
    //  - a drop-down list: the text of its entry (a figure list: "07");
    //  - a check box or an option button: the column's yes/no value (1 or 0).
    // whenCleared: what clearing shows (a figure list "00"; an option
    // button true for the group's default choice); nothing by default.
    void bindColumn(QWidget* control, const QString& column, const QVariant& whenCleared = {});
    // The three telephone boxes, stored joined in one column and split back.
    void bindTelephone(QLineEdit* areaCode, QLineEdit* prefix, QLineEdit* extension,
                       const QString& column = QStringLiteral("Telephone"));
    void loadBoundColumns(const store::RecordSet& rs);
    void writeBoundColumns(store::RecordSet& rs) const;
    void clearBoundColumns();
    // Every bound control (the telephone's three boxes each).
    QList<QWidget*> boundControls() const;
    // The text of a text box, notes box or drop-down list.
    static QString textOf(const QWidget* control);

    // Shared messages.
    // A failed check: its message, then the focus on its control. False,
    // for a save that stops there.
    bool refuse(const domain::CheckResult& check);
    // The box a screen declared or bound for a column of its record (the
    // telephone's boxes by their part); null when it has none.
    QWidget* boxOf(const QString& column, const QString& part = QString()) const;
    void ShowRequiredMessage(QWidget* control);
    void ShowLengthMessage(QWidget* control, int length);
    // The engine refused a save: the duplicate message for a clash with
    // stored data, the engine's own error otherwise.
    void showSaveFailure(const store::StoreResult& result);
    // Refills the record list and loads the record shown before as it is
    // stored now; starts a new record when it is gone.
    void showStoredRecord();
    // Ends a save or deletion the store was asked for: a refusal is told
    // and the input stays (false); a success closes the record and clears
    // the screen (true).
    bool finishSave(const store::StoreResult& result);
    bool confirmDelete(const QString& prompt);

    // Runs the button as a click would.
    void clickAction(Action a);
    // A button of the screen's own beside the four action buttons, at the
    // right end of their row; its caption is its accessible name.
    QPushButton* addRowButton(const QString& name, const QString& caption);

    // Ctrl+N picks the record after the last one picked in the record list
    // (the first when none was), as a click on it would, save question
    // included; on the last record it does nothing. `caption` names the key
    // ("Next Player").
    void addNextRecordKey(const QString& caption);
    void pickNextRecord();

    bool m_programmatic = false;  // set while the program itself fills controls

    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // What only declared boxes use.
    // The editable "State or Country" list, filled from tbStates on every
    // fresh start; choosing from it is an edit, typing into it is not.
    QComboBox* stateList(const QString& name = QStringLiteral("cboState"));
    // The three telephone boxes on one row under the label "Telephone", each
    // with its own accessible name.
    void addTelephoneRow(QLineEdit* areaCode, QLineEdit* prefix, QLineEdit* extension);
    // The telephone boxes' accessible names and widths, wherever they stand.
    static void shapeTelephone(QLineEdit* areaCode, QLineEdit* prefix, QLineEdit* extension);
    // Several boxes on one row: make a line, then add boxes to it with a
    // caption before each (an empty caption adds the box alone).
    QHBoxLayout* fieldLine();
    void addToLine(QHBoxLayout* line, const QString& caption, QWidget* box);
    KeyRule* nameBox(QWidget* w, QWidget* next);
    KeyRule* digitBox(QLineEdit* w, int length, QWidget* next);
    // Sets maximum lengths from the defined column sizes.
    void setMaxLength(QLineEdit* w, const QString& table, const QString& column);

    void buildMenus(const QString& helpForm);
    void addDeclaredRow(const QList<std::pair<const FieldDecl*, QWidget*>>& row);
    void onActionClicked(int i);
    void onListPick(QListWidgetItem* item);
    void onStepChosen(size_t step, int index);
    // Another user's change of the record shown: marked before the user
    // saves (his save would be refused and show the stored record).
    void checkRecordStillAsRead();
    void setChangedMark(bool on);
    void onConnectionBack();
    QComboBox* makeSelectionList(const QString& name, const QString& caption);

    int m_index;
    NavigationBar* m_nav = nullptr;
    QPushButton* m_buttons[4] = {};
    QHBoxLayout* m_buttonRow = nullptr;
    QListWidget* m_list = nullptr;
    QVBoxLayout* m_selectionArea = nullptr;
    QWidget* m_fieldsPanel = nullptr;
    QGridLayout* m_fields = nullptr;
    int m_fieldRow = 0;
    QAction* m_reportMenus[8] = {};
    ColumnBinder m_binder{m_programmatic};
    QString m_declaredTable;
    QList<std::pair<FieldDecl, QWidget*>> m_declared;
    QHash<QString, QWidget*> m_boxes;  // every declared box by its object name
    QList<QWidget*> m_declaredOrder;
    QList<QComboBox*> m_stateLists;
    QHBoxLayout* m_selectionRow = nullptr;
    int m_listsPerRow = 3;  // selection lists on one row above the record list
    int m_selectionCell = 0;  // where the next selection list goes, counted along the rows
    std::vector<std::unique_ptr<SelectionStep>> m_steps;
    QString m_helpForm;
    QString m_lastPicked;  // the text of the record last loaded from the list
    QAction* m_nextRecord = nullptr;
    QLabel* m_changedMark = nullptr;
    // A save whose outcome the server did not tell: the record is shown as
    // stored once the server can be reached again.
    bool m_showStoredWhenBack = false;
};

}  // namespace velmora::shell
