// The binder of a screen's boxes to a record's columns: a stored row shown
// in its boxes and written back from them (the telephone's three boxes one
// number), clearing to each box's own value, the boxes found by column, and
// everything the binder puts in a box marked as the program's own doing.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>

#include "shell/ColumnBinder.h"
#include "store/RecordSet.h"
#include "support/TestDatabase.h"
#include "support/TestMain.h"

using velmora::shell::ColumnBinder;
using velmora::store::RecordSet;
using velmora::test::TestDatabase;

namespace {

// A team's boxes, bound as a screen binds them.
struct TeamBoxes {
    bool programmatic = false;
    ColumnBinder binder{programmatic};
    QLineEdit city, area, prefix, extension;
    QPlainTextEdit notes;
    QComboBox state;
    QCheckBox sponsored;  // bound to a text column: "1" or "0"
    // What the flag said each time a box changed.
    QList<bool> flagWhenChanged;

    TeamBoxes()
    {
        state.addItems({"", "MI", "OH"});
        binder.bind(&city, "City", QStringLiteral("Springfield"));
        binder.bindTelephone(&area, &prefix, &extension, "Telephone");
        binder.bind(&state, "State");
        binder.bind(&notes, "Notes");
        binder.bind(&sponsored, "Sponsor");
        for (QLineEdit* e : {&city, &area, &prefix, &extension})
            QObject::connect(e, &QLineEdit::textChanged, [this] { flagWhenChanged << programmatic; });
        QObject::connect(&notes, &QPlainTextEdit::textChanged, [this] { flagWhenChanged << programmatic; });
        QObject::connect(&state, &QComboBox::currentIndexChanged, [this] { flagWhenChanged << programmatic; });
        QObject::connect(&sponsored, &QCheckBox::toggled, [this] { flagWhenChanged << programmatic; });
    }
};

}  // namespace

class TestColumnBinder : public QObject {
    Q_OBJECT
private slots:
    void storedRowIsShownAndWrittenBack();
    void clearingPutsEachBoxsOwnValue();
    void boxesAreFoundByColumnAndPart();
    void aListShowsOnlyItsOwnEntries();
};

void TestColumnBinder::storedRowIsShownAndWrittenBack()
{
    TestDatabase t;
    QVERIFY(t.exec("INSERT INTO tbLeague (League) VALUES ('Western')"));
    QVERIFY(t.exec("INSERT INTO tbTeam (League, Team, City, Telephone, State, Notes, Sponsor) "
                   "VALUES ('Western', 'Tigers', 'Detroit', '3135551234', 'MI', 'Line one\nline two', '1')"));
    RecordSet row = RecordSet::snapshot(t.db(), "SELECT * FROM tbTeam WHERE Team = 'Tigers'");
    QVERIFY(!row.eof());

    TeamBoxes b;
    b.binder.load(row);
    QCOMPARE(b.city.text(), QStringLiteral("Detroit"));
    QCOMPARE(QStringList({b.area.text(), b.prefix.text(), b.extension.text()}),
             QStringList({"313", "555", "1234"}));
    QCOMPARE(b.state.currentText(), QStringLiteral("MI"));
    QCOMPARE(b.notes.toPlainText(), QStringLiteral("Line one\nline two"));
    QVERIFY(b.sponsored.isChecked());
    // Typing in the notes goes after the stored text.
    QCOMPARE(b.notes.textCursor().position(), b.notes.toPlainText().size());
    // Every change was the program's, and the flag is down again.
    QVERIFY(!b.flagWhenChanged.isEmpty());
    QVERIFY(!b.flagWhenChanged.contains(false));
    QVERIFY(!b.programmatic);

    // The user's edits, written into a new row of the table.
    b.city.setText("Toledo");
    b.prefix.setText("777");
    b.state.setCurrentText("OH");
    b.sponsored.setChecked(false);
    QCOMPARE(b.flagWhenChanged.last(), false);
    RecordSet out = RecordSet::newRow(t.db(), "tbTeam");
    b.binder.write(out);
    QCOMPARE(out.text("City"), QStringLiteral("Toledo"));
    QCOMPARE(out.text("Telephone"), QStringLiteral("3137771234"));
    QCOMPARE(out.text("State"), QStringLiteral("OH"));
    QCOMPARE(out.text("Notes"), QStringLiteral("Line one\nline two"));
    QCOMPARE(out.text("Sponsor"), QStringLiteral("0"));
}

void TestColumnBinder::clearingPutsEachBoxsOwnValue()
{
    TeamBoxes b;
    b.city.setText("Detroit");
    b.area.setText("313");
    b.prefix.setText("555");
    b.extension.setText("1234");
    b.state.setCurrentText("MI");
    b.notes.setPlainText("old notes");
    b.sponsored.setChecked(true);
    b.flagWhenChanged.clear();

    b.binder.clear();
    QCOMPARE(b.city.text(), QStringLiteral("Springfield"));
    QCOMPARE(b.area.text() + b.prefix.text() + b.extension.text(), QString());
    QCOMPARE(b.state.currentText(), QString());
    QCOMPARE(b.notes.toPlainText(), QString());
    QVERIFY(!b.sponsored.isChecked());
    QVERIFY(!b.flagWhenChanged.contains(false));

    // An option of an exclusive group is unchecked too (a stored row may
    // hold none of the group's choices), and the group stays exclusive.
    bool programmatic = false;
    ColumnBinder binder(programmatic);
    QRadioButton left, right;
    QButtonGroup group;
    group.addButton(&left);
    group.addButton(&right);
    left.setChecked(true);
    binder.bind(&left, "Sponsor");
    binder.clear();
    QVERIFY(!left.isChecked());
    QVERIFY(!right.isChecked());
    QVERIFY(group.exclusive());
    right.setChecked(true);
    left.setChecked(true);
    QVERIFY(!right.isChecked());
}

void TestColumnBinder::boxesAreFoundByColumnAndPart()
{
    TeamBoxes b;
    QCOMPARE(b.binder.boxOf("City"), &b.city);
    QCOMPARE(b.binder.boxOf("Telephone"), &b.area);
    QCOMPARE(b.binder.boxOf("Telephone", "Prefix"), &b.prefix);
    QCOMPARE(b.binder.boxOf("Telephone", "Extension"), &b.extension);
    QCOMPARE(b.binder.boxOf("Manager"), nullptr);
    QCOMPARE(b.binder.controls(),
             QList<QWidget*>({&b.city, &b.area, &b.prefix, &b.extension, &b.state, &b.notes, &b.sponsored}));
}

void TestColumnBinder::aListShowsOnlyItsOwnEntries()
{
    bool programmatic = false;
    ColumnBinder binder(programmatic);
    QComboBox fixed, editable;
    fixed.addItems({"Pitcher", "Catcher"});
    editable.setEditable(true);
    editable.addItems({"Pitcher", "Catcher"});
    fixed.setCurrentIndex(1);
    binder.setComboText(&fixed, "Shortstop");
    binder.setComboText(&editable, "Shortstop");
    QCOMPARE(fixed.currentIndex(), -1);
    QCOMPARE(fixed.currentText(), QString());
    QCOMPARE(editable.currentText(), QStringLiteral("Shortstop"));
    // Letter case is part of an entry.
    binder.setComboText(&fixed, "pitcher");
    QCOMPARE(fixed.currentIndex(), -1);
    binder.setComboText(&fixed, "Pitcher");
    QCOMPARE(fixed.currentIndex(), 0);
}

VELMORA_TEST_SUITE(TestColumnBinder)
#include "tst_columnbinder.moc"
