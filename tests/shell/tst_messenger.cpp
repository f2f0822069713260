// Message boxes, the print dialog and the help windows stay readable over a
// data-entry screen, whatever font and colour the user chose: the text of
// each, measured in a grab of the window, stands out from its background by
// at least 4.5 to 1.
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "reports/Reports.h"
#include "screens/LeagueScreen.h"
#include "shell/HelpWindow.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "shell/Options.h"
#include "support/Contrast.h"
#include "support/ScreenFixture.h"
#include "support/TestMain.h"

using namespace velmora;
using shell::MessageButtons;
using shell::MessageIcon;
using test::ScreenFixture;

namespace {

// Minimum contrast ratio each measured pair must reach; the checks use >=, so a ratio of exactly
// 4.5 passes.
constexpr double kReadable = 4.5;

// Every label of a window that shows text and is in use.
QList<QLabel*> textLabels(QWidget* window)
{
    QList<QLabel*> out;
    for (QLabel* l : window->findChildren<QLabel*>())
        if (l->isVisible() && l->isEnabled() && !l->text().trimmed().isEmpty() && l->width() > 4)
            out << l;
    return out;
}

QString describe(const test::TextColours& c)
{
    // Builds the failure text from the two colours' #rrggbb names and the ratio to two decimals,
    // so a ratio of 4.2 prints as 4.20:1.
    return QStringLiteral("text %1 on %2: %3:1")
        .arg(c.text.name(), c.background.name())
        .arg(c.ratio, 0, 'f', 2);
}

}  // namespace

class TestMessenger : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void messageBoxIsReadable_data();
    void messageBoxIsReadable();
    void printDialogOverAReportIsReadable();
    void helpWindowIsReadable_data();
    void helpWindowIsReadable();
    void enterAnswersTheDefault_data();
    void enterAnswersTheDefault();
    void silencedMessagesShowNothing();
};

// Runs once before the tests, so ScreenFixture::go can open the Leagues screen and openReport can
// find frmRptLeagues.
void TestMessenger::initTestCase()
{
    shell::modCommon::registerScreen(shell::kLeagues, [] { return new screens::LeagueScreen; });
    reports::registerReports();
}

void TestMessenger::messageBoxIsReadable_data()
{
    // Font and colour are choice indices for ApplyFontChoice and ApplyColorChoice; the icon is
    // stored as an int and cast back to MessageIcon.
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("colour");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("question");
    const QString required = test::kRequired;
    QTest::newRow("required, Book Antiqua, black") << 1 << 0 << required << int(MessageIcon::Information) << false;
    QTest::newRow("duplicate, Arial, blue") << 0 << 1 << test::kDuplicate << int(MessageIcon::Stop) << false;
    QTest::newRow("question, MS Sans Serif, green") << 2 << 2 << test::kQuestion << int(MessageIcon::Question) << true;
    QTest::newRow("delete, Book Antiqua, red")
        << 1 << 3 << QStringLiteral("A\n\nDo you really wish to delete this record ?") << int(MessageIcon::Stop)
        << true;
}

void TestMessenger::messageBoxIsReadable()
{
    QFETCH(int, font);
    QFETCH(int, colour);
    QFETCH(QString, text);
    QFETCH(int, icon);
    QFETCH(bool, question);
    ScreenFixture f;
    shell::setMessenger(nullptr);  // the program's own message boxes
    f.go(shell::kLeagues);
    shell::ApplyFontChoice(font);
    shell::ApplyColorChoice(colour);
    QApplication::setActiveWindow(f.screen());

    // Filled in by the poll lambda, which runs only while showMessage keeps an event loop going,
    // so they are set before the checks below.
    bool seen = false;
    QString shownText;
    test::TextColours label, button;
    QTimer poll;
    // The box appears inside showMessage and is only answered there, so a timer firing every 20 ms
    // finds it, measures it and closes it.
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // Top-level widgets that are not a visible QMessageBox, such as the screen itself, are
            // passed over.
            if (!box || !box->isVisible())
                continue;
            poll.stop();
            seen = true;
            shownText = box->text();
            // qt_msgbox_label is the object name Qt gives the label holding the message text; if
            // none is found, label stays as it was constructed.
            if (auto* l = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                label = test::labelColours(box, l);
            QAbstractButton* first = box->buttons().value(0);
            if (first) {
                // The grab is taken before the click, while the box is still drawn; the button's
                // rectangle is mapped into the box and shrunk by 4 px a side, so a 75 x 23 button
                // at (10, 50) is measured over 67 x 15 pixels from (14, 54).
                const QImage shot = box->grab().toImage();
                button = test::textColours(shot, QRect(first->mapTo(box, QPoint(0, 0)), first->size())
                                                      .adjusted(4, 4, -4, -4));
                // Pressing the first button answers the box, which lets showMessage return.
                first->click();
            }
            return;
        }
    });
    poll.start();
    // After 10 seconds polling stops and any message box is closed with done(0), so a box never
    // found cannot hang the test; seen then stays false. With poll as its context, the call is
    // dropped if poll is gone first.
    QTimer::singleShot(10000, &poll, [&] { poll.stop(); for (QWidget* w : QApplication::topLevelWidgets())
                                               if (auto* box = qobject_cast<QMessageBox*>(w)) box->done(0); });
    shell::showMessage(text, MessageIcon(icon), question ? MessageButtons::YesNo : MessageButtons::Ok);
    QVERIFY2(seen, "no message box was shown");
    QCOMPARE(shownText, text);
    QVERIFY2(label.ratio >= kReadable, qPrintable(describe(label)));
    QVERIFY2(button.ratio >= kReadable, qPrintable(describe(button)));
}

void TestMessenger::printDialogOverAReportIsReadable()
{
    ScreenFixture f;
    QVERIFY(f.data.exec("INSERT INTO tbLeague (League, Innings) VALUES ('Central', '09')"));
    f.go(shell::kLeagues);
    shell::ApplyColorChoice(1);
    // The report window opens over the screen, the printer-setup dialog
    // over the report window.
    QWidget* report = shell::modCommon::openReport(QStringLiteral("frmRptLeagues"));
    QVERIFY(report);
    QCOMPARE(report->parentWidget(), f.screen());
    QPrinter printer;
    QPrintDialog dialog(&printer, report);
    dialog.show();
    // Lets the show take effect, so the dialog's labels report themselves visible and have their
    // widths before textLabels filters them.
    QCoreApplication::processEvents();
    const QList<QLabel*> labels = textLabels(&dialog);
    QVERIFY(!labels.isEmpty());
    for (QLabel* l : labels) {
        const test::TextColours c = test::labelColours(&dialog, l);
        QVERIFY2(c.ratio >= kReadable, qPrintable(l->text() + ": " + describe(c)));
    }
    // The dialog is closed before the report window it sits over.
    dialog.close();
    report->close();
}

void TestMessenger::helpWindowIsReadable_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("colour");
    QTest::newRow("league help, black") << "frmHelpLeague" << 0;
    QTest::newRow("options help, red") << "frmHelpOptions" << 3;
    QTest::newRow("before you start, blue") << "frmHelpStart" << 1;
}

void TestMessenger::helpWindowIsReadable()
{
    QFETCH(QString, form);
    QFETCH(int, colour);
    ScreenFixture f;
    f.go(shell::kLeagues);
    shell::ApplyColorChoice(colour);
    QWidget* help = shell::openHelpWindow(form);
    QVERIFY(help);
    QCoreApplication::processEvents();
    const QList<QLabel*> labels = textLabels(help);
    QVERIFY(!labels.isEmpty());
    for (QLabel* l : labels) {
        const test::TextColours c = test::labelColours(help, l);
        QVERIFY2(c.ratio >= kReadable, qPrintable(l->text().left(40) + ": " + describe(c)));
    }
    help->close();
    // The screen is enabled again here, so it is not left disabled once the help window has
    // closed.
    f.screen()->setEnabled(true);
}

void TestMessenger::enterAnswersTheDefault_data()
{
    QTest::addColumn<int>("defaultAnswer");
    QTest::newRow("a question that destroys nothing: Yes") << int(shell::MessageAnswer::Yes);
    QTest::newRow("a delete: No") << int(shell::MessageAnswer::No);
}

void TestMessenger::enterAnswersTheDefault()
{
    // The box the program shows: its default button is the message's, and
    // Enter presses it.
    QFETCH(int, defaultAnswer);
    shell::Message m{"Delete it all ?", "Velmora", MessageIcon::Stop, MessageButtons::YesNo,
                     shell::MessageAnswer(defaultAnswer)};
    // The unique_ptr deletes whatever makeMessageBox returns when the test ends; a widget of
    // another type casts to null and fails QVERIFY.
    std::unique_ptr<QWidget> owner(shell::makeMessageBox(m));
    auto* box = qobject_cast<QMessageBox*>(owner.get());
    QVERIFY(box);
    // MessageAnswer::No maps to QMessageBox::No; any other default maps to Yes.
    const QMessageBox::StandardButton expected =
        defaultAnswer == int(shell::MessageAnswer::No) ? QMessageBox::No : QMessageBox::Yes;
    QCOMPARE(box->defaultButton(), box->button(expected));
    // A zero-delay timer holds the Return key until exec has started its event loop; exec then
    // returns the standard button pressed, here the default.
    QTimer::singleShot(0, box, [box] { QTest::keyClick(box, Qt::Key_Return); });
    QCOMPARE(box->exec(), int(expected));
}

void TestMessenger::silencedMessagesShowNothing()
{
    // The first showMessage is counted in shown, the two after silenceMessages are not; each
    // returns Ok for a plain box and No for a Yes/No question.
    test::ScriptedMessenger messages;
    QCOMPARE(shell::showMessage("before", MessageIcon::Information), shell::MessageAnswer::Ok);
    QCOMPARE(messages.shown.size(), 1);
    shell::silenceMessages();
    QVERIFY(shell::messagesSilenced());
    QCOMPARE(shell::showMessage("after", MessageIcon::Stop), shell::MessageAnswer::Ok);
    QCOMPARE(shell::showMessage("asked", MessageIcon::Question, MessageButtons::YesNo), shell::MessageAnswer::No);
    QCOMPARE(messages.shown.size(), 1);
}

VELMORA_TEST_SUITE(TestMessenger)
#include "tst_messenger.moc"
