#pragma once

#include <QString>

class QAction;
class QMainWindow;

namespace velmora::shell {

// The menu bar every data-entry screen carries: File (another data base, a
// new one, the files opened last), Options (fonts, colours, the data base,
// the time zone, backups), Reports (the eight report menus and the web
// pages) and Help (its pages, "This Screen" opening helpForm).
struct ScreenMenus {
    QAction* reports[8] = {};  // the report menus, by the navigation rules' index
};
ScreenMenus addScreenMenus(QMainWindow* window, const QString& helpForm);

}  // namespace velmora::shell
