#pragma once

#include "store/RecordSet.h"

class QWidget;

namespace velmora::shell {

class Messenger;

// What the windows of one run of the program share: the record sets of the
// current screen, the current window and the one before it, the font and
// colour choices, whether a list is being cleared, and where messages go.
// The program makes one when it starts; a test makes its own, so that
// nothing one test leaves behind reaches the next. The newest session
// alive is the current one; when it ends, the one before it is current
// again (and with none alive, a session of the program's defaults).
class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    static Session& current();

    store::RecordSet workSet;
    store::RecordSet recordSet;
    store::RecordSet extraSet;
    QWidget* currentForm = nullptr;
    QWidget* previousForm = nullptr;
    int fontChoice = 1;   // 0 Arial, 1 Book Antiqua, 2 MS Sans Serif
    int colorChoice = 0;  // 0 black, 1 blue, 2 green, 3 red
    // While set, the record list takes no pick (see DataEntryScreen::ClearingGuard).
    bool clearingList = false;
    // Where questions and messages go: a test's own, or (null) the
    // program's message boxes; once silenced, nowhere.
    Messenger* messenger = nullptr;
    bool messagesSilenced = false;

private:
    Session* m_before = nullptr;
};

}  // namespace velmora::shell
