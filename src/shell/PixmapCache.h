#pragma once

namespace velmora::shell {

// Turns off Qt's application-wide pixmap cache, in which the style files
// the pictures it draws of buttons, drop-down lists, frames and scaled
// icons, each under a name made from the control's colours and size.
//
// Every visit of a screen makes its controls anew, each with colours of its
// own (the chosen text colour, the black ground) and so with names no
// control drawn before had; nothing filed for a screen is ever drawn again
// once the screen is gone. Qt 6.4's cache lets go of the pictures as its
// limit requires but keeps every name it was given, through clear() too, so
// each visit left its names behind for the rest of the session. With the
// cache off nothing is filed, and a control is drawn afresh whenever it is
// painted, which on these screens costs nothing a user would notice.
//
// The program calls it once, before its first window.
void turnOffPixmapCache();

}  // namespace velmora::shell
