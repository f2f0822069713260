#pragma once

#include <QString>
#include <QStringList>

namespace velmora::shell {

// What a help window shows beside its text, so the reader sees the thing the
// text talks about.
enum class HelpPicture {
    None,
    SelectionBox,  // a copy of the navigation bar: Leagues, Teams, Fields usable
    ControlBox,    // a sample record list, the four buttons and the two pointers
    Reports,       // sample selection lists and Print and Close buttons
    Baseballs,     // the numbered baseballs, "Reset Stats" and "Review Game"
};

// The fixed text of one help window. Kept apart from the window so that the
// wording can be read and checked without showing anything.
struct HelpText {
    QString formName;       // "frmHelpStart"
    QString caption;        // window title: "Velmora" or "Pellinor"
    QString title;          // heading at the top of the window
    QString subject;        // accessible name of List1
    QStringList lines;      // List1, one entry per line
    QString secondSubject;  // accessible name of List2, where there is one
    QStringList secondLines;
    HelpPicture picture = HelpPicture::None;
};

// The form names of every help window: the general topics in the order of
// the Help menu, then the screen helps in the order of the navigation bar.
QStringList helpFormNames();

// The text of the help window of the form name; null for an unknown name.
const HelpText* helpText(const QString& formName);

}  // namespace velmora::shell
