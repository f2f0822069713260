#include <QApplication>

#include "reports/Reports.h"
#include "screens/Screens.h"
#include "shell/Options.h"
#include "shell/PixmapCache.h"
#include "shell/StartupWindows.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    velmora::shell::installFontSubstitutes();
    velmora::shell::turnOffPixmapCache();
    velmora::screens::registerScreens();
    velmora::reports::registerReports();
    velmora::shell::startProgram();
    const int code = app.exec();
    // Windows, record sets and the connection go while the application
    // object still lives.
    return velmora::shell::finishProgram(code);
}
