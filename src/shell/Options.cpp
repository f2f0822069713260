#include "shell/Options.h"

#include <QAction>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLineEdit>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

#include "shell/ModCommon.h"

namespace velmora::shell {

QString fontChoiceName(int choice)
{
    switch (choice) {
    case 0: return QStringLiteral("Arial");
    case 2: return QStringLiteral("MS Sans Serif");
    default: return QStringLiteral("Book Antiqua");
    }
}

QColor colorChoiceValue(int choice)
{
    switch (choice) {
    case 1: return QColor(0, 0, 128);
    case 2: return QColor(0, 128, 0);
    case 3: return QColor(128, 0, 0);
    default: return QColor(0, 0, 0);
    }
}

namespace {

// A disabled box: a grey ground, plainly not the white box that takes input,
// with dark grey text that can still be read on it (a locked box often
// shows the record: a game's opponent, field and time).
const QColor kDisabledText(51, 51, 51);
const QColor kDisabledBase(192, 192, 192);
const QColor kDisabledButton(180, 180, 180);

bool isEntryControl(const QObject* o)
{
    const QString n = o->objectName();
    return n.startsWith(QLatin1String("txt")) || n.startsWith(QLatin1String("cbo"));
}

void checkOnly(QWidget* form, const QString& group, int count, int chosen)
{
    for (int i = 0; i < count; ++i)
        if (auto* a = form->findChild<QAction*>(QStringLiteral("%1(%2)").arg(group).arg(i)))
            a->setChecked(i == chosen);
}

}  // namespace

void ApplyFontChoice(int choice)
{
    if (choice < 0 || choice > 2)
        return;
    modCommon::FontChoice() = choice;
    QWidget* form = modCommon::CurrentForm();
    if (!form)
        return;
    checkOnly(form, QStringLiteral("mnuFonts"), 3, choice);
    const QString family = fontChoiceName(choice);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!isEntryControl(w))
            continue;
        QFont f = w->font();
        f.setFamily(family);
        f.setPointSize(8);
        w->setFont(f);
        // The box inside an editable list and the list's popup keep a font
        // of their own once the toolkit has polished them; they follow too.
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            if (QLineEdit* box = combo->lineEdit())
                box->setFont(f);
            combo->view()->setFont(f);
        }
    }
}

void ApplyColorChoice(int choice)
{
    if (choice < 0 || choice > 3)
        return;
    modCommon::ColorChoice() = choice;
    QWidget* form = modCommon::CurrentForm();
    if (!form)
        return;
    checkOnly(form, QStringLiteral("mnuColors"), 4, choice);
    const QColor c = colorChoiceValue(choice);
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!isEntryControl(w))
            continue;
        // The chosen colour is the colour of usable boxes only: a disabled
        // box keeps the grey text and background that tell it is not.
        QPalette p = w->palette();
        for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            p.setColor(g, QPalette::Text, c);
            p.setColor(g, QPalette::WindowText, c);
            p.setColor(g, QPalette::ButtonText, c);
        }
        p.setColor(QPalette::Disabled, QPalette::Text, kDisabledText);
        p.setColor(QPalette::Disabled, QPalette::WindowText, kDisabledText);
        p.setColor(QPalette::Disabled, QPalette::ButtonText, kDisabledText);
        p.setColor(QPalette::Disabled, QPalette::Base, kDisabledBase);
        p.setColor(QPalette::Disabled, QPalette::Button, kDisabledButton);
        w->setPalette(p);
        // The parts that draw the text take the colours too: the box inside
        // an editable list, the page of a notes box.
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
            combo->lineEdit()->setPalette(p);
        if (auto* area = qobject_cast<QAbstractScrollArea*>(w))
            area->viewport()->setPalette(p);
    }
}

void installFontSubstitutes()
{
    const QStringList families = QFontDatabase::families();
    auto have = [&](const QString& f) { return families.contains(f, Qt::CaseInsensitive); };
    struct Alias {
        const char* name;
        QStringList standIns;
    };
    // Liberation Sans has Arial's metrics; P052 and URW Palladio are
    // Palatino designs, as Book Antiqua is; the old screen sans-serif is
    // closest to DejaVu Sans or Liberation Sans at 8 points.
    const Alias aliases[] = {
        {"Arial", {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"}},
        {"Book Antiqua", {"P052", "URW Palladio L", "TeX Gyre Pagella", "Palatino", "DejaVu Serif"}},
        {"MS Sans Serif", {"DejaVu Sans", "Liberation Sans", "Nimbus Sans"}},
    };
    for (const Alias& a : aliases) {
        if (have(a.name))
            continue;
        QStringList present;
        for (const QString& s : a.standIns)
            if (have(s))
                present << s;
        if (!present.isEmpty())
            QFont::insertSubstitutions(a.name, present);
    }
}

}  // namespace velmora::shell
