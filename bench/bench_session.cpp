// A long working session on the data-entry screens, to watch the program's
// memory: thousands of random actions of a user (screen switches through
// the navigation bar, choices in the selection lists, picks in the record
// list, edits, Add / Update / Delete / Clear, report windows opened, filled
// and closed, game reviews, help windows, font and colour choices), with
// every message answered by a script. Every `every` actions it prints the
// resident size and what the program holds (heap in use, live QObjects,
// those not belonging to the current screen, widgets, database connections,
// stored rows), so that growth that never levels off stands apart from the
// warm-up of the allocator, fonts and caches; at the end, the classes of
// the QObjects that stayed behind.
//
//   bench_session [--actions N] [--every N] [--seed S] [--db file] [--large]
//                 [--hold]
//
// Without --db a small league (four teams, a short season) is generated in
// a temporary folder (--large: the generator's full size). A given file is
// copied first: the session writes to its database. Run it headless:
//   QT_QPA_PLATFORM=offscreen build/bin/bench_session --actions 3000
// and under a heap profiler to see where memory goes:
//   QT_QPA_PLATFORM=offscreen heaptrack build/bin/bench_session --actions 1000
// With --hold the program ends at once after the last sample, freeing
// nothing: the profiler's leak report then lists everything the session
// holds, and the difference between a short and a long session is what
// grew.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>
#include <malloc.h>
#include <mutex>
#include <random>
#include <unistd.h>
#include <unordered_set>

#include "gendb/Generator.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportWindow.h"
#include "reports/Reports.h"
#include "screens/GameReviewWindow.h"
#include "screens/Screens.h"
#include "shell/DataEntryScreen.h"
#include "shell/HelpWindowWidget.h"
#include "shell/Messenger.h"
#include "shell/ModCommon.h"
#include "shell/NavigationBar.h"
#include "shell/Options.h"
#include "shell/PixmapCache.h"
#include "shell/ReportMenus.h"
#include "store/Database.h"

// QtCore calls the functions in these slots for every QObject made and
// destroyed (the hooks that object inspectors use).
extern quintptr Q_CORE_EXPORT qtHookData[];

using namespace velmora;
using shell::DataEntryScreen;
using shell::modCommon::CurrentForm;

namespace {

QTextStream out(stdout);
std::mt19937 rng;

int below(int n)
{
    return n <= 0 ? 0 : int(rng() % unsigned(n));
}

bool chance(int percent)
{
    return below(100) < percent;
}

template <typename T>
T* any(const QList<T*>& list)
{
    return list.isEmpty() ? nullptr : list.at(below(int(list.size())));
}

DataEntryScreen* screen()
{
    return qobject_cast<DataEntryScreen*>(CurrentForm());
}

bool isStatisticsScreen(int index)
{
    return index == shell::kBatting || index == shell::kPitching || index == shell::kFielding;
}

// Answers as a user would who keeps the league much as it is: a deletion
// only of a player or a game the session itself added or renamed (its
// names start with "Soak"), or of a statistics line now and then; the save
// question either way.
class SessionMessenger : public shell::Messenger {
public:
    int messages = 0;
    int questions = 0;
    int deletions = 0;

    shell::MessageAnswer ask(const shell::Message& m) override
    {
        ++messages;
        if (m.buttons == shell::MessageButtons::Ok)
            return shell::MessageAnswer::Ok;
        ++questions;
        if (m.icon == shell::MessageIcon::Stop) {
            // A league, a team or a field takes its games with it: those stay.
            const int index = screen() ? screen()->screenIndex() : -1;
            const bool yes = isStatisticsScreen(index)
                                 ? chance(30)
                                 : m.text.contains(QLatin1String("Soak")) && index != shell::kLeagues
                                       && index != shell::kTeams && index != shell::kFields;
            deletions += yes;
            return yes ? shell::MessageAnswer::Yes : shell::MessageAnswer::No;
        }
        return chance(50) ? shell::MessageAnswer::Yes : shell::MessageAnswer::No;
    }
};

// Lets everything the last action posted happen, deletions included.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// --- actions -------------------------------------------------------------------

enum ActionKind {
    kNavigate, kChooseSelection, kPickRecord, kEdit, kButton, kReport, kReview, kHelp, kOptions, kKinds
};
int actionsDone[kKinds] = {};
const char* const kKindNames[kKinds] = {"navigate", "selection", "record", "edit", "button",
                                        "report",   "review",    "help",   "options"};

bool navigate()
{
    DataEntryScreen* s = screen();
    QList<QToolButton*> entries;
    for (int i = 0; i < shell::kScreenCount; ++i)
        if (s->navigationBar()->isEntryEnabled(i))
            if (auto* b = s->navigationBar()->findChild<QToolButton*>(QStringLiteral("imgImage1(%1)").arg(i)))
                entries << b;
    if (QToolButton* b = any(entries)) {
        b->click();
        return true;
    }
    return false;
}

bool chooseIn(QComboBox* list)
{
    QList<int> entries;
    for (int i = 0; i < list->count(); ++i)
        if (!list->itemText(i).trimmed().isEmpty())
            entries << i;
    if (entries.isEmpty())
        return false;
    const int i = entries.at(below(int(entries.size())));
    list->setCurrentIndex(i);
    emit list->activated(i);
    return true;
}

bool chooseSelection()
{
    QList<QComboBox*> lists;
    for (QComboBox* c : screen()->selectionLists())
        if (c->isEnabled() && c->count() > 0)
            lists << c;
    QComboBox* list = any(lists);
    return list && chooseIn(list);
}

bool pickRecord()
{
    QListWidget* list = screen()->recordList();
    if (list->count() == 0 || !list->isEnabled())
        return false;
    QListWidgetItem* item = list->item(below(list->count()));
    list->setCurrentItem(item);
    emit list->itemClicked(item);
    return true;
}

const QStringList kNames = {"Soak Able", "Soak Baker", "Soak Charlie", "Soak Dog"};
const QStringList kFigures = {"1997", "2024", "12", "345", "6789", "55"};

void setFigure(const QString& name, const QString& value)
{
    if (auto* c = screen()->findChild<QComboBox*>(name)) {
        const int i = c->findText(value);
        if (i >= 0 && c->isEnabled()) {
            c->setCurrentIndex(i);
            emit c->activated(i);
        }
    }
}

// A line of figures that passes the screen's checks: one at bat, a single
// (Batting); one batter faced, struck out (Pitching).
bool passingLine()
{
    const int index = screen()->screenIndex();
    auto* reset = screen()->findChild<QPushButton*>(QStringLiteral("lblReset"));
    if (!reset || !reset->isEnabled() || (index != shell::kBatting && index != shell::kPitching))
        return false;
    reset->click();
    if (index == shell::kBatting)
        setFigure(QStringLiteral("cboInnings"), QStringLiteral("01"));
    setFigure(QStringLiteral("cboStats(0)"), QStringLiteral("01"));
    setFigure(QStringLiteral("cboStats(1)"), QStringLiteral("01"));
    return true;
}

bool edit()
{
    DataEntryScreen* s = screen();
    if (isStatisticsScreen(s->screenIndex()) && chance(30) && passingLine())
        return true;
    const QList<QComboBox*> selection = s->selectionLists();
    QList<QWidget*> controls;
    for (QWidget* w : s->centralWidget()->findChildren<QWidget*>()) {
        if (!w->isEnabled() || !w->isVisible())
            continue;
        const QString name = w->objectName();
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (!selection.contains(c) && name.startsWith(QLatin1String("cbo")))
                controls << w;
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            if (name.startsWith(QLatin1String("txt")))
                controls << w;
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            controls << w;
        }
    }
    QWidget* w = any(controls);
    if (!w)
        return false;
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // The opponent and other typed lists get a name of the session's,
        // so that the league's own records are never touched.
        if (c->isEditable() && !c->objectName().startsWith(QLatin1String("cboState"))) {
            const QString text = kNames.at(below(int(kNames.size())));
            c->setEditText(text);
            emit c->lineEdit()->textEdited(text);
            return true;
        }
        return chooseIn(c);
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        const QString text = chance(50) ? kNames.at(below(int(kNames.size())))
                                        : kFigures.at(below(int(kFigures.size())));
        e->setText(text);
        emit e->textEdited(text);
        return true;
    }
    if (auto* n = qobject_cast<QPlainTextEdit*>(w)) {
        n->setPlainText(QStringLiteral("Soak note %1").arg(below(1000)));
        return true;
    }
    static_cast<QAbstractButton*>(w)->click();
    return true;
}

bool button()
{
    QList<QPushButton*> on;
    for (int i = 0; i < 4; ++i)
        if (screen()->actionButton(i)->isEnabled())
            on << screen()->actionButton(i);
    QPushButton* b = any(on);
    if (!b)
        return false;
    b->click();
    return true;
}

bool report()
{
    DataEntryScreen* s = screen();
    QList<QAction*> offered;
    for (const shell::ReportMenuEntry& e : shell::reportMenuEntries()) {
        QAction* top = s->reportMenu(e.menu);
        if (!top || !top->isEnabled())
            continue;
        QAction* a = e.name.isEmpty() ? top : s->findChild<QAction*>(e.name);
        if (a && reports::findReport(e.formName))
            offered << a;
    }
    QAction* a = any(offered);
    if (!a)
        return false;
    a->trigger();
    reports::ReportWindow* window = nullptr;
    for (auto* w : s->findChildren<reports::ReportWindow*>())
        if (w->isVisible())
            window = w;
    if (!window)
        return true;  // refused: its message was answered
    settle();
    const int lists = int(window->definition().selectors.size());
    for (int i = 0; i < lists; ++i) {
        auto* list = window->findChild<QComboBox*>(window->definition().selectors.at(i).objectName);
        if (!list || list->count() == 0)
            break;
        if (!window->choose(i, list->itemText(below(list->count()))))
            break;
    }
    settle();
    // Cancel or Close, whichever the window has.
    for (auto* b : window->findChildren<QPushButton*>())
        if (b->objectName() == QLatin1String("cmdCancel") || b->objectName() == QLatin1String("cmdClose")) {
            b->click();
            return true;
        }
    window->close();
    return true;
}

template <typename W>
W* topLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<W*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

bool review()
{
    auto* b = screen()->findChild<QPushButton*>(QStringLiteral("lblReview"));
    if (!b || !b->isEnabled())
        return false;
    b->click();
    settle();
    if (auto* w = topLevel<screens::GameReviewWindow>())
        w->closeButton()->click();
    return true;
}

bool help()
{
    QList<QAction*> entries;
    for (QAction* a : screen()->findChildren<QAction*>())
        if (a->objectName().startsWith(QLatin1String("mnuHelp")) && !a->menu())
            entries << a;
    QAction* a = any(entries);
    if (!a)
        return false;
    a->trigger();
    settle();
    if (auto* w = topLevel<shell::HelpWindowWidget>())
        w->closeButton()->click();
    return true;
}

bool options()
{
    const QString name = chance(50) ? QStringLiteral("mnuFonts(%1)").arg(below(3))
                                    : QStringLiteral("mnuColors(%1)").arg(below(4));
    QAction* a = screen()->findChild<QAction*>(name);
    if (!a)
        return false;
    a->trigger();
    return true;
}

void act()
{
    // Weights of the kinds of action, out of 100.
    static const int weights[kKinds] = {10, 20, 20, 20, 15, 6, 3, 3, 3};
    int roll = below(100);
    int kind = 0;
    while (kind < kKinds - 1 && roll >= weights[kind]) {
        roll -= weights[kind];
        ++kind;
    }
    bool done = false;
    switch (ActionKind(kind)) {
    case kNavigate: done = navigate(); break;
    case kChooseSelection: done = chooseSelection(); break;
    case kPickRecord: done = pickRecord(); break;
    case kEdit: done = edit(); break;
    case kButton: done = button(); break;
    case kReport: done = report(); break;
    case kReview: done = review(); break;
    case kHelp: done = help(); break;
    case kOptions: done = options(); break;
    case kKinds: break;
    }
    // A screen that offers nothing of the kind drawn: the user chooses
    // in a list, or picks a record, or else moves on to another screen.
    if (!done) {
        if (chooseSelection())
            kind = kChooseSelection;
        else if (pickRecord())
            kind = kPickRecord;
        else if (navigate())
            kind = kNavigate;
        else
            return;
    }
    ++actionsDone[kind];
}

// --- measuring -------------------------------------------------------------------

// Every QObject alive, by address, kept through QtCore's object hooks.
std::mutex liveLock;
std::unordered_set<QObject*>& live()
{
    static std::unordered_set<QObject*> objects;
    return objects;
}

void objectAdded(QObject* o)
{
    const std::lock_guard<std::mutex> hold(liveLock);
    live().insert(o);
}

void objectRemoved(QObject* o)
{
    const std::lock_guard<std::mutex> hold(liveLock);
    live().erase(o);
}

void watchObjects()
{
    enum { AddQObject = 3, RemoveQObject = 4 };
    qtHookData[AddQObject] = reinterpret_cast<quintptr>(&objectAdded);
    qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&objectRemoved);
}

qsizetype liveObjects()
{
    const std::lock_guard<std::mutex> hold(liveLock);
    return qsizetype(live().size());
}

void printCensusChange(const QMap<QByteArray, int>& before, const QMap<QByteArray, int>& after)
{
    QMap<QByteArray, int> change;
    for (auto it = after.begin(); it != after.end(); ++it)
        change[it.key()] = it.value() - before.value(it.key());
    for (auto it = before.begin(); it != before.end(); ++it)
        if (!after.contains(it.key()))
            change[it.key()] = -it.value();
    out << "live objects by class, change since the first sample after warm-up:" << Qt::endl;
    bool any = false;
    for (auto it = change.begin(); it != change.end(); ++it)
        if (it.value() != 0) {
            out << "  " << qSetFieldWidth(6) << it.value() << qSetFieldWidth(0) << ' ' << it.key() << Qt::endl;
            any = true;
        }
    if (!any)
        out << "  none" << Qt::endl;
}

double residentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

double heapInUseMb()
{
    return double(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

qint64 rows(const char* table)
{
    QSqlQuery q(shell::modCommon::dbLeague().connection());
    if (q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))) && q.next())
        return q.value(0).toLongLong();
    return -1;
}

// The objects of the current screen: the screen and everything it owns.
std::unordered_set<QObject*> screenObjects()
{
    std::unordered_set<QObject*> mine;
    if (DataEntryScreen* s = screen()) {
        mine.insert(s);
        for (QObject* o : s->findChildren<QObject*>())
            mine.insert(o);
    }
    return mine;
}

// How many objects of each class are alive apart from the current screen's.
QMap<QByteArray, int> censusApart()
{
    const std::unordered_set<QObject*> mine = screenObjects();
    const std::lock_guard<std::mutex> hold(liveLock);
    QMap<QByteArray, int> out;
    for (QObject* o : live())
        if (!mine.count(o))
            ++out[o->metaObject()->className()];
    return out;
}

void printHeading()
{
    out << qSetFieldWidth(7) << "actions" << qSetFieldWidth(9) << "RSS MB" << "heap MB" << "objects"
        << "apart" << "widgets" << qSetFieldWidth(6) << "conns" << qSetFieldWidth(7) << "rows"
        << qSetFieldWidth(9) << "seconds" << qSetFieldWidth(0) << "  screen" << Qt::endl;
}

// objects: every QObject alive; apart: those not belonging to the current
// screen (the same after every visit of any screen when nothing stays
// behind); rows: the rows of the schedule and the three statistics tables.
void sample(int actions, QElapsedTimer& clock)
{
    const qsizetype mine = qsizetype(screenObjects().size());
    const qint64 stored = rows("tbSchedule") + rows("tbBatting") + rows("tbPitching") + rows("tbFielding");
    const qsizetype objects = liveObjects();
    out << qSetFieldWidth(7) << actions << qSetFieldWidth(9) << QString::number(residentMb(), 'f', 1)
        << QString::number(heapInUseMb(), 'f', 1) << objects << objects - mine
        << QApplication::allWidgets().size() << qSetFieldWidth(6) << QSqlDatabase::connectionNames().size()
        << qSetFieldWidth(7) << stored << qSetFieldWidth(9)
        << QString::number(clock.elapsed() / 1000.0, 'f', 1) << qSetFieldWidth(0) << "  "
        << (screen() ? screen()->objectName() : QStringLiteral("-")) << Qt::endl;
}

}  // namespace

// The offscreen platform says, for every window shown, what it cannot do.
void quietPlatform(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    QTextStream(stderr) << (type == QtWarningMsg ? "warning: " : "") << message << Qt::endl;
}

int main(int argc, char* argv[])
{
    qInstallMessageHandler(quietPlatform);
    watchObjects();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velmora"));
    int actions = 3000;
    int every = 250;
    unsigned seed = 1997;
    bool large = false;
    bool hold = false;
    QString given;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString a = args.at(i);
        const QString next = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (a == QLatin1String("--actions") && !next.isEmpty()) {
            actions = qMax(1, next.toInt());
            ++i;
        } else if (a == QLatin1String("--every") && !next.isEmpty()) {
            every = qMax(1, next.toInt());
            ++i;
        } else if (a == QLatin1String("--seed") && !next.isEmpty()) {
            seed = next.toUInt();
            ++i;
        } else if (a == QLatin1String("--db") && !next.isEmpty()) {
            given = next;
            ++i;
        } else if (a == QLatin1String("--large")) {
            large = true;
        } else if (a == QLatin1String("--hold")) {
            hold = true;
        } else {
            out << "usage: bench_session [--actions N] [--every N] [--seed S] [--db file] [--large] [--hold]"
                << Qt::endl;
            return 2;
        }
    }
    rng.seed(seed);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VLMRA.mdb"));
    if (given.isEmpty()) {
        tools::Generator generator(large ? tools::GeneratorOptions() : tools::GeneratorOptions::small());
        if (const auto made = generator.generate(path); !made.ok()) {
            out << "cannot generate the database: " << made.message << Qt::endl;
            return 1;
        }
    } else if (!QFile::copy(given, path)) {
        out << "cannot copy " << given << Qt::endl;
        return 1;
    }

    // Set up as the program is.
    shell::installFontSubstitutes();
    shell::turnOffPixmapCache();
    screens::registerScreens();
    reports::registerReports();
    SessionMessenger messenger;
    shell::setMessenger(&messenger);
    int failures = 0;
    store::Database::setQueryFailureHandler([&failures](const QString& message) {
        if (failures++ < 5)
            out << "query failure: " << message << Qt::endl;
    });
    shell::modCommon::setDatabasePath(path);
    if (const auto opened = shell::modCommon::OpenDatabaseFile(); !opened.ok()) {
        out << "cannot open the database: " << opened.message << Qt::endl;
        return 1;
    }
    shell::modCommon::FontChoice() = 1;
    shell::modCommon::ColorChoice() = 0;
    shell::modCommon::GoToScreen(shell::kLeagues);
    settle();
    if (!screen()) {
        out << "no screen was shown" << Qt::endl;
        return 1;
    }

    out << "session of " << actions << " actions, seed " << seed << ", on " << (given.isEmpty() ? path : given)
        << Qt::endl;
    printHeading();
    QElapsedTimer clock;
    clock.start();
    sample(0, clock);
    QMap<QByteArray, int> warm;
    for (int n = 1; n <= actions; ++n) {
        act();
        settle();
        if (!screen()) {
            out << "the current screen went away after action " << n << Qt::endl;
            return 1;
        }
        if (n % every == 0 || n == actions)
            sample(n, clock);
        if (n == every)
            warm = censusApart();
    }
    if (actions > every)
        printCensusChange(warm, censusApart());

    out << "actions done:";
    for (int k = 0; k < kKinds; ++k)
        out << ' ' << kKindNames[k] << ' ' << actionsDone[k];
    out << Qt::endl
        << "messages " << messenger.messages << ", questions " << messenger.questions << ", deletions "
        << messenger.deletions << ", query failures " << failures << Qt::endl;

    if (hold) {
        out.flush();
        ::_exit(0);
    }
    // Everything goes while the application object still lives.
    if (DataEntryScreen* s = screen()) {
        s->RecordChanged = false;
        delete s;
    }
    settle();
    shell::modCommon::rsRecord().close();
    shell::modCommon::rsWork().close();
    shell::modCommon::rsExtra().close();
    shell::setMessenger(nullptr);
    store::Database::setQueryFailureHandler({});
    shell::modCommon::dbLeague().release();
    return 0;
}
