#pragma once

#include <QMainWindow>
#include <QString>

#include "shell/KeyFilters.h"
#include "store/RecordSet.h"
#include "store/StoreResult.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace velmora::shell {

class NavigationBar;

// What every data-entry screen shares: the navigation bar, the Options,
// Reports and Help menus, the record list, the four action buttons and
// their states, change tracking, the save question, the key rules and the
// window rules. A screen adds its fields, lists, checks and queries.
class DataEntryScreen : public QMainWindow {
    Q_OBJECT
public:
    enum class Action { Add = 0, Update = 1, Delete = 2, Clear = 3 };

    // index: the screen's navigation index; formName: "frmLeague";
    // heading: "League Information"; listName: "lstLeagues";
    // helpForm: "frmHelpLeague".
    DataEntryScreen(int index, const QString& formName, const QString& heading,
                    const QString& listName, const QString& helpForm, QWidget* parent = nullptr);
    ~DataEntryScreen() override;

    int screenIndex() const { return m_index; }

    // The start routine: runs when the screen is shown by GoToScreen and
    // whenever the user comes back to it from a report or help window.
    void activate();

    NavigationBar* navigationBar() const { return m_nav; }
    QPushButton* actionButton(int i) const { return m_buttons[i]; }
    QPushButton* actionButton(Action a) const { return m_buttons[int(a)]; }
    QListWidget* recordList() const { return m_list; }
    QAction* reportMenu(int reportMenuIndex) const;

    bool RecordChanged = false;
    bool SavePromptFailed = false;
    bool SizesLoaded = false;

    // Clicks a navigation entry as the user would (only when it is enabled).
    void navigateTo(int index);
    // The save question; see the program's conventions for data-entry screens.
    void OfferSave();

signals:
    void navigationRequested(int index);

protected:
    // --- what each screen supplies ---
    // True when returning to the screen must keep it as it is: on every
    // screen with a league list, once a league is chosen. The League screen
    // has none and starts afresh every time.
    virtual bool activationGuard() const;
    virtual void startFresh() = 0;
    virtual void ClearEntry() = 0;
    // Refills the record list.
    virtual void fillList() = 0;
    // Checks and stores; leaves the screen cleared on success, unchanged on
    // failure.
    virtual void SaveRecord(Action action) = 0;
    // Loads the record picked from the list.
    virtual void loadRecord(const QString& text) = 0;
    // The delete confirmation text.
    virtual QString deletePrompt() const = 0;
    // Focus rule after Add, Update, Delete and Clear.
    virtual void afterAction() {}
    // "Clear": by default clears, removes the list's selection and refills it.
    virtual void clearClicked();
    // The Schedule and Results screens never ask the save question.
    virtual bool offersSave() const { return true; }

    // --- building blocks for the screens ---
    QVBoxLayout* selectionArea() const { return m_selectionArea; }
    // A selection list (league, team, game) in the row above the record
    // list, with its label. Choosing from it is not an edit of the record.
    QComboBox* selectionList(const QString& name, const QString& caption);
    // Whether the league list (cboLeagues) shows a league.
    bool leagueIsChosen() const;
    // Enables or disables every bound control of the record.
    void setBoundFieldsEnabled(bool on);
    QGridLayout* fieldsGrid() const { return m_fields; }
    QWidget* fieldsPanel() const { return m_fieldsPanel; }
    QLabel* label(const QString& caption, QWidget* buddy);
    QLineEdit* lineEdit(const QString& name);
    QComboBox* comboBox(const QString& name, bool editable = false);
    QPlainTextEdit* notesBox(const QString& name = QStringLiteral("txtNotes"));
    // Puts the three telephone boxes on one row of the fields grid under the
    // label "Telephone", each with its own accessible name.
    void addTelephoneRow(int row, QLineEdit* areaCode, QLineEdit* prefix, QLineEdit* extension);
    // Edits of these controls mark the record changed: typing in a text box,
    // choosing an entry of a drop-down list.
    void trackEdits(QLineEdit* w);
    void trackEdits(QPlainTextEdit* w);
    void trackEdits(QComboBox* w);
    // Key rules, with Enter moving on to next.
    KeyRule* plainBox(QWidget* w, QWidget* next);
    KeyRule* nameBox(QWidget* w, QWidget* next);
    KeyRule* digitBox(QLineEdit* w, int length, QWidget* next);
    KeyRule* notesKeys(QPlainTextEdit* w);

    // An edit of the record: Add on unless Update is; Clear on; changed.
    void markEdit();
    void setButtons(bool add, bool update, bool del, bool clear);
    bool isOn(Action a) const;
    // Sets texts without the change counting as an edit.
    void setText(QLineEdit* w, const QString& text);
    void setText(QPlainTextEdit* w, const QString& text);
    void setComboText(QComboBox* w, const QString& text);
    // Fills the "State or Country" list from tbStates.
    void fillStates(QComboBox* w);
    // Fills a drop-down list with one column of a query's rows, in the
    // query's order, with nothing chosen.
    void fillCombo(QComboBox* w, const QString& sql, const QString& column,
                   const QVariantList& binds = {});
    // Empties the record list and refills it with one column of a query's
    // rows, in the query's order.
    void fillRecordList(const QString& sql, const QString& column, const QVariantList& binds = {});
    // Removes the record list's selection without it counting as a pick.
    void clearListSelection();
    // Sets maximum lengths from the defined column sizes.
    void setMaxLength(QLineEdit* w, const QString& table, const QString& column);

    // The record's controls and the columns they edit. Loading, writing and
    // clearing go through these bindings, in the order they were made.
    void bindColumn(QWidget* control, const QString& column);
    // The three telephone boxes, stored joined in one column and split back.
    void bindTelephone(QLineEdit* areaCode, QLineEdit* prefix, QLineEdit* extension,
                       const QString& column = QStringLiteral("Telephone"));
    void loadBoundColumns(const store::RecordSet& rs);
    void writeBoundColumns(store::RecordSet& rs) const;
    void clearBoundColumns();
    // The text of a text box, notes box or drop-down list.
    static QString textOf(const QWidget* control);

    // Shared messages.
    void ShowRequiredMessage(QWidget* control);
    void ShowLengthMessage(QWidget* control, int length);
    // The engine refused a save: the duplicate message for a clash with
    // stored data, the engine's own error otherwise.
    void showSaveFailure(const store::StoreResult& result);
    bool confirmDelete(const QString& prompt);

    // Runs the button as a click would.
    void clickAction(Action a);

    bool m_programmatic = false;  // set while the program itself fills controls

    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenus(const QString& helpForm);
    void onActionClicked(int i);
    void onListPick(QListWidgetItem* item);

    int m_index;
    NavigationBar* m_nav = nullptr;
    QPushButton* m_buttons[4] = {};
    QListWidget* m_list = nullptr;
    QVBoxLayout* m_selectionArea = nullptr;
    QWidget* m_fieldsPanel = nullptr;
    QGridLayout* m_fields = nullptr;
    QAction* m_reportMenus[8] = {};
    struct Binding {
        QWidget* control;
        QString column;
        QLineEdit* prefix = nullptr;     // telephone only
        QLineEdit* extension = nullptr;  // telephone only
    };
    QList<Binding> m_bindings;
    QHBoxLayout* m_selectionRow = nullptr;
    QComboBox* m_leagueList = nullptr;
    QString m_helpForm;
};

}  // namespace velmora::shell
