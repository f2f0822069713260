#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <sys/types.h>

namespace velmora::test {

// Debian's Chromium, headless, driven over its DevTools pipe (the
// --remote-debugging-pipe file descriptors 3 and 4, JSON messages ended
// by a NUL byte): one page whose size, media and address the tests set,
// scripts evaluated in it, screenshots and PDF prints of it, and every
// console error, uncaught exception and failed load it reports. Each wait
// for the browser gives up after the timeout given (a test never waits
// longer than that for one answer).
class Chromium {
public:
    explicit Chromium(int timeoutMs = 15000);
    ~Chromium();
    Chromium(const Chromium&) = delete;
    Chromium& operator=(const Chromium&) = delete;

    // The browser's program, or empty when it is not installed.
    static QString program();
    // Starts the browser with a new profile folder and opens a page. False,
    // with the reason (and the end of the browser's log), when it cannot
    // start or does not answer.
    bool start(QString* why);

    // Sets the page's size in CSS pixels (a phone's or a desktop's) and
    // whether it is a mobile device.
    bool setViewport(int width, int height, bool mobile);
    // "screen" or "print".
    bool setMedia(const QString& media);
    // Loads the address and waits for its load event.
    bool navigate(const QString& url, QString* error = nullptr);
    // Evaluates a script in the page; its value (numbers, texts, arrays of
    // plain values). A null value on failure.
    QJsonValue evaluate(const QString& script);
    // A PNG picture of the page from its top, at most maxHeight CSS pixels
    // high (all of it when shorter); empty on failure.
    QByteArray screenshot(int maxHeight);
    // The page printed as PDF; empty on failure.
    QByteArray printPdf();

    // Console errors, uncaught exceptions and failed loads since the last
    // clearProblems().
    QStringList problems() const { return m_problems; }
    void clearProblems() { m_problems.clear(); }
    QString lastError() const { return m_error; }

private:
    QJsonObject call(const QString& method, const QJsonObject& params = {}, bool onPage = true);
    bool send(const QJsonObject& message);
    // Reads messages until one with the id (or, for id 0, the event of
    // that method) arrives or the time is up.
    QJsonObject waitFor(int id, const QString& event = QString());
    void handleEvent(const QJsonObject& message);
    QString logTail() const;

    int m_timeoutMs;
    QTemporaryDir m_profile;
    pid_t m_pid = -1;
    int m_toBrowser = -1;
    int m_fromBrowser = -1;
    QByteArray m_buffer;
    int m_nextId = 1;
    QString m_session;
    QStringList m_problems;
    QStringList m_seenEvents;  // load events not yet waited for
    QString m_error;
};

}  // namespace velmora::test
