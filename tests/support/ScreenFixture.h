#pragma once

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>
#include <vector>

#include "reports/Reports.h"
#include "shell/DataEntryScreen.h"
#include "shell/ModCommon.h"
#include "shell/NavigationBar.h"
#include "store/Schema.h"
#include "support/FileLock.h"
#include "support/ScriptedMessenger.h"
#include "support/TestDatabase.h"

namespace velmora::test {

// The shared messages of the data-entry screens.
inline const QString kRequired = QStringLiteral("Information required for this field ....");
inline const QString kDuplicate = QStringLiteral("Duplicate record ... cannot update data base.");
inline const QString kQuestion = QStringLiteral("Do you wish to update the current record ?");

// Hears every failure the store hands to the program-wide handler (the one
// that, in the program, shows "Data base error" and ends it).
struct QueryFailureSpy {
    QStringList heard;
    QueryFailureSpy()
    {
        store::Database::setQueryFailureHandler([this](const QString& m) { heard << m; });
    }
    ~QueryFailureSpy() { store::Database::setQueryFailureHandler({}); }
};


// A session of its own (the program's defaults, nothing left by another
// test), a fresh database file opened as the program's own, a scripted
// messenger, and helpers to find and drive a screen's controls.
struct ScreenFixture {
    shell::Session session;
    TestDatabase data{QStringLiteral("fixture")};
    ScriptedMessenger messages;
    mutable std::vector<std::unique_ptr<QWidget>> standIns;

    ScreenFixture()
    {
        // The screens' Reports menu, as the program has it.
        reports::registerReports();
        shell::modCommon::setDatabasePath(data.path());
        shell::modCommon::dbLeague().setBusyTimeout(kTestBusyTimeoutMs);
        const auto opened = shell::modCommon::OpenDatabaseFile();
        if (!opened.ok())
            qFatal("cannot open the program's database: %s", qPrintable(opened.message));
    }

    ~ScreenFixture()
    {
        if (QWidget* w = shell::modCommon::CurrentForm()) {
            auto* s = qobject_cast<shell::DataEntryScreen*>(w);
            if (s)
                s->RecordChanged = false;
            delete w;
        }
        shell::modCommon::CurrentForm() = nullptr;
        shell::modCommon::rsRecord().close();
        shell::modCommon::rsWork().close();
        shell::modCommon::dbLeague().close();
    }

    // Shows the screen of the index as the program does.
    shell::DataEntryScreen* go(int index)
    {
        shell::modCommon::GoToScreen(index);
        auto* s = qobject_cast<shell::DataEntryScreen*>(shell::modCommon::CurrentForm());
        if (s) {
            QApplication::setActiveWindow(s);
            QCoreApplication::processEvents();
        }
        return s;
    }

    shell::DataEntryScreen* screen() const
    {
        return qobject_cast<shell::DataEntryScreen*>(shell::modCommon::CurrentForm());
    }

    // The control of the name on the current screen. A missing control (or
    // no screen) fails the running test and gives a stand-in control that
    // belongs to no screen, so the test goes on to its end instead of
    // crashing.
    template <typename T = QWidget>
    T* find(const QString& name) const
    {
        T* w = screen() ? screen()->findChild<T*>(name) : nullptr;
        if (w)
            return w;
        const QByteArray why = (screen() ? "no control " : "no screen to hold control ") + name.toUtf8();
        QTest::qFail(why.constData(), __FILE__, __LINE__);
        auto standIn = std::make_unique<T>();
        standIn->setObjectName(QStringLiteral("stand-in for ") + name);
        T* out = standIn.get();
        standIns.push_back(std::move(standIn));
        return out;
    }
    QLineEdit* edit(const QString& name) const { return find<QLineEdit>(name); }
    QComboBox* combo(const QString& name) const { return find<QComboBox>(name); }

    // The label whose buddy is `control`, the one that names it; null when
    // there is none.
    QLabel* captionOf(const QWidget* control) const
    {
        for (QLabel* l : screen()->findChildren<QLabel*>())
            if (l->buddy() == control)
                return l;
        return nullptr;
    }
    QPushButton* button(int i) const { return find<QPushButton>(QStringLiteral("cmdACTION(%1)").arg(i)); }
    QListWidget* list() const
    {
        return screen() ? screen()->recordList() : find<QListWidget>(QStringLiteral("the record list"));
    }

    // The four buttons' states as "1010" (Add, Update, Delete, Clear).
    QString buttons() const
    {
        QString s;
        for (int i = 0; i < 4; ++i)
            s += button(i)->isEnabled() ? '1' : '0';
        return s;
    }
    // The nine navigation entries as "100000000".
    QString navigation() const
    {
        QString s;
        if (!screen()) {
            QTest::qFail("no screen to hold the navigation bar", __FILE__, __LINE__);
            return s;
        }
        for (int i = 0; i < 9; ++i)
            s += screen()->navigationBar()->isEntryEnabled(i) ? '1' : '0';
        return s;
    }

    // Types into a control as the user would.
    void type(QWidget* w, const QString& text) const
    {
        w->setFocus();
        QTest::keyClicks(w, text);
    }
    void typeNotes(const QString& text) const
    {
        // Pasted at the end, as the user would paste a long text.
        auto* notes = find<QPlainTextEdit>(QStringLiteral("txtNotes"));
        notes->setFocus();
        notes->moveCursor(QTextCursor::End);
        QApplication::clipboard()->setText(text);
        notes->paste();
    }
    // Chooses an entry of a drop-down list as the user would.
    void choose(QComboBox* w, const QString& text) const
    {
        const int i = w->findText(text);
        if (i < 0)
            qWarning("no entry %s in %s", qPrintable(text), qPrintable(w->objectName()));
        w->setCurrentIndex(i);
        emit w->activated(i);
    }
    void click(int button) const { QTest::mouseClick(this->button(button), Qt::LeftButton); }
    // Clicks an entry of the record list.
    bool pick(const QString& text) const
    {
        const auto items = list()->findItems(text, Qt::MatchExactly);
        if (items.isEmpty())
            return false;
        const QRect r = list()->visualItemRect(items.first());
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.center());
        return true;
    }
    // The entries of a drop-down list, in order.
    QStringList items(const QString& comboName) const
    {
        QStringList out;
        QComboBox* c = combo(comboName);
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    // The name of the control with the focus; the line edit inside an
    // editable drop-down list stands for the list.
    QString focusedName() const
    {
        QWidget* w = focused();
        if (!w)
            return {};
        return w->objectName().isEmpty() && w->parentWidget() ? w->parentWidget()->objectName()
                                                              : w->objectName();
    }
    // Replaces a text box's text by typing over it.
    void replaceText(const QString& box, const QString& text) const
    {
        edit(box)->selectAll();
        type(edit(box), text);
    }
    // A digest of the file's bytes, to tell that nothing was written; on a
    // server, of every row of every table of the league.
    QByteArray fileHash() const
    {
        if (test::onServer()) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            for (const store::TableDef& t : store::schemaTables()) {
                if (store::isWorkTable(t))
                    continue;
                QSqlQuery q(data.db().connection());
                if (!q.exec(QStringLiteral("SELECT * FROM public.%1 ORDER BY rowid").arg(t.name))) {
                    failFixture(QStringLiteral("cannot read %1").arg(t.name));
                    return {};
                }
                while (q.next())
                    for (int i = 0; i < q.record().count(); ++i)
                        hash.addData(q.value(i).toString().toUtf8() + '\x1f');
            }
            return hash.result();
        }
        QFile file(data.path());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    // Every row of a query on the file, columns joined by "|".
    QStringList rows(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q(data.db().connection());
        if (!data.db().execute(q, sql, binds))
            failFixture(QStringLiteral("query failed: %1\n%2").arg(q.lastError().text(), sql));
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join('|');
        }
        return out;
    }
};

}  // namespace velmora::test
