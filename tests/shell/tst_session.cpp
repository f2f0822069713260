// What the windows share lives on a session: a new one starts from the
// program's defaults whatever the one before holds, and when it ends the
// one before is current again, with its values as they were.
#include <QtTest>

#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "shell/Session.h"
#include "support/ScriptedMessenger.h"
#include "support/TestMain.h"

using namespace velmora;
using shell::Session;

class TestSession : public QObject {
    Q_OBJECT
private slots:
    void newSessionStartsFromDefaults();
    void endingOutOfTurnKeepsTheNewest();
    void messagesGoToTheirSession();
};

void TestSession::newSessionStartsFromDefaults()
{
    Session outer;
    QWidget form;
    shell::modCommon::FontChoice() = 2;
    shell::modCommon::ColorChoice() = 3;
    shell::modCommon::ClearingList() = true;
    shell::modCommon::CurrentForm() = &form;
    QCOMPARE(&Session::current(), &outer);
    {
        Session inner;
        QCOMPARE(&Session::current(), &inner);
        QCOMPARE(shell::modCommon::FontChoice(), 1);
        QCOMPARE(shell::modCommon::ColorChoice(), 0);
        QVERIFY(!shell::modCommon::ClearingList());
        QVERIFY(!shell::modCommon::CurrentForm());
        QVERIFY(!shell::modCommon::rsRecord().isOpen());
        shell::modCommon::FontChoice() = 0;
    }
    QCOMPARE(&Session::current(), &outer);
    QCOMPARE(shell::modCommon::FontChoice(), 2);
    QCOMPARE(shell::modCommon::ColorChoice(), 3);
    QVERIFY(shell::modCommon::ClearingList());
    QCOMPARE(shell::modCommon::CurrentForm(), &form);
    shell::modCommon::CurrentForm() = nullptr;
}

void TestSession::endingOutOfTurnKeepsTheNewest()
{
    auto first = std::make_unique<Session>();
    auto second = std::make_unique<Session>();
    auto third = std::make_unique<Session>();
    second.reset();  // out of turn
    QCOMPARE(&Session::current(), third.get());
    third.reset();
    // The second is gone from the chain: the first is current again.
    QCOMPARE(&Session::current(), first.get());
    first->fontChoice = 0;
    QCOMPARE(shell::modCommon::FontChoice(), 0);
}

void TestSession::messagesGoToTheirSession()
{
    Session outer;
    test::ScriptedMessenger outerMessages;
    {
        Session inner;
        test::ScriptedMessenger innerMessages;
        shell::showMessage("inner", shell::MessageIcon::Information);
        QCOMPARE(innerMessages.shown.size(), 1);
        shell::silenceMessages();
        shell::showMessage("not shown", shell::MessageIcon::Information);
        QCOMPARE(innerMessages.shown.size(), 1);
    }
    // Silencing ended with its session.
    QVERIFY(!shell::messagesSilenced());
    shell::showMessage("outer", shell::MessageIcon::Information);
    QCOMPARE(outerMessages.shown.size(), 1);
    QCOMPARE(outerMessages.lastText(), QString("outer"));
}

VELMORA_TEST_SUITE(TestSession)
#include "tst_session.moc"
