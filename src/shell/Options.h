#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace velmora::shell {

// Font of entry boxes for each choice: "Arial", "Book Antiqua", "MS Sans Serif".
QString fontChoiceName(int choice);
// Text colour for each choice: black, blue, green, red.
QColor colorChoiceValue(int choice);

// Sets FontChoice, moves the check mark of the Fonts menu of the current
// screen and sets the font of its text boxes and drop-down lists.
void ApplyFontChoice(int choice);
// Sets ColorChoice, moves the check mark of the Colors menu and sets the
// text colour of the current screen's text boxes and drop-down lists.
void ApplyColorChoice(int choice);

// Lets installed look-alike fonts stand in for the three font names where
// those fonts are not installed.
void installFontSubstitutes();

}  // namespace velmora::shell
