// The behaviour every data-entry screen shares, run for each screen of the
// table in support/ScreenCases: the required checks in order, the duplicate
// message (also for names that differ only in letter case), the save
// question and its answers, a failed save keeping the input, the button
// states, leaving and closing, and how the screen looks: it fits an
// 800 x 600 screen, uses the room of a larger one, shows every box in the
// chosen font, shows disabled controls as disabled, keeps labels clear of
// their boxes and shows the entries of its lists whole.
#include <QAbstractItemView>
#include <QAccessible>
#include <QLayout>
#include <QToolButton>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QMap>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSqlQuery>
#include <QStyleOptionComboBox>
#include <QtTest>
#include <cmath>

#include "screens/Screens.h"
#include "shell/ModCommon.h"
#include "shell/NavigationBar.h"
#include "shell/NotesBox.h"
#include "shell/Options.h"
#include "support/Contrast.h"
#include "support/ScreenCases.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using shell::MessageAnswer;
using shell::MessageIcon;
using test::Entry;
using test::ScreenCase;
using test::ScreenFixture;
using test::kDuplicate;
using test::kQuestion;
using test::kRequired;

namespace {

const QString kNotUpdated = QStringLiteral("This record will not be updated ...\nResubmit later ...");

// The screen of the row's case, opened on its seeded records.
struct Opened {
    const ScreenCase& c;
    ScreenFixture f;
    explicit Opened(const ScreenCase& sc) : c(sc)
    {
        c.seed(f.data);
        f.go(c.index);
        c.open(f);
    }
    QStringList dump() { return f.rows(c.dumpSql); }
    // A new record: the first edit, then the values.
    void typeNew(const QList<Entry>& values)
    {
        c.startNew(f);
        test::put(f, c.touch);
        test::put(f, values);
    }
    QString shown(const QString& control) const
    {
        return textOf(f.find(control));
    }
    static QString textOf(const QWidget* w)
    {
        if (auto* e = qobject_cast<const QLineEdit*>(w))
            return e->text();
        if (auto* n = qobject_cast<const QPlainTextEdit*>(w))
            return n->toPlainText();
        if (auto* c = qobject_cast<const QComboBox*>(w))
            return c->currentText();
        if (auto* b = qobject_cast<const QAbstractButton*>(w))
            return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        return {};
    }
};

const ScreenCase& caseOf(const QString& name)
{
    const ScreenCase* c = test::findScreenCase(name);
    if (!c)
        qFatal("no screen case %s", qPrintable(name));
    return *c;
}

void screenRows(const std::function<bool(const ScreenCase&)>& which = {})
{
    QTest::addColumn<QString>("screen");
    for (const ScreenCase& c : test::screenCases())
        if (!which || which(c))
            QTest::newRow(qPrintable(c.name)) << c.name;
}

// How a screen is laid out, named and coloured does not depend on where its
// records are kept: such cases run on the file engine only, and the
// server's run of the suite spends its time on what the server changes.
#define LOOK_ONLY()                                                                          \
    if (test::onServer())                                                                    \
        QSKIP("how a screen looks does not depend on the engine (checked on the file engine)")

// The controls a font or colour choice reaches: text boxes and drop-down
// lists, by the program's names.
QList<QWidget*> entryControls(QWidget* screen)
{
    QList<QWidget*> out;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        const QString n = w->objectName();
        if (n.startsWith(QLatin1String("txt")) || n.startsWith(QLatin1String("cbo")))
            out << w;
    }
    return out;
}

// The part of a control that shows its text: inside the frame, left of a
// list's arrow.
QRect textArea(QWidget* w)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
        return QRect(area->viewport()->mapTo(w, QPoint(0, 0)), area->viewport()->size()).adjusted(2, 2, -2, -2);
    QRect r = w->rect().adjusted(4, 4, -4, -4);
    if (qobject_cast<QComboBox*>(w))
        r.setRight(r.right() - 24);
    return r;
}

// The bounding box of what is drawn darker than the ground in an area.
QRect inkBox(const QImage& img, const QRect& area, int darkerThan = 160)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(img.pixel(x, y)) < darkerThan)
                box |= QRect(x, y, 1, 1);
    return box;
}

double luminance(QRgb c)
{
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// The contrast of the darkest against the lightest pixel of an area: the
// text against its ground, 1 (nothing to tell apart) to 21.
double contrast(const QImage& img, const QRect& area)
{
    double dark = 1;
    double light = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const double l = luminance(img.pixel(x, y));
            dark = qMin(dark, l);
            light = qMax(light, l);
        }
    return (light + 0.05) / (dark + 0.05);
}

QImage grabOf(QWidget* w)
{
    QCoreApplication::processEvents();
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Sets the window to a size as a screen of that size would, and lets the
// layout settle.
void resizeTo(QWidget* window, const QSize& size)
{
    window->setGeometry(QRect(window->geometry().topLeft(), size));
    QCoreApplication::processEvents();
    if (QLayout* l = window->layout())
        l->activate();
    QCoreApplication::processEvents();
}

// Controls a person reads or types into (not their inner parts or the
// containers that hold them).
QList<QWidget*> leafControls(QWidget* screen)
{
    QList<QWidget*> out;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().isEmpty() || w->isWindow())
            continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPlainTextEdit*>(w)
            || qobject_cast<QListWidget*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QLabel*>(w)
            || qobject_cast<QAbstractButton*>(w))
            out << w;
    }
    return out;
}

QRect rectIn(QWidget* w, QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

}  // namespace

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

    void arrival_data() { screenRows(); }
    void arrival();
    void beforeTheChainIsChosen_data()
    {
        screenRows([](const ScreenCase& c) { return c.hasChain() && !c.navigationOnArrival.isEmpty(); });
    }
    void beforeTheChainIsChosen();
    void boxesTakeTheirColumnsSizes_data()
    {
        screenRows([](const ScreenCase& c) { return !c.sizedBoxes.isEmpty(); });
    }
    void boxesTakeTheirColumnsSizes();
    void clearKeepsTheChain_data()
    {
        screenRows([](const ScreenCase& c) { return !c.focusAfterClear.isEmpty(); });
    }
    void clearKeepsTheChain();
    void everyBoxIsNamed_data()
    {
        LOOK_ONLY();
        screenRows();
    }
    void everyBoxIsNamed();
    void keysDoNotClash_data()
    {
        LOOK_ONLY();
        screenRows();
    }
    void keysDoNotClash();
    void typingTurnsOnAddAndClear_data() { screenRows(); }
    void typingTurnsOnAddAndClear();
    void requiredChecks_data();
    void requiredChecks();
    void addListsInNameOrder_data() { screenRows(); }
    void addListsInNameOrder();
    void duplicateKeepsInput_data() { screenRows(); }
    void duplicateKeepsInput();
    void caseVariantIsDuplicate_data();
    void caseVariantIsDuplicate();
    void renameOntoExistingRefused_data() { screenRows(); }
    void renameOntoExistingRefused();
    void loadedRecordButtons_data() { screenRows(); }
    void loadedRecordButtons();
    void pickWithoutChangesAsksNothing_data() { screenRows(); }
    void pickWithoutChangesAsksNothing();
    void saveQuestion_data();
    void saveQuestion();
    void failedSaveFromQuestionStays_data() { screenRows(); }
    void failedSaveFromQuestionStays();
    void engineFailureKeepsInput_data() { screenRows(); }
    void engineFailureKeepsInput();
    void navigationOffersSave_data() { screenRows(); }
    void navigationOffersSave();
    void closingWithChangesWarns_data() { screenRows(); }
    void closingWithChangesWarns();
    void returnFromReport_data() { screenRows(); }
    void returnFromReport();
    void returnKeepsTypedNewRecord_data()
    {
        screenRows([](const ScreenCase& c) { return c.addsRecords && c.keepsInputOnReturn; });
    }
    void returnKeepsTypedNewRecord();

    void fitsSmallScreen_data()
    {
        LOOK_ONLY();
        screenRows();
    }
    void fitsSmallScreen();
    void usesRoomOfLargeScreen_data()
    {
        LOOK_ONLY();
        screenRows();
    }
    void usesRoomOfLargeScreen();
    void fontChoiceReachesEveryBox_data();
    void fontChoiceReachesEveryBox();
    void disabledControlsLookDisabled_data()
    {
        LOOK_ONLY();
        screenRows();
    }
    void disabledControlsLookDisabled();
    void menuBarReadable_data()
    {
        LOOK_ONLY();
        screenRows();
    }
    void menuBarReadable();
    void labelsStandClearOfBoxes_data()
    {
        LOOK_ONLY();
        screenRows();
    }
    void labelsStandClearOfBoxes();
    void notesStopAtTheirSize_data() { screenRows(); }
    void notesStopAtTheirSize();
    void loadedNotesTakeTypingAtTheirEnd_data() { screenRows(); }
    void loadedNotesTakeTypingAtTheirEnd();
    void shownValuesAreSpoken_data() { screenRows(); }
    void shownValuesAreSpoken();
    void listsShowTheirEntriesWhole_data() { screenRows(); }
    void listsShowTheirEntriesWhole();
    void captionsLightOnBlack_data()
    {
        LOOK_ONLY();
        screenRows();
    }
    void captionsLightOnBlack();
    void listsWithoutStyleSheet_data()
    {
        LOOK_ONLY();
        screenRows();
    }
    void listsWithoutStyleSheet();
};

void TestScreens::initTestCase()
{
    screens::registerScreens();
    shell::installFontSubstitutes();
}

void TestScreens::arrival()
{
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    auto* s = o.f.screen();
    QVERIFY(s);
    QCOMPARE(s->objectName(), o.c.form);
    // The caption names the open file, or the server's database.
    QCOMPARE(s->windowTitle(), shell::modCommon::windowCaption());
    QVERIFY(s->windowTitle().startsWith("Velmora - "));
    QCOMPARE(s->findChild<QLabel*>("lblHeading")->text(), o.c.heading);
    QCOMPARE(o.f.list()->objectName(), o.c.listName);
    QCOMPARE(o.f.listed(), o.c.listedOnArrival());
    QCOMPARE(o.f.buttons().left(3), o.c.arrivalButtons);
    QVERIFY(!s->RecordChanged);
    QVERIFY(o.f.messages.shown.isEmpty());
}

void TestScreens::beforeTheChainIsChosen()
{
    // Arriving, nothing is chosen: the chain's first list offers what can
    // hold the screen's records and has the focus; the record's boxes wait
    // for the chain (all but those the screen keeps open).
    QFETCH(QString, screen);
    const ScreenCase& c = caseOf(screen);
    ScreenFixture f;
    c.seed(f.data);
    auto* s = f.go(c.index);
    QVERIFY(s);
    const QList<QComboBox*> chain = s->selectionLists();
    QComboBox* first = chain.first();
    QCOMPARE(first->accessibleName(), QString("League Name"));
    QCOMPARE(f.items(first->objectName()), c.offeredOnArrival);
    QCOMPARE(first->currentIndex(), -1);
    QVERIFY(first->isEnabled());
    for (QComboBox* later : chain.mid(1))
        QVERIFY2(!later->isEnabled(), qPrintable(later->objectName()));
    QCOMPARE(f.focusedName(), first->objectName());
    QVERIFY(f.listed().isEmpty());
    QCOMPARE(f.buttons(), QString("0000"));
    QCOMPARE(f.navigation(), c.navigationOnArrival);
    int boxes = 0;
    for (QWidget* w : entryControls(s)) {
        if (chain.contains(qobject_cast<QComboBox*>(w)) || !w->isVisible())
            continue;
        QVERIFY2(w->isEnabled() == c.openOnArrival.contains(w->objectName()), qPrintable(w->objectName()));
        ++boxes;
    }
    QVERIFY(boxes > 0);
    if (auto* state = s->findChild<QComboBox*>("cboState"))
        QVERIFY(state->count() > 100);

    // Coming back from a report or help window before a league is chosen
    // starts afresh and sees the leagues as they are now.
    const QString renamed = QStringLiteral("Aaa ") + c.offeredOnArrival.first();
    QVERIFY(f.data.exec(QStringLiteral("UPDATE tbLeague SET League = '%1' WHERE League = '%2'")
                            .arg(renamed, c.offeredOnArrival.first())));
    shell::modCommon::returnToCurrentForm();
    QCOMPARE(f.items(first->objectName()).first(), renamed);
    QVERIFY(!f.items(first->objectName()).contains(c.offeredOnArrival.first()));
    QCOMPARE(first->currentIndex(), -1);
}

void TestScreens::boxesTakeTheirColumnsSizes()
{
    // A text box takes as many characters as its column holds, and no
    // more, whichever way they come in; the telephone's parts keep their
    // own digit counts.
    QFETCH(QString, screen);
    const ScreenCase& c = caseOf(screen);
    ScreenFixture f;
    c.seed(f.data);
    QVERIFY(f.go(c.index));
    for (const Entry& e : c.sizedBoxes) {
        QWidget* w = f.find(e.control);
        QVERIFY2(w, qPrintable(e.control));
        auto* box = qobject_cast<QLineEdit*>(w);
        if (auto* list = qobject_cast<QComboBox*>(w))
            box = list->lineEdit();
        QVERIFY2(box, qPrintable(e.control));
        if (e.value.isEmpty()) {
            QCOMPARE(box->maxLength(), QLineEdit().maxLength());
            continue;
        }
        const int size = f.data.db().columnSize(c.table, e.value);
        QVERIFY2(size > 0, qPrintable(e.value));
        QVERIFY2(size < QLineEdit().maxLength(), qPrintable(e.value));
        QCOMPARE(box->maxLength(), size);
    }
}

void TestScreens::clearKeepsTheChain()
{
    // "Clear" on a loaded and edited record: no question, nothing written,
    // the chain as chosen, the list as it was without a selection, the
    // boxes empty and open for a new record; the next pick loads again.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    const QStringList before = o.dump();
    const QStringList chosen = o.f.screen()->chainChoices();
    QVERIFY(o.f.pick(o.c.first));
    for (QComboBox* list : o.f.screen()->selectionLists())
        QVERIFY2(!list->isEnabled(), qPrintable(list->objectName()));
    QCOMPARE(o.f.focusedName(), o.c.focusOnLoad);
    test::put(o.f, o.c.change);
    o.f.click(3);
    QVERIFY(o.f.messages.shown.isEmpty());
    QCOMPARE(o.dump(), before);
    QCOMPARE(o.f.screen()->chainChoices(), chosen);
    if (!chosen.isEmpty())
        QVERIFY(o.f.screen()->selectionLists().first()->isEnabled());
    QCOMPARE(o.f.listed(), o.c.listedOnArrival());
    QVERIFY(o.f.list()->selectedItems().isEmpty());
    QCOMPARE(o.shown(o.c.change.control), QString());
    QCOMPARE(o.shown(o.c.firstShows.control), QString());
    QCOMPARE(o.f.buttons(), QString("0000"));
    QVERIFY(!o.f.screen()->RecordChanged);
    QVERIFY(!shell::modCommon::ClearingList());
    QVERIFY(o.f.find(o.c.focusAfterClear)->isEnabled());
    QCOMPARE(o.f.focusedName(), o.c.focusAfterClear);
    QVERIFY(o.f.pick(o.c.first));
    QCOMPARE(o.shown(o.c.firstShows.control), o.c.firstShows.value);
}

void TestScreens::everyBoxIsNamed()
{
    // Every box a person types in or chooses from has a name for assistive
    // tools: its label's caption, or a fuller name of its own.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    int boxes = 0;
    for (QWidget* w : entryControls(o.f.screen())) {
        if (!w->isVisible())
            continue;
        QVERIFY2(!w->accessibleName().trimmed().isEmpty(), qPrintable(w->objectName()));
        ++boxes;
    }
    QVERIFY(boxes > 0);
    for (const Entry& e : o.c.spokenNames)
        QCOMPARE(o.f.find(e.control)->accessibleName(), e.value);
}

void TestScreens::typingTurnsOnAddAndClear()
{
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    if (o.c.pickStartsNew) {
        // The pick of a player has set Add already, with nothing edited.
        o.c.startNew(o.f);
        QCOMPARE(o.f.buttons(), QString("1001"));
        QVERIFY(!o.f.screen()->RecordChanged);
    }
    o.typeNew({});
    // On a screen that adds no records an edit leaves Add off.
    QCOMPARE(o.f.buttons(), o.c.addsRecords ? QString("1001") : o.c.loadedButtons);
    QVERIFY(o.f.screen()->RecordChanged);
}

void TestScreens::requiredChecks_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("row");
    for (const ScreenCase& c : test::screenCases())
        for (int i = 0; i < c.required.size(); ++i)
            QTest::newRow(qPrintable(c.name + ": " + c.required.at(i).name)) << c.name << i;
}

void TestScreens::requiredChecks()
{
    QFETCH(QString, screen);
    QFETCH(int, row);
    Opened o(caseOf(screen));
    const test::RequiredCase& r = o.c.required.at(row);
    const QStringList before = o.dump();
    o.typeNew(r.values);
    QCOMPARE(o.f.buttons(), QString("1001"));
    o.f.list()->setFocus();
    o.f.click(0);
    if (r.failing.isEmpty()) {
        QVERIFY2(o.f.messages.shown.isEmpty(), qPrintable(o.f.messages.lastText()));
        QCOMPARE(o.f.rows(o.c.storedSql), QStringList({r.stored}));
        QCOMPARE(o.f.buttons(), QString("0000"));
        QVERIFY(!o.f.screen()->RecordChanged);
        return;
    }
    QCOMPARE(o.f.messages.shown.size(), 1);
    QCOMPARE(o.f.messages.lastText(), r.message);
    QCOMPARE(o.f.messages.shown.last().title, QString("Velmora"));
    QCOMPARE(o.f.messages.shown.last().icon, MessageIcon::Information);
    QCOMPARE(o.f.focusedName(), r.failing);
    QCOMPARE(o.dump(), before);
    QCOMPARE(o.f.buttons(), QString("1001"));
    QVERIFY(o.f.screen()->RecordChanged);
    // Everything typed is still there.
    QCOMPARE(o.shown(o.c.touch.control), o.c.touch.value);
    for (const Entry& e : r.values)
        QCOMPARE(o.shown(e.control), e.value);
}

void TestScreens::addListsInNameOrder()
{
    // Names are listed alphabetically without regard to letter case: a
    // name typed in small letters stands between the two stored ones.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    if (!o.c.addsRecords)
        QSKIP("this screen adds no records");
    o.typeNew(o.c.valid);
    o.f.click(0);
    QVERIFY2(o.f.messages.shown.isEmpty(), qPrintable(o.f.messages.lastText()));
    QCOMPARE(o.f.listed(), QStringList({o.c.first, o.c.validEntry, o.c.second}));
    QCOMPARE(o.f.buttons(), QString("0000"));
    QVERIFY(!o.f.screen()->RecordChanged);
    QCOMPARE(o.shown(o.c.touch.control), o.c.touchCleared);
}

void TestScreens::duplicateKeepsInput()
{
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    if (!o.c.addsRecords)
        QSKIP("this screen adds no records");
    o.typeNew(o.c.valid);
    test::put(o.f, o.c.duplicateOfFirst);
    // Where the key is picked, not typed, another program stores it first.
    if (o.c.storeKeyElsewhere)
        o.c.storeKeyElsewhere(o.f);
    const QStringList before = o.dump();
    o.f.click(0);
    QCOMPARE(o.f.messages.shown.size(), 1);
    QCOMPARE(o.f.messages.lastText(), o.c.duplicateMessage);
    QCOMPARE(o.f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(o.f.messages.shown.last().title, QString("Velmora"));
    QCOMPARE(o.dump(), before);
    QCOMPARE(o.f.buttons(), QString("1001"));
    QVERIFY(o.f.screen()->RecordChanged);
    QCOMPARE(o.shown(o.c.touch.control), o.c.touch.value);
    for (const Entry& e : o.c.duplicateOfFirst)
        QCOMPARE(o.shown(e.control), e.value);
    for (const Entry& e : o.c.valid) {
        bool overtyped = false;
        for (const Entry& d : o.c.duplicateOfFirst)
            overtyped = overtyped || d.control == e.control;
        if (!overtyped)
            QCOMPARE(o.shown(e.control), e.value);
    }
    QCOMPARE(o.f.listed(), o.c.listedOnArrival());
}

void TestScreens::caseVariantIsDuplicate_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("olderFile");
    QTest::addColumn<bool>("renaming");
    for (const ScreenCase& c : test::screenCases())
        for (bool older : {false, true})
            for (bool renaming : {false, true})
                QTest::newRow(qPrintable(QString("%1, %2, %3")
                                             .arg(c.name, older ? "file made before" : "new file",
                                                  renaming ? "renaming" : "adding")))
                    << c.name << older << renaming;
}

void TestScreens::caseVariantIsDuplicate()
{
    // "Tigers" and "TIGERS" are one name: refused with the duplicate
    // message, in a new file by the engine and in a file made before the
    // engine knew it by the store.
    QFETCH(QString, screen);
    QFETCH(bool, olderFile);
    QFETCH(bool, renaming);
    const ScreenCase& c = caseOf(screen);
    if (!c.addsRecords)
        QSKIP("this screen adds no records");
    if (c.caseVariantOfFirst.isEmpty())
        QSKIP("the key is chosen from lists of stored or fixed names, never typed");
    if (renaming && !c.keyEditable)
        QSKIP("a loaded record's key cannot be changed on this screen");
    ScreenFixture f;
    c.seed(f.data);
    if (olderFile)
        for (const char* index : {"uxtbLeague_Name", "uxtbTeam_Name", "uxtbFields_Name", "uxtbRoster_Name"})
            QVERIFY(f.data.exec(QString("DROP INDEX %1").arg(index)));
    f.go(c.index);
    c.open(f);
    const QStringList before = f.rows(c.dumpSql);
    if (renaming) {
        QVERIFY(f.pick(c.second));
        test::put(f, c.caseVariantOfFirst);
        f.click(1);
    } else {
        c.startNew(f);
        test::put(f, c.touch);
        test::put(f, c.valid);
        test::put(f, c.caseVariantOfFirst);
        f.click(0);
    }
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.messages.lastText(), c.duplicateMessage);
    QCOMPARE(f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(f.rows(c.dumpSql), before);
    QCOMPARE(f.buttons(), renaming ? QString("0111") : QString("1001"));
    QVERIFY(f.screen()->RecordChanged);
}

void TestScreens::renameOntoExistingRefused()
{
    QFETCH(QString, screen);
    if (!caseOf(screen).keyEditable)
        QSKIP("a loaded record's key cannot be changed on this screen");
    Opened o(caseOf(screen));
    const QStringList before = o.dump();
    QVERIFY(o.f.pick(o.c.second));
    test::put(o.f, o.c.duplicateOfFirst);
    QCOMPARE(o.f.buttons(), QString("0111"));
    o.f.click(1);
    QCOMPARE(o.f.messages.shown.size(), 1);
    QCOMPARE(o.f.messages.lastText(), kDuplicate);
    QCOMPARE(o.dump(), before);
    QCOMPARE(o.f.buttons(), QString("0111"));
    QVERIFY(o.f.screen()->RecordChanged);
    for (const Entry& e : o.c.duplicateOfFirst)
        QCOMPARE(o.shown(e.control), e.value);
}

void TestScreens::loadedRecordButtons()
{
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    QVERIFY(o.f.pick(o.c.first));
    QCOMPARE(o.shown(o.c.firstShows.control), o.c.firstShows.value);
    QCOMPARE(o.f.buttons(), o.c.loadedButtons);
    QVERIFY(!o.f.screen()->RecordChanged);
    // An edit of a loaded record keeps Add off.
    test::put(o.f, o.c.change);
    QCOMPARE(o.f.buttons(), o.c.loadedButtons);
    QVERIFY(o.f.screen()->RecordChanged);
    // Update stores it and empties the screen.
    o.f.click(1);
    QVERIFY2(o.f.messages.shown.isEmpty(), qPrintable(o.f.messages.lastText()));
    QCOMPARE(o.f.data.text(o.c.changedSql), o.c.change.value);
    QCOMPARE(o.f.buttons(), o.c.savedButtons);
    QVERIFY(!o.f.screen()->RecordChanged);
    QCOMPARE(o.shown(o.c.firstShows.control), QString());
    QCOMPARE(o.f.listed(), o.c.listedOnArrival());
}

void TestScreens::pickWithoutChangesAsksNothing()
{
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    QVERIFY(o.f.pick(o.c.first));
    QVERIFY(o.f.pick(o.c.second));
    QVERIFY(o.f.messages.shown.isEmpty());
    QCOMPARE(o.shown(o.c.secondShows.control), o.c.secondShows.value);
    QCOMPARE(o.f.buttons(), o.c.loadedButtons);
}

void TestScreens::saveQuestion_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<bool>("yes");
    for (const ScreenCase& c : test::screenCases()) {
        QTest::newRow(qPrintable(c.name + ": No drops the change")) << c.name << false;
        QTest::newRow(qPrintable(c.name + ": Yes saves first")) << c.name << true;
    }
}

void TestScreens::saveQuestion()
{
    QFETCH(QString, screen);
    QFETCH(bool, yes);
    Opened o(caseOf(screen));
    const QString stored = o.f.data.text(o.c.changedSql);
    QVERIFY(o.f.pick(o.c.first));
    test::put(o.f, o.c.change);
    o.f.messages.answers << (yes ? MessageAnswer::Yes : MessageAnswer::No);
    QVERIFY(o.f.pick(o.c.second));
    if (!o.c.offersSave) {
        // Nothing asked: the change is dropped and the clicked record loaded.
        QVERIFY(o.f.messages.shown.isEmpty());
        QCOMPARE(o.shown(o.c.secondShows.control), o.c.secondShows.value);
        QCOMPARE(o.f.buttons(), o.c.loadedButtons);
        QVERIFY(!o.f.screen()->RecordChanged);
        QCOMPARE(o.f.data.text(o.c.changedSql), stored);
        return;
    }
    QCOMPARE(o.f.messages.shown.size(), 1);
    QCOMPARE(o.f.messages.lastText(), kQuestion);
    QCOMPARE(o.f.messages.shown.last().icon, MessageIcon::Question);
    QCOMPARE(o.f.messages.shown.last().buttons, shell::MessageButtons::YesNo);
    QCOMPARE(o.f.messages.shown.last().title, QString("Velmora"));
    // The clicked record is loaded either way.
    QCOMPARE(o.shown(o.c.secondShows.control), o.c.secondShows.value);
    QCOMPARE(o.f.buttons(), QString("0111"));
    QVERIFY(!o.f.screen()->RecordChanged);
    QCOMPARE(o.f.data.text(o.c.changedSql), yes ? o.c.change.value : stored);
}

void TestScreens::failedSaveFromQuestionStays()
{
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    if (!o.c.offersSave)
        QSKIP("this screen asks no save question (saveQuestion shows what it does)");
    if (!o.c.canRefuseLoaded())
        QSKIP("no check refuses a loaded record on this screen (its own tests refuse the save otherwise)");
    const Entry refusal = o.c.refusal();
    const QStringList before = o.dump();
    QVERIFY(o.f.pick(o.c.first));
    test::put(o.f, refusal);
    o.f.messages.answers << MessageAnswer::Yes;
    QVERIFY(o.f.pick(o.c.second));
    QCOMPARE(o.f.messages.shown.size(), 2);
    QCOMPARE(o.f.messages.shown.at(0).text, kQuestion);
    QCOMPARE(o.f.messages.shown.at(1).text, o.c.refusalMessage());
    QCOMPARE(o.f.focusedName(), o.c.refusalFocus());
    // Still on the changed record, nothing selected, nothing written.
    QCOMPARE(o.shown(o.c.firstShows.control), o.c.firstShows.value);
    QCOMPARE(o.shown(refusal.control), refusal.value);
    QVERIFY(o.f.screen()->RecordChanged);
    QCOMPARE(o.f.buttons(), QString("0111"));
    QVERIFY(o.f.list()->selectedItems().isEmpty());
    QCOMPARE(o.dump(), before);
    // The next click is a new action: it asks again.
    o.f.messages.answers << MessageAnswer::No;
    QVERIFY(o.f.pick(o.c.second));
    QCOMPARE(o.f.messages.shown.size(), 3);
    QCOMPARE(o.shown(o.c.secondShows.control), o.c.secondShows.value);
}

void TestScreens::engineFailureKeepsInput()
{
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    const QStringList before = o.dump();
    o.typeNew(o.c.valid);
    // A new record is added; on a screen that adds none the picked one is
    // updated.
    const int save = o.c.addsRecords ? 0 : 1;
    const QString typing = o.c.addsRecords ? QString("1001") : o.c.loadedButtons;
    const QByteArray hash = o.f.fileHash();
    test::QueryFailureSpy failures;
    {
        // Another program holds the file locked for writing.
        test::FileLock lock(o.f.data.path());
        QVERIFY(lock.held());
        o.f.click(save);
    }
    // The save's own message; nothing reached the handler that ends the
    // program, and nothing was written.
    QVERIFY2(failures.heard.isEmpty(), qPrintable(failures.heard.join('\n')));
    QCOMPARE(o.f.fileHash(), hash);
    QCOMPARE(o.f.messages.shown.size(), 1);
    QVERIFY(o.f.messages.lastText() != kDuplicate);
    QVERIFY2(o.f.messages.lastText().contains("locked"), qPrintable(o.f.messages.lastText()));
    QCOMPARE(o.f.messages.shown.last().icon, MessageIcon::Stop);
    QCOMPARE(o.dump(), before);
    QCOMPARE(o.f.buttons(), typing);
    QVERIFY(o.f.screen()->RecordChanged);
    QCOMPARE(o.shown(o.c.touch.control), o.c.touch.value);
    for (const Entry& e : o.c.valid)
        QCOMPARE(o.shown(e.control), e.value);
    // Once the lock is gone the same press goes through.
    o.f.click(save);
    QCOMPARE(o.f.messages.shown.size(), 1);
    QVERIFY(o.dump() != before);
    if (o.c.addsRecords)
        QCOMPARE(o.f.listed(), QStringList({o.c.first, o.c.validEntry, o.c.second}));
    else
        QCOMPARE(o.f.buttons(), o.c.savedButtons);
}

void TestScreens::navigationOffersSave()
{
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    auto* first = o.f.screen();
    const QStringList before = o.dump();
    QVERIFY(o.f.pick(o.c.first));
    // A change a check refuses; on a screen where none can, a plain one.
    const bool refusable = o.c.canRefuseLoaded();
    const Entry edit = refusable ? o.c.refusal() : o.c.change;
    test::put(o.f, edit);
    QVERIFY(first->RecordChanged);
    QVERIFY(first->navigationBar()->isEntryEnabled(o.c.elsewhere));
    if (!o.c.offersSave) {
        // The screen is left at once, and the change with it.
        QTest::mouseClick(first->navigationBar()->image(o.c.elsewhere), Qt::LeftButton);
        QVERIFY(o.f.messages.shown.isEmpty());
        QCOMPARE(o.f.screen()->screenIndex(), o.c.elsewhere);
        QCOMPARE(o.dump(), before);
        return;
    }
    if (refusable) {
        // Yes, but the save is refused: stay with the input.
        o.f.messages.answers << MessageAnswer::Yes;
        QTest::mouseClick(first->navigationBar()->image(o.c.elsewhere), Qt::LeftButton);
        QCOMPARE(o.f.screen(), first);
        QCOMPARE(o.f.messages.shown.size(), 2);
        QCOMPARE(o.f.messages.shown.at(0).text, kQuestion);
        QCOMPARE(o.f.messages.shown.at(1).text, o.c.refusalMessage());
        QCOMPARE(o.shown(edit.control), edit.value);
    }
    // The next click asks again; No drops the change and moves on.
    o.f.messages.answers << MessageAnswer::No;
    QTest::mouseClick(first->navigationBar()->image(o.c.elsewhere), Qt::LeftButton);
    QCOMPARE(o.f.messages.shown.size(), refusable ? 3 : 1);
    QCOMPARE(o.f.messages.shown.last().text, kQuestion);
    QCOMPARE(o.f.screen()->screenIndex(), o.c.elsewhere);
    QCOMPARE(o.dump(), before);
}

void TestScreens::closingWithChangesWarns()
{
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    const QStringList before = o.dump();
    o.typeNew(o.c.valid);
    o.f.screen()->close();
    QCOMPARE(o.f.messages.shown.size(), 1);
    QCOMPARE(o.f.messages.lastText(), kNotUpdated);
    QCOMPARE(o.f.messages.shown.last().icon, MessageIcon::Information);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!shell::modCommon::CurrentForm());
    QCOMPARE(o.dump(), before);
}

void TestScreens::returnFromReport()
{
    // Every screen with a league list keeps its input when the user comes
    // back from a report or help window; the League screen starts afresh.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    QVERIFY(o.f.pick(o.c.first));
    test::put(o.f, o.c.change);
    const QStringList chosen = o.f.screen()->chainChoices();
    QStringList offered;
    if (o.c.hasChain())
        offered = o.f.items(o.f.screen()->selectionLists().first()->objectName());
    QList<bool> chainOpen;
    for (QComboBox* list : o.f.screen()->selectionLists())
        chainOpen << list->isEnabled();
    auto* before = o.f.screen();
    QVERIFY(o.f.data.exec("INSERT INTO tbLeague (League) VALUES ('Aaa new league')"));
    shell::modCommon::returnToCurrentForm();
    QCOMPARE(o.f.messages.shown.size(), 0);
    QCOMPARE(o.f.screen(), before);
    if (o.c.keepsInputOnReturn) {
        // The chain stays as chosen and as open or locked as it was: its
        // lists are not filled again.
        QCOMPARE(o.f.screen()->chainChoices(), chosen);
        if (o.c.hasChain())
            QCOMPARE(o.f.items(o.f.screen()->selectionLists().first()->objectName()), offered);
        QList<bool> chainNow;
        for (QComboBox* list : o.f.screen()->selectionLists())
            chainNow << list->isEnabled();
        QCOMPARE(chainNow, chainOpen);
        QCOMPARE(o.shown(o.c.change.control), o.c.change.value);
        QCOMPARE(o.shown(o.c.firstShows.control), o.c.firstShows.value);
        QCOMPARE(o.f.buttons(), o.c.loadedButtons);
        QVERIFY(o.f.screen()->RecordChanged);
    } else {
        QCOMPARE(o.shown(o.c.firstShows.control), QString());
        QVERIFY(o.f.list()->selectedItems().isEmpty());
        QCOMPARE(o.f.buttons(), QString("0000"));
        QVERIFY(!o.f.screen()->RecordChanged);
    }
}

void TestScreens::returnKeepsTypedNewRecord()
{
    // A new record half typed is still there after a report or help
    // window, with Add on.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    o.typeNew({});
    shell::modCommon::returnToCurrentForm();
    QVERIFY(o.f.messages.shown.isEmpty());
    QCOMPARE(o.shown(o.c.touch.control), o.c.touch.value);
    QCOMPARE(o.f.buttons(), QString("1001"));
    QVERIFY(o.f.screen()->RecordChanged);
}

// --- how the screen looks ------------------------------------------------

void TestScreens::fitsSmallScreen()
{
    // At 800 x 600 every control of the screen, the navigation bar's last
    // entry and the notes included, lies inside the window, with room to
    // spare for a title bar and a task bar.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    QVERIFY(o.f.pick(o.c.first));
    auto* s = o.f.screen();
    QVERIFY2(s->minimumSizeHint().height() <= 600 - 50,
             qPrintable(QString("needs %1 pixels").arg(s->minimumSizeHint().height())));
    QVERIFY(s->minimumSizeHint().width() <= 800);
    resizeTo(s, QSize(800, 600));
    QCOMPARE(s->size(), QSize(800, 600));
    const QList<QWidget*> controls = leafControls(s);
    QVERIFY(controls.size() > 20);
    for (QWidget* w : controls)
        QVERIFY2(s->rect().contains(rectIn(w, s)), qPrintable(w->objectName()));
    QVERIFY(s->rect().contains(rectIn(s->navigationBar()->label(8), s)));
    // The record list and the notes keep room for a few lines.
    QListWidget* list = o.f.list();
    QVERIFY(list->viewport()->height() >= 4 * list->sizeHintForRow(0));
    auto* notes = o.f.find<QPlainTextEdit>(o.c.notes);
    QVERIFY(notes->viewport()->height() >= 3 * notes->fontMetrics().lineSpacing());
}

void TestScreens::usesRoomOfLargeScreen()
{
    // On a 1280 x 1024 screen the room goes to the record list and the
    // notes, not to an empty band under the fields.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    QVERIFY(o.f.pick(o.c.first));
    auto* s = o.f.screen();
    QListWidget* list = o.f.list();
    auto* notes = o.f.find<QPlainTextEdit>(o.c.notes);
    resizeTo(s, QSize(800, 600));
    const int smallList = list->height();
    const int smallNotes = notes->height();
    resizeTo(s, QSize(1280, 1024));
    QCOMPARE(s->size(), QSize(1280, 1024));
    int bottom = 0;
    for (QWidget* w : leafControls(s))
        if (!s->navigationBar()->isAncestorOf(w))
            bottom = qMax(bottom, rectIn(w, s).bottom());
    QVERIFY2(s->height() - bottom <= 24, qPrintable(QString("%1 pixels left empty").arg(s->height() - bottom)));
    QVERIFY2(list->height() >= smallList + 150, qPrintable(QString("%1 to %2").arg(smallList).arg(list->height())));
    QVERIFY(notes->height() > smallNotes + 50);
}

void TestScreens::fontChoiceReachesEveryBox_data()
{
    LOOK_ONLY();
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("font");
    for (const ScreenCase& c : test::screenCases())
        for (int i = 0; i < 3; ++i)
            QTest::newRow(qPrintable(c.name + ", " + shell::fontChoiceName(i))) << c.name << i;
}

void TestScreens::fontChoiceReachesEveryBox()
{
    // Every text box and drop-down list, the "State or Country" box
    // included, shows its text in the chosen font at 8 points.
    QFETCH(QString, screen);
    QFETCH(int, font);
    Opened o(caseOf(screen));
    QVERIFY(o.f.pick(o.c.first));
    auto* s = o.f.screen();
    shell::ApplyFontChoice(font);
    const QString family = QFontInfo(QFont(shell::fontChoiceName(font), 8)).family();
    for (QWidget* w : entryControls(s)) {
        QCOMPARE(QFontInfo(w->font()).family(), family);
        QCOMPARE(w->font().pointSize(), 8);
    }
    // What is drawn: the same text in an editable list (the state box) and
    // a text box (the city box) looks the same.
    if (o.c.sampleList.isEmpty())
        return;  // no editable list and no text box on this screen
    auto* state = o.f.combo(o.c.sampleList);
    auto* city = o.f.edit(o.c.sampleBox);
    resizeTo(s, QSize(800, 600));
    state->setEditText(o.c.sampleText);
    city->setText(o.c.sampleText);
    const QRect inState = inkBox(grabOf(state), textArea(state));
    const QRect inCity = inkBox(grabOf(city), textArea(city));
    QVERIFY(!inCity.isEmpty());
    QVERIFY2(qAbs(inState.height() - inCity.height()) <= 1 && qAbs(inState.width() - inCity.width()) <= 2,
             qPrintable(QString("state %1x%2, city %3x%4")
                            .arg(inState.width()).arg(inState.height())
                            .arg(inCity.width()).arg(inCity.height())));
}

void TestScreens::disabledControlsLookDisabled()
{
    // A disabled box or list shows a grey ground of its own, plainly not the
    // usable box's, whatever colour is chosen for the usable ones; both keep
    // readable text (a locked box often shows the record picked).
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    QVERIFY(o.f.pick(o.c.first));
    auto* s = o.f.screen();
    resizeTo(s, QSize(800, 600));
    for (int color = 0; color < 4; ++color) {
        shell::ApplyColorChoice(color);
        for (QWidget* w : entryControls(s)) {
            if (!w->isVisible())
                continue;
            if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setText("Sample 12");
            else if (auto* n = qobject_cast<QPlainTextEdit*>(w))
                n->setPlainText("Sample 12");
            else if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
                c->setEditText("Sample 12");
            else if (c && c->count() > 0 && c->currentIndex() < 0)
                c->setCurrentIndex(0);
            if (Opened::textOf(w).isEmpty())
                continue;
            w->setEnabled(true);
            const QImage on = grabOf(w);
            w->setEnabled(false);
            const QImage off = grabOf(w);
            const QRect area = textArea(w);
            const QString what = QString("%1, colour %2").arg(w->objectName()).arg(color);
            QVERIFY2(contrast(on, area) >= 4.0, qPrintable(what + QString(": %1").arg(contrast(on, area))));
            // The text against its own ground, as the grab shows them.
            const test::TextColours locked = test::textColours(off, area);
            const test::TextColours usable = test::textColours(on, area);
            QVERIFY2(locked.ratio >= 4.5, qPrintable(what + QString(": locked %1 on %2, %3")
                                                              .arg(locked.text.name(), locked.background.name())
                                                              .arg(locked.ratio)));
            QVERIFY2(test::contrast(locked.background, usable.background) >= 1.3,
                     qPrintable(what + QString(": locked ground %1, usable ground %2")
                                           .arg(locked.background.name(), usable.background.name())));
        }
    }
}

void TestScreens::notesStopAtTheirSize()
{
    // Text that reaches the notes box by a route other than typing or
    // pasting stops at the box's size too: set through the accessibility
    // interface (as dictation and automation tools set it) or inserted there.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    QVERIFY(o.f.pick(o.c.first));
    auto* notes = o.f.find<shell::NotesBox>(o.c.notes);
    const int size = notes->maxLength();
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(notes);
    QVERIFY(a);
    const QString dictated = QString("Rain delay of forty minutes. ").repeated(250).left(6000);
    a->setText(QAccessible::Value, dictated);
    QCOMPARE(notes->toPlainText(), dictated.left(size));
    QVERIFY(o.f.screen()->RecordChanged);

    // A full box takes nothing more, and what it holds stays.
    QAccessibleEditableTextInterface* edit = a->editableTextInterface();
    QVERIFY(edit);
    edit->insertText(10, "MORE");
    QCOMPARE(notes->toPlainText(), dictated.left(size));
    // Room made by a deletion takes as much as it has.
    edit->deleteText(0, 4);
    edit->insertText(0, "ABCDEFGH");
    const QString kept = "ABCD" + dictated.left(size).mid(4);
    QCOMPARE(notes->toPlainText(), kept);

    // The record is stored with its notes whole.
    o.f.click(1);
    QVERIFY2(o.f.messages.shown.isEmpty(), qPrintable(o.f.messages.lastText()));
    QVERIFY(o.f.pick(o.c.first));
    QCOMPARE(notes->toPlainText(), kept);
}

void TestScreens::loadedNotesTakeTypingAtTheirEnd()
{
    // Typing into loaded notes goes after the stored text; Ctrl+Tab and
    // Ctrl+Shift+Tab leave the box, which keeps plain Tab to itself, so the
    // buttons after it are reached going forward.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    QVERIFY(o.f.pick(o.c.first));
    auto* notes = o.f.find<QPlainTextEdit>(o.c.notes);
    test::put(o.f, {o.c.notes, "Stored note"});
    o.f.click(1);
    QVERIFY2(o.f.messages.shown.isEmpty(), qPrintable(o.f.messages.lastText()));
    QVERIFY(o.f.pick(o.c.first));
    QCOMPARE(notes->toPlainText(), QString("Stored note"));
    notes->setFocus();
    QTest::keyClicks(notes, " and more");
    QCOMPARE(notes->toPlainText(), QString("Stored note and more"));

    QTest::keyClick(notes, Qt::Key_Tab);
    QCOMPARE(o.f.focused(), notes);
    QTest::keyClick(notes, Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(o.f.focused() && o.f.focused() != notes);
    QCOMPARE(notes->toPlainText(), QString("Stored note and more"));
    // Going on with Tab reaches an action button.
    bool reached = false;
    for (int i = 0; i < 60 && !reached; ++i) {
        reached = o.f.focused()->objectName().startsWith("cmdACTION");
        if (!reached)
            QTest::keyClick(o.f.focused(), Qt::Key_Tab);
    }
    QVERIFY2(reached, qPrintable(o.f.focusedName()));

    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(o.f.focused() && o.f.focused() != notes);
    QCOMPARE(notes->toPlainText(), QString("Stored note and more"));
}

void TestScreens::shownValuesAreSpoken()
{
    // A label that shows a value of the record (not the caption of a box)
    // gives that value to assistive tools: as its name, or beside a name
    // that is its caption, as its value and description.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    QVERIFY(o.f.pick(o.c.first));
    int values = 0;
    for (QLabel* l : o.f.screen()->findChildren<QLabel*>()) {
        if (l->buddy() || !l->isVisible() || l->text().trimmed().isEmpty())
            continue;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(l);
        QVERIFY(a);
        const QString name = a->text(QAccessible::Name);
        if (name == l->text())
            continue;
        ++values;
        QVERIFY2(a->text(QAccessible::Value) == l->text() && a->text(QAccessible::Description) == l->text(),
                 qPrintable(QString("%1 \"%2\" shows \"%3\", says \"%4\"")
                                .arg(l->objectName(), name, l->text(), a->text(QAccessible::Value))));
    }
    if (screen == "Results" || screen == "Batting" || screen == "Pitching")
        QVERIFY(values > 0);
}

void TestScreens::menuBarReadable()
{
    // The menu bar keeps readable text on the screen's black window.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    auto* s = o.f.screen();
    resizeTo(s, QSize(800, 600));
    QMenuBar* bar = s->menuBar();
    const QImage img = grabOf(bar);
    for (QAction* a : bar->actions()) {
        const QRect r = bar->actionGeometry(a).adjusted(2, 2, -2, -2);
        QVERIFY2(contrast(img, r) >= 4.5, qPrintable(QString("%1: %2").arg(a->text()).arg(contrast(img, r))));
    }
    // File (another data base), Options, Reports and Help.
    QCOMPARE(bar->actions().size(), 4);
    QCOMPARE(bar->actions().first()->text(), QStringLiteral("File"));
}

void TestScreens::labelsStandClearOfBoxes()
{
    // A caption ends well before its box begins.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    auto* s = o.f.screen();
    resizeTo(s, QSize(800, 600));
    int checked = 0;
    for (QLabel* l : s->findChildren<QLabel*>()) {
        QWidget* box = l->buddy();
        if (!box || !l->isVisible() || !box->isVisible())
            continue;
        const QRect lr = rectIn(l, s);
        const QRect br = rectIn(box, s);
        if (br.left() < lr.left() || br.bottom() < lr.top() || br.top() > lr.bottom())
            continue;  // not beside it
        const int textEnd = lr.left() + l->contentsRect().left() + qMax(0, l->indent())
                            + l->fontMetrics().horizontalAdvance(l->text());
        QVERIFY2(br.left() - textEnd >= 8, qPrintable(QString("%1: %2 pixels").arg(l->text()).arg(br.left() - textEnd)));
        ++checked;
    }
    QVERIFY(checked >= 5);
}

void TestScreens::listsShowTheirEntriesWhole()
{
    // Lists of fixed entries (innings, months, days, positions) are wide
    // enough to show each entry whole, with room to spare, in every font.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    auto* s = o.f.screen();
    const QList<QComboBox*> selections = s->selectionLists();
    for (int font = 0; font < 3; ++font) {
        shell::ApplyFontChoice(font);
        resizeTo(s, QSize(800, 600));
        for (QComboBox* c : s->findChildren<QComboBox*>()) {
            if (c->isEditable() || selections.contains(c) || c->objectName().isEmpty() || !c->isVisible())
                continue;
            if (c->count() == 0)
                c->addItems({"01", "28", "31"});  // a day list is filled by its month
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = false;
            const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                           QStyle::SC_ComboBoxEditField, c);
            int widest = 0;
            for (int i = 0; i < c->count(); ++i)
                widest = qMax(widest, c->fontMetrics().horizontalAdvance(c->itemText(i)));
            // The text with the room of a figure on either side.
            const int needed = widest + 2 * c->fontMetrics().horizontalAdvance(QLatin1Char('0'));
            QVERIFY2(field.width() >= needed,
                     qPrintable(QString("%1: %2 pixels for %3").arg(c->objectName()).arg(field.width()).arg(needed)));
        }
    }
}

void TestScreens::captionsLightOnBlack()
{
    // Captions are white on the black ground, grey when disabled, and the
    // heading yellow; the labels that act as buttons are yellow, grey when
    // disabled. The navigation bar has colours of its own.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    auto* s = o.f.screen();
    resizeTo(s, QSize(800, 600));
    const QImage shot = grabOf(s);
    auto textIn = [&](QWidget* w) { return test::textColours(shot, rectIn(w, s)).text; };
    auto isWhite = [](const QColor& c) { return c.red() > 220 && c.green() > 220 && c.blue() > 220; };
    auto isYellow = [](const QColor& c) { return c.red() > 220 && c.green() > 220 && c.blue() < 60; };
    auto isGrey = [](const QColor& c) {
        return qAbs(c.red() - 128) < 24 && qAbs(c.green() - 128) < 24 && qAbs(c.blue() - 128) < 24;
    };
    int captions = 0;
    for (QLabel* l : s->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->text().trimmed().isEmpty() || s->navigationBar()->isAncestorOf(l))
            continue;
        const QColor text = textIn(l);
        const QString what = QString("%1 (%2): %3").arg(l->text(), l->objectName(), text.name());
        if (l->objectName() == QLatin1String("lblHeading"))
            QVERIFY2(isYellow(text), qPrintable(what));
        else if (l->isEnabled())
            QVERIFY2(isWhite(text), qPrintable(what));
        else
            QVERIFY2(isGrey(text), qPrintable(what));
        ++captions;
    }
    QVERIFY(captions >= 3);
    for (const char* name : {"lblReset", "lblReview"}) {
        auto* b = s->findChild<QPushButton*>(name);
        if (!b || !b->isVisible())
            continue;
        const QColor text = textIn(b);
        QVERIFY2(b->isEnabled() ? isYellow(text) : isGrey(text),
                 qPrintable(QString("%1: %2").arg(name, text.name())));
    }
}

void TestScreens::keysDoNotClash()
{
    // Every key of a screen does one thing: the underlined letters of its
    // buttons, captions, frames and menu bar, and the keys of its commands.
    // The four buttons' keys are Alt+A, Alt+U, Alt+D and Alt+L, and
    // assistive tools still hear their plain captions.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    QMainWindow* s = o.f.screen();
    QMap<QString, QStringList> owners;
    auto own = [&owners](const QKeySequence& key, const QString& who) {
        if (!key.isEmpty())
            owners[key.toString(QKeySequence::PortableText)] << who;
    };
    for (QAbstractButton* b : s->findChildren<QAbstractButton*>())
        own(QKeySequence::mnemonic(b->text()), b->objectName() + " \"" + b->text() + '"');
    for (QLabel* l : s->findChildren<QLabel*>())
        own(QKeySequence::mnemonic(l->text()), l->objectName() + " \"" + l->text() + '"');
    for (QGroupBox* g : s->findChildren<QGroupBox*>())
        own(QKeySequence::mnemonic(g->title()), g->objectName() + " \"" + g->title() + '"');
    for (QAction* a : s->menuBar()->actions())
        own(QKeySequence::mnemonic(a->text()), "menu \"" + a->text() + '"');
    for (QAction* a : s->findChildren<QAction*>())
        for (const QKeySequence& key : a->shortcuts())
            own(key, a->objectName());
    for (auto it = owners.cbegin(); it != owners.cend(); ++it)
        QVERIFY2(it.value().size() == 1, qPrintable(it.key() + ": " + it.value().join(", ")));

    const char* const captions[] = {"Add", "Update", "Delete", "Clear"};
    const char* const keys[] = {"Alt+A", "Alt+U", "Alt+D", "Alt+L"};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = o.f.button(i);
        QCOMPARE(QKeySequence::mnemonic(b->text()).toString(QKeySequence::PortableText), QString(keys[i]));
        QCOMPARE(b->accessibleName(), QString(captions[i]));
        QCOMPARE(QString(b->text()).remove('&'), QString(captions[i]));
    }
}

void TestScreens::listsWithoutStyleSheet()
{
    // No drop-down list of a screen is drawn through a style sheet: Qt keeps
    // the style sheet's cache entries of a list's popup after the list is
    // gone, so a screen whose lists were styled by a sheet left those
    // entries behind on every visit, for the rest of the session.
    QFETCH(QString, screen);
    Opened o(caseOf(screen));
    auto* s = o.f.screen();
    int lists = 0;
    for (QComboBox* c : s->findChildren<QComboBox*>()) {
        QVERIFY2(!c->style()->inherits("QStyleSheetStyle"), qPrintable(c->objectName()));
        ++lists;
    }
    QVERIFY(lists > 0);
}

VELMORA_TEST_SUITE(TestScreens)
#include "tst_screens.moc"
