/*
 * Drives a headless Chromium through the DevTools protocol, which with --remote-debugging-pipe
 * reads commands at descriptor 3 and writes answers at descriptor 4, each message being JSON ended
 * by a NUL byte. start spawns the browser, opens a blank page target and attaches to it. Later
 * commands go through call, which numbers each command, sends it and has waitFor read until the
 * answer with that number arrives. Events read along the way go to handleEvent, which gathers
 * console errors, exceptions and error log entries into m_problems. m_error holds the failure of
 * the latest call.
 */
#include "support/Chromium.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The process's environment, passed unchanged to the browser by posix_spawn.
extern char** environ;

namespace velmora::test {

namespace {

// A copy of a descriptor at 10 or above, so that placing it at 3 or 4 in
// the browser cannot overwrite the other one.
int highCopy(int fd)
{
    // The copy is the lowest free descriptor from 10 up and closes on exec. dup2 onto 3 and 4 in
    // the child clears that flag on the targets, so only those two reach the browser.
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 10);
    ::close(fd);
    return copy;
}

}  // namespace

Chromium::Chromium(int timeoutMs) : m_timeoutMs(timeoutMs) {}

Chromium::~Chromium()
{
    if (m_toBrowser >= 0)
        ::close(m_toBrowser);
    if (m_fromBrowser >= 0)
        ::close(m_fromBrowser);
    if (m_pid > 0) {
        // Its pipe closed, the browser ends; it is asked once more and, if
        // it lingers, ended.
        ::kill(m_pid, SIGTERM);
        // Checks every 20 ms without blocking for up to 5 seconds. After that the browser is
        // killed and waited for, so no ended child is left unreaped.
        QDeadlineTimer deadline(5000);
        int status = 0;
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (deadline.hasExpired()) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, &status, 0);
                break;
            }
            QThread::msleep(20);
        }
    }
}

QString Chromium::program()
{
    QString found = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(QStringLiteral("chromium-browser"));
    return found;
}

// Gives the last 1500 bytes of the browser's own output, for use in error messages; the result is
// empty when the log cannot be read.
QString Chromium::logTail() const
{
    QFile log(m_profile.filePath(QStringLiteral("browser.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = log.readAll();
    return QString::fromUtf8(all.right(1500));
}

bool Chromium::start(QString* why)
{
    auto fail = [&](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    const QString browser = program();
    if (browser.isEmpty())
        return fail(QStringLiteral("chromium is not installed"));
    if (!m_profile.isValid())
        return fail(QStringLiteral("no folder for the browser's profile"));
    // A browser that has gone leaves its pipe closed: writing to it must
    // fail, not end the test program.
    std::signal(SIGPIPE, SIG_IGN);

    int toChild[2];
    int fromChild[2];
    // Both pipes close on exec, so the browser inherits only the copies that the spawn actions
    // place at 3 and 4.
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
        return fail(QStringLiteral("no pipe for the browser"));
    const int childIn = highCopy(toChild[0]);
    const int childOut = highCopy(fromChild[1]);
    // The parent keeps the write end of the commands pipe and the read end of the answers pipe.
    m_toBrowser = toChild[1];
    m_fromBrowser = fromChild[0];
    const QByteArray logPath = QFile::encodeName(m_profile.filePath(QStringLiteral("browser.log")));
    // The log is created anew at each start, with owner-only access. stdout and stderr both go
    // there, and --enable-logging=stderr sends the browser's log into it.
    const int log = ::open(logPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int null = ::open("/dev/null", O_RDONLY | O_CLOEXEC);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, null, 0);
    posix_spawn_file_actions_adddup2(&actions, log, 1);
    posix_spawn_file_actions_adddup2(&actions, log, 2);
    posix_spawn_file_actions_adddup2(&actions, childIn, 3);
    posix_spawn_file_actions_adddup2(&actions, childOut, 4);

    const QStringList arguments{
        browser,
        QStringLiteral("--headless"),
        QStringLiteral("--no-sandbox"),
        QStringLiteral("--disable-gpu"),
        QStringLiteral("--disable-quic"),
        QStringLiteral("--no-first-run"),
        QStringLiteral("--no-default-browser-check"),
        QStringLiteral("--disable-background-networking"),
        QStringLiteral("--disable-component-update"),
        QStringLiteral("--disable-sync"),
        QStringLiteral("--disable-extensions"),
        QStringLiteral("--mute-audio"),
        QStringLiteral("--hide-scrollbars"),
        QStringLiteral("--enable-logging=stderr"),
        QStringLiteral("--user-data-dir=") + m_profile.filePath(QStringLiteral("profile")),
        QStringLiteral("--remote-debugging-pipe"),
        QStringLiteral("about:blank")};
    std::vector<QByteArray> bytes;
    for (const QString& a : arguments)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const int spawned = ::posix_spawn(&m_pid, bytes.front().constData(), &actions, nullptr, argv.data(), environ);
    // After the spawn, the child's pipe ends are closed in this process, so that once the browser
    // exits the read in waitFor sees end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(childIn);
    ::close(childOut);
    if (log >= 0)
        ::close(log);
    if (null >= 0)
        ::close(null);
    if (spawned != 0) {
        // With no pid, call refuses every command and the destructor signals nothing.
        m_pid = -1;
        return fail(QStringLiteral("chromium could not be started: %1").arg(QString::fromLocal8Bit(strerror(spawned))));
    }

    // This is sent to the browser itself, not to a page, since no session exists yet.
    const QJsonObject target = call(QStringLiteral("Target.createTarget"),
                                    {{QStringLiteral("url"), QStringLiteral("about:blank")}}, false);
    const QString targetId = target.value(QStringLiteral("targetId")).toString();
    if (targetId.isEmpty())
        return fail(QStringLiteral("chromium did not answer (%1):\n%2").arg(m_error, logTail()));
    // flatten lets later commands reach the page over the same pipe by carrying its session id.
    const QJsonObject attached = call(QStringLiteral("Target.attachToTarget"),
                                      {{QStringLiteral("targetId"), targetId}, {QStringLiteral("flatten"), true}},
                                      false);
    m_session = attached.value(QStringLiteral("sessionId")).toString();
    if (m_session.isEmpty())
        return fail(QStringLiteral("chromium opened no page (%1)").arg(m_error));
    // Enabling these domains makes the browser send the console, exception, log and load events
    // that handleEvent and navigate rely on.
    for (const char* domain : {"Page.enable", "Runtime.enable", "Log.enable"})
        call(QString::fromLatin1(domain));
    // True when no error remains; otherwise the error is passed back through why.
    return m_error.isEmpty() || fail(m_error);
}

bool Chromium::send(const QJsonObject& message)
{
    QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact);
    // The NUL byte ends the message on the pipe; the reading side splits answers on the same byte.
    bytes.append('\0');
    qsizetype written = 0;
    // write may take only part of the bytes, so the loop resumes where it stopped. An interrupted
    // write is retried. Any other failure, such as writing to a closed pipe with SIGPIPE ignored,
    // ends the send.
    while (written < bytes.size()) {
        const ssize_t n = ::write(m_toBrowser, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_error = QStringLiteral("the browser's pipe is closed");
            return false;
        }
        written += n;
    }
    return true;
}

// Messages without an id are events. Only problems and load events are kept; all other events are
// dropped.
void Chromium::handleEvent(const QJsonObject& message)
{
    const QString method = message.value(QStringLiteral("method")).toString();
    const QJsonObject params = message.value(QStringLiteral("params")).toObject();
    if (method == QLatin1String("Runtime.consoleAPICalled")) {
        const QString type = params.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("error") || type == QLatin1String("assert")) {
            QStringList parts;
            for (const QJsonValue& a : params.value(QStringLiteral("args")).toArray()) {
                const QJsonObject arg = a.toObject();
                // Plain values come in value; objects and other remote values come only in
                // description.
                parts << (arg.contains(QStringLiteral("value")) ? arg.value(QStringLiteral("value")).toVariant().toString()
                                                                 : arg.value(QStringLiteral("description")).toString());
            }
            m_problems << QStringLiteral("console %1: %2").arg(type, parts.join(' '));
        }
    } else if (method == QLatin1String("Runtime.exceptionThrown")) {
        const QJsonObject details = params.value(QStringLiteral("exceptionDetails")).toObject();
        m_problems << QStringLiteral("exception: %1 %2")
                          .arg(details.value(QStringLiteral("text")).toString(),
                               details.value(QStringLiteral("exception")).toObject().value(QStringLiteral("description")).toString());
    } else if (method == QLatin1String("Log.entryAdded")) {
        const QJsonObject entry = params.value(QStringLiteral("entry")).toObject();
        if (entry.value(QStringLiteral("level")).toString() == QLatin1String("error"))
            m_problems << QStringLiteral("%1 error: %2 %3")
                              .arg(entry.value(QStringLiteral("source")).toString(),
                                   entry.value(QStringLiteral("text")).toString(),
                                   entry.value(QStringLiteral("url")).toString());
    } else if (method == QLatin1String("Page.loadEventFired")) {
        // The event is kept until waitFor consumes it, so a load that ends before the wait begins
        // is still seen.
        m_seenEvents << method;
    }
}

// With a nonzero id, returns the result of that answer. With id 0, waits for the named event and
// returns an empty object. The deadline covers the whole wait. On timeout, read failure or end of
// file, m_error says why and the result is empty.
QJsonObject Chromium::waitFor(int id, const QString& event)
{
    QDeadlineTimer deadline(m_timeoutMs);
    for (;;) {
        // Every whole message read so far.
        qsizetype end;
        while ((end = m_buffer.indexOf('\0')) >= 0) {
            // Only complete messages are parsed. With {A}, a NUL and {B buffered, {A} is handled
            // and removed, and {B waits in the buffer for the rest of its bytes.
            const QJsonObject message = QJsonDocument::fromJson(m_buffer.left(end)).object();
            m_buffer.remove(0, end + 1);
            if (message.contains(QStringLiteral("id"))) {
                if (message.value(QStringLiteral("id")).toInt() == id) {
                    // An error answer has no result, so the empty object that is returned goes
                    // together with the message in m_error.
                    if (message.contains(QStringLiteral("error")))
                        m_error = message.value(QStringLiteral("error")).toObject().value(QStringLiteral("message")).toString();
                    return message.value(QStringLiteral("result")).toObject();
                }
                continue;
            }
            handleEvent(message);
        }
        // This is checked after the buffer is drained, so an event read in this pass counts.
        // removeOne takes one occurrence, so each load satisfies only one wait.
        if (id == 0 && m_seenEvents.removeOne(event))
            return {};
        const qint64 left = deadline.remainingTime();
        if (left <= 0) {
            m_error = id ? QStringLiteral("no answer within %1 ms").arg(m_timeoutMs)
                         : QStringLiteral("no %1 within %2 ms").arg(event).arg(m_timeoutMs);
            return {};
        }
        pollfd p{m_fromBrowser, POLLIN, 0};
        // Waits at most a second at a time, then loops to read and check the deadline again; an
        // interrupted poll just loops.
        const int ready = ::poll(&p, 1, int(qMin<qint64>(left, 1000)));
        if (ready < 0 && errno != EINTR) {
            m_error = QStringLiteral("the browser's pipe failed");
            return {};
        }
        if (ready > 0) {
            char chunk[65536];
            // One read takes up to 64 KiB; a longer message gathers over several reads in
            // m_buffer.
            const ssize_t n = ::read(m_fromBrowser, chunk, sizeof chunk);
            // Zero bytes means the browser has closed its end, which happens once it has ended.
            if (n == 0) {
                m_error = QStringLiteral("the browser has ended:\n%1").arg(logTail());
                return {};
            }
            if (n > 0)
                m_buffer.append(chunk, n);
        }
    }
}

QJsonObject Chromium::call(const QString& method, const QJsonObject& params, bool onPage)
{
    // Cleared first, so after any call m_error tells whether that call failed.
    m_error.clear();
    if (m_pid <= 0) {
        m_error = QStringLiteral("the browser is not running");
        return {};
    }
    const int id = m_nextId++;
    QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
    // A page command goes with the attached session. Before the attach, or when onPage is false,
    // it goes to the browser.
    if (onPage && !m_session.isEmpty())
        message.insert(QStringLiteral("sessionId"), m_session);
    if (!send(message))
        return {};
    return waitFor(id);
}

bool Chromium::setViewport(int width, int height, bool mobile)
{
    // A scale factor of 1 makes one CSS pixel one screenshot pixel.
    call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
         {{QStringLiteral("width"), width},
          {QStringLiteral("height"), height},
          {QStringLiteral("deviceScaleFactor"), 1},
          {QStringLiteral("mobile"), mobile}});
    return m_error.isEmpty();
}

bool Chromium::setMedia(const QString& media)
{
    call(QStringLiteral("Emulation.setEmulatedMedia"), {{QStringLiteral("media"), media}});
    return m_error.isEmpty();
}

bool Chromium::navigate(const QString& url, QString* error)
{
    // Events of an earlier page are cleared, so only this navigation's load ends the wait.
    m_seenEvents.clear();
    const QJsonObject result = call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}});
    // A page that cannot be loaded is reported through errorText, in an answer that is not itself
    // an error.
    if (m_error.isEmpty() && result.contains(QStringLiteral("errorText")))
        m_error = result.value(QStringLiteral("errorText")).toString();
    if (m_error.isEmpty())
        waitFor(0, QStringLiteral("Page.loadEventFired"));
    if (error)
        *error = m_error;
    return m_error.isEmpty();
}

QJsonValue Chromium::evaluate(const QString& script)
{
    // returnByValue asks for the value itself as JSON instead of a handle to a remote object.
    const QJsonObject result = call(QStringLiteral("Runtime.evaluate"),
                                    {{QStringLiteral("expression"), script}, {QStringLiteral("returnByValue"), true}});
    if (result.contains(QStringLiteral("exceptionDetails"))) {
        m_error = result.value(QStringLiteral("exceptionDetails")).toObject().value(QStringLiteral("text")).toString();
        return QJsonValue();
    }
    return result.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
}

QByteArray Chromium::screenshot(int maxHeight)
{
    const QJsonObject metrics = call(QStringLiteral("Page.getLayoutMetrics"));
    const QJsonObject content = metrics.value(QStringLiteral("cssContentSize")).toObject();
    const QJsonObject viewport = metrics.value(QStringLiteral("cssLayoutViewport")).toObject();
    // Width is the visible layout width; height is the whole content, capped at maxHeight. For
    // example, a page 5000 pixels tall with maxHeight 3000 gives a 3000-pixel clip, taken beyond
    // the viewport.
    const double width = viewport.value(QStringLiteral("clientWidth")).toDouble();
    const double height = qMin<double>(content.value(QStringLiteral("height")).toDouble(), maxHeight);
    // A failed metrics call leaves both values zero, so no screenshot is asked for.
    if (width <= 0 || height <= 0)
        return {};
    const QJsonObject shot = call(
        QStringLiteral("Page.captureScreenshot"),
        {{QStringLiteral("format"), QStringLiteral("png")},
         {QStringLiteral("captureBeyondViewport"), true},
         {QStringLiteral("clip"), QJsonObject{{QStringLiteral("x"), 0}, {QStringLiteral("y"), 0},
                                              {QStringLiteral("width"), width}, {QStringLiteral("height"), height},
                                              {QStringLiteral("scale"), 1}}}});
    // The image comes back as base64 PNG; a failed call decodes to an empty array.
    return QByteArray::fromBase64(shot.value(QStringLiteral("data")).toString().toLatin1());
}

QByteArray Chromium::printPdf()
{
    // Background colours and images are left out of the PDF, which comes back as base64.
    const QJsonObject pdf = call(QStringLiteral("Page.printToPDF"), {{QStringLiteral("printBackground"), false}});
    return QByteArray::fromBase64(pdf.value(QStringLiteral("data")).toString().toLatin1());
}

}  // namespace velmora::test
