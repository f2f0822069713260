// Font and colour choices of the entry boxes.
#include <QAction>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

#include "shell/ModCommon.h"
#include "shell/Options.h"
#include "support/TestMain.h"

using namespace velmora::shell;

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void choicesChangeOnlyEntryControls_data();
    void choicesChangeOnlyEntryControls();
    void outOfRangeChoiceChangesNothing();
    void standInFontsResolve();
};

namespace {

// A form the Apply functions act on: a widget owning one text box, combo box, list and label,
// three checkable font actions and four colour actions, all deleted with w.
struct Form {
    QWidget w;
    QLineEdit* txt = new QLineEdit(&w);
    QComboBox* cbo = new QComboBox(&w);
    QListWidget* lst = new QListWidget(&w);
    QLabel* lbl = new QLabel("Label", &w);
    QList<QAction*> fonts, colors;
    Form()
    {
        txt->setObjectName("txtName");
        cbo->setObjectName("cboLeagues");
        lst->setObjectName("lstLeagues");
        lbl->setObjectName("lblName");
        for (int i = 0; i < 3; ++i) {
            fonts << new QAction(&w);
            fonts.last()->setObjectName(QString("mnuFonts(%1)").arg(i));
            fonts.last()->setCheckable(true);
        }
        for (int i = 0; i < 4; ++i) {
            colors << new QAction(&w);
            colors.last()->setObjectName(QString("mnuColors(%1)").arg(i));
            colors.last()->setCheckable(true);
        }
        // Made the current form so ApplyFontChoice and ApplyColorChoice reach its controls; the
        // destructor clears it so no pointer to the destroyed widget remains.
        modCommon::CurrentForm() = &w;
    }
    ~Form() { modCommon::CurrentForm() = nullptr; }
};

}  // namespace

void TestOptions::choicesChangeOnlyEntryControls_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QColor>("rgb");
    // Each row: font and colour indices, the family the text box should get and its text colour,
    // e.g. colour 1 gives RGB (0, 0, 128).
    QTest::newRow("Arial, black") << 0 << 0 << "Arial" << QColor(0, 0, 0);
    QTest::newRow("Book Antiqua, blue") << 1 << 1 << "Book Antiqua" << QColor(0, 0, 128);
    QTest::newRow("MS Sans Serif, green") << 2 << 2 << "MS Sans Serif" << QColor(0, 128, 0);
    QTest::newRow("Arial, red") << 0 << 3 << "Arial" << QColor(128, 0, 0);
}

void TestOptions::choicesChangeOnlyEntryControls()
{
    QFETCH(int, font);
    QFETCH(int, color);
    QFETCH(QString, family);
    QFETCH(QColor, rgb);
    Form f;
    // Taken before any choice is applied, to show the list and label are left alone.
    const QString listFamily = f.lst->font().family();
    const QColor labelColor = f.lbl->palette().color(QPalette::WindowText);
    // Start from another choice, so that every check mark has to move.
    ApplyFontChoice((font + 1) % 3);
    ApplyColorChoice((color + 1) % 4);
    ApplyFontChoice(font);
    ApplyColorChoice(color);
    QCOMPARE(modCommon::FontChoice(), font);
    QCOMPARE(modCommon::ColorChoice(), color);
    QCOMPARE(f.txt->font().family(), family);
    QCOMPARE(f.cbo->font().family(), family);
    // Point size is 8 whatever the family.
    QCOMPARE(f.txt->font().pointSize(), 8);
    QCOMPARE(f.txt->palette().color(QPalette::Text), rgb);
    QCOMPARE(f.cbo->palette().color(QPalette::Text), rgb);
    QCOMPARE(f.lst->font().family(), listFamily);
    QCOMPARE(f.lbl->palette().color(QPalette::WindowText), labelColor);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(f.fonts[i]->isChecked(), i == font);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(f.colors[i]->isChecked(), i == color);
}

void TestOptions::outOfRangeChoiceChangesNothing()
{
    Form f;
    // Choice 2 for both is the baseline each wrong pair must leave untouched.
    ApplyFontChoice(2);
    ApplyColorChoice(2);
    const QFont font = f.txt->font();
    const QColor text = f.txt->palette().color(QPalette::Text);
    QCOMPARE(font.family(), fontChoiceName(2));
    // Pairs of a font and a colour choice outside their ranges.
    for (auto [wrongFont, wrongColor] : {std::pair{-1, -1}, {3, 4}, {100, 100}}) {
        ApplyFontChoice(wrongFont);
        ApplyColorChoice(wrongColor);
        QCOMPARE(modCommon::FontChoice(), 2);
        QCOMPARE(modCommon::ColorChoice(), 2);
        // The whole QFont is compared, size and style included, not only the family.
        QCOMPARE(f.txt->font(), font);
        QCOMPARE(f.cbo->font().family(), font.family());
        QCOMPARE(f.txt->palette().color(QPalette::Text), text);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(f.fonts[i]->isChecked(), i == 2);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(f.colors[i]->isChecked(), i == 2);
    }
}

void TestOptions::standInFontsResolve()
{
    // Called first, so each name below is looked up with the substitutes in place.
    installFontSubstitutes();
    // Each name resolves to itself where installed, or to an installed
    // look-alike: never to an unrelated default.
    const QMap<QString, QStringList> accepted{
        {"Arial", {"Arial", "Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"}},
        {"Book Antiqua", {"Book Antiqua", "P052", "URW Palladio L", "TeX Gyre Pagella", "Palatino", "DejaVu Serif"}},
        {"MS Sans Serif", {"MS Sans Serif", "DejaVu Sans", "Liberation Sans", "Nimbus Sans"}},
    };
    for (auto it = accepted.begin(); it != accepted.end(); ++it) {
        // QFontInfo reports the family the font database actually matched, not the one asked for.
        const QString resolved = QFontInfo(QFont(it.key())).family();
        QVERIFY2(it.value().contains(resolved), qPrintable(it.key() + " -> " + resolved));
    }
}

VELMORA_TEST_SUITE(TestOptions)
#include "tst_options.moc"
