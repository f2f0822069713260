#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace velmora::test {

class TestDatabase;
struct ScreenFixture;

// A value put into a control as the user would: typed into a text box or
// an editable list, chosen from a drop-down list, pasted into the notes. An
// empty value empties a box by an edit, or leaves a list without a choice.
struct Entry {
    QString control;
    QString value;
};

// One check of a new record: the values typed (after the screen's first
// edit) and the control the save stops at with its message; an empty
// `failing` means the record is stored, and `stored` is then what the
// screen's storedSql reads back, columns joined by "|".
struct RequiredCase {
    QString name;
    QList<Entry> values;
    QString failing;
    QString message;
    QString stored;
};

// One data-entry screen, described for the tests of the behaviour every
// screen shares (tests/screens/tst_screens.cpp): the required checks in
// order, the duplicate message, the save question and its answers, a failed
// save keeping the input, the button states, and how the screen looks. A
// new screen joins those tests by adding its case to screenCases().
struct ScreenCase {
    QString name;  // row tag: "League"
    int index = 0;
    QString form;     // "frmLeague"
    QString heading;  // "League Information"
    QString listName; // "lstLeagues"
    QString table;    // the table the screen writes

    // Everything the screen needs, with two stored records listed as
    // `first` and `second` (in list order) once the screen is open.
    std::function<void(TestDatabase&)> seed;
    QString first;
    QString second;
    // From arrival to where records are listed and a new one can be typed:
    // the selection lists chosen.
    std::function<void(ScreenFixture&)> open;
    // What starts a new record before its first edit: nothing on screens
    // where typing does; picking a player without a stored line on the
    // statistics screens, where an edit never turns Add on (pickStartsNew).
    // On a screen that adds no records (addsRecords), the pick of the
    // stored record that `touch` and `valid` change.
    std::function<void(ScreenFixture&)> startNew = [](ScreenFixture&) {};

    // The first edit of a new record; it stays through every refused save.
    Entry touch;
    // What the touched control shows once a save has cleared the screen
    // (a figure list shows "00").
    QString touchCleared;
    // A complete new record that passes every check, listed as validEntry
    // between `first` and `second` when names are ordered without regard to
    // letter case.
    QList<Entry> valid;
    QString validEntry;
    // The key of `first` typed into a new record, exactly and in other
    // letters' case; and the key control a renaming changes.
    QList<Entry> duplicateOfFirst;
    QList<Entry> caseVariantOfFirst;
    // What a loaded `first` and `second` show in one control.
    Entry firstShows;
    Entry secondShows;
    // An edit of a loaded record that passes the checks, and the query of
    // the stored value it changes for `first`.
    Entry change;
    QString changedSql;
    // A required control: emptied on a loaded record, the save is refused.
    // Empty where nothing required can be emptied on a loaded record.
    QString emptiedRequired;
    // Every row of the screen's table, for "nothing was written".
    QString dumpSql;
    // The new record's stored columns (RequiredCase::stored).
    QString storedSql;
    // The required checks, each on a fresh new record.
    QList<RequiredCase> required;

    // Returning from a report or help window keeps the input (every screen
    // with a league list) or starts afresh (the League screen).
    bool keepsInputOnReturn = true;
    // The save question is asked before another record is loaded and
    // before the screen is left (not on the Schedule and Results screens,
    // which drop the change and go on).
    bool offersSave = true;
    // A screen reached by the navigation bar from this one.
    int elsewhere = 0;

    // --- where a screen differs from the typed-record pattern ---
    // New records are added, and records deleted, on this screen. Not on
    // the Results screen, which records the scores of the games the
    // Schedule screen added: Add and Delete stay off, nothing is required
    // and no key is typed; `touch` and `valid` change the game `startNew`
    // picks.
    bool addsRecords = true;
    // What starts a new record on a screen that adds them: an edit, which
    // turns Add on; or, on the statistics screens, the pick of a player
    // (startNew, or the last choice of `open`), which sets Add before
    // anything is edited, and an edit there never does.
    bool pickStartsNew = false;
    // Whether the record list holds the screen's own records. The Batting
    // and Pitching screens list the team's roster instead, which a save
    // does not change: it lists first, validEntry and second from the start.
    bool listsOwnRecords = true;
    // Add, Update and Delete once `open` has run: "000", or "100" where the
    // last choice of `open` starts a new record (the Fielding screen's
    // player).
    QString arrivalButtons = QStringLiteral("000");
    // The buttons of a loaded record, and after it was updated.
    QString loadedButtons = QStringLiteral("0111");
    QString savedButtons = QStringLiteral("0000");
    // Screens whose key is picked, not typed: another program stores the
    // new record's key after the pick, so that the save meets a duplicate.
    // Unset where duplicateOfFirst types the key.
    std::function<void(ScreenFixture&)> storeKeyElsewhere;
    // What a new record with the key of `first` is told: the duplicate
    // message, or on the Schedule screen the message of the team already
    // having a game at that time.
    QString duplicateMessage = QStringLiteral("Duplicate record ... cannot update data base.");
    // An update may change a loaded record's key (a renaming). Not on the
    // Schedule and Results screens (a game keeps its date, time and teams)
    // nor on the statistics screens (the player and the position are
    // picked).
    bool keyEditable = true;
    // An edit of a loaded record that a check refuses, with the message and
    // the control that gets the focus. Unset: emptiedRequired emptied, with
    // the required-field message on it. A screen with neither has no check
    // that can refuse a loaded record.
    Entry refusingEdit;
    QString refusedMessage;
    QString refusedFocus;
    // The notes box.
    QString notes = QStringLiteral("txtNotes");
    // An editable drop-down list and a text box that show the same text
    // alike in the chosen font; empty on a screen without either.
    QString sampleList = QStringLiteral("cboState");
    QString sampleBox = QStringLiteral("txtCity");
    QString sampleText = QStringLiteral("Wyoming");

    // --- before the chain is chosen, and the text boxes ---
    // What the chain's first list offers on arrival, in order (only the
    // leagues that can hold the screen's records); empty on a screen
    // without a chain.
    QStringList offeredOnArrival;
    // The navigation bar on arrival (see ScreenFixture::navigation).
    QString navigationOnArrival;
    // The boxes open before the chain is chosen (every other box waits).
    QStringList openOnArrival;
    // Text boxes and the columns of `table` whose defined sizes they take
    // (an editable list: the box it is typed in); an empty column: the box
    // takes no size of a column (the telephone's parts).
    QList<Entry> sizedBoxes;
    // Where the focus goes once a record is loaded from the list, and once
    // "Clear" has emptied the screen.
    QString focusOnLoad;
    QString focusAfterClear;
    // Boxes whose accessible names say more than "has one": a caption of
    // the box's own, or a fuller name where the label serves several boxes.
    QList<Entry> spokenNames;

    bool hasChain() const { return !offeredOnArrival.isEmpty(); }

    // What the record list shows once `open` has run.
    QStringList listedOnArrival() const;
    // The refusing edit, its message and its focus (see refusingEdit).
    bool canRefuseLoaded() const { return !refusingEdit.control.isEmpty() || !emptiedRequired.isEmpty(); }
    Entry refusal() const;
    QString refusalMessage() const;
    QString refusalFocus() const;
};

// Every data-entry screen the program has, in screen-index order.
const QList<ScreenCase>& screenCases();
const ScreenCase* findScreenCase(const QString& name);

// Puts the value into the control as the user would (see Entry). A check
// box or an option button is clicked until it shows the value: "1" checked,
// "0" not.
void put(ScreenFixture& f, const Entry& e);
void put(ScreenFixture& f, const QList<Entry>& entries);

}  // namespace velmora::test
