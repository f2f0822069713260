/*
 * Keeps the calendars' time zone in the program's settings under one key and offers a dialog to
 * change it. The readers treat a stored name the system does not know as floating times, and
 * rememberTimeZone removes the key for an empty or unknown name rather than storing it.
 * chooseTimeZone hands the question to a test's asker when one is set, otherwise runs a modal
 * dialog; it only returns the choice, and storing it is left to the caller.
 */
#include "shell/TimeZoneChoice.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

namespace velmora::shell {

namespace {

const QString kZoneKey = QStringLiteral("calendar/timeZone");

// A function-local static, so it exists on first use; an empty std::function here means the real
// dialog is shown.
TimeZoneAsker& asker()
{
    static TimeZoneAsker a;
    return a;
}

}  // namespace

QString rememberedTimeZone()
{
    const QString id = QSettings().value(kZoneKey).toString();
    // A name saved on another system, or no longer in this one's list, comes back empty, the same
    // as floating times.
    return QTimeZone::isTimeZoneIdAvailable(id.toUtf8()) ? id : QString();
}

void rememberTimeZone(const QString& zoneId)
{
    QSettings settings;
    if (zoneId.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(zoneId.toUtf8())) {
        settings.remove(kZoneKey);
        return;
    }
    settings.setValue(kZoneKey, zoneId);
}

QTimeZone calendarTimeZone()
{
    const QString id = rememberedTimeZone();
    // An empty name gives a default-constructed QTimeZone, which stands for floating times.
    return id.isEmpty() ? QTimeZone() : QTimeZone(id.toUtf8());
}

void setTimeZoneAsker(TimeZoneAsker a)
{
    asker() = std::move(a);
}

std::optional<QString> chooseTimeZone(QWidget* parent, const QString& current)
{
    if (asker())
        return asker()(current);

    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmTimeZone"));
    dialog.setWindowTitle(QStringLiteral("Time Zone"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* intro = new QLabel(QStringLiteral("The times of the games in the calendars Velmora writes:"),
                             &dialog);
    intro->setWordWrap(true);
    auto* floating = new QRadioButton(QStringLiteral("The league's local time, wherever the calendar is"),
                                      &dialog);
    floating->setObjectName(QStringLiteral("optFloating"));
    floating->setAccessibleName(floating->text());
    auto* zoned = new QRadioButton(QStringLiteral("The time in the time zone:"), &dialog);
    zoned->setObjectName(QStringLiteral("optZone"));
    zoned->setAccessibleName(zoned->text());
    auto* zones = new QComboBox(&dialog);
    zones->setObjectName(QStringLiteral("cboTimeZone"));
    zones->setAccessibleName(QStringLiteral("The time in the time zone:"));
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds())
        zones->addItem(QString::fromUtf8(id));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(intro);
    layout->addWidget(floating);
    layout->addWidget(zoned);
    layout->addWidget(zones);
    layout->addWidget(buttons);

    // When current is empty or not in the list, floating is checked and the list starts at the
    // system's zone, or at its first entry when findText gives -1 for that too (qMax turns -1 into
    // 0).
    const bool hasZone = !current.isEmpty() && zones->findText(current) >= 0;
    (hasZone ? zoned : floating)->setChecked(true);
    zones->setCurrentIndex(hasZone ? zones->findText(current)
                                   : qMax(0, zones->findText(QString::fromUtf8(QTimeZone::systemTimeZoneId()))));
    zones->setEnabled(hasZone);
    // The two radio buttons share a parent and so exclude each other: choosing floating unchecks
    // the zone button and disables the list.
    QObject::connect(zoned, &QRadioButton::toggled, zones, &QComboBox::setEnabled);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // An empty string means floating times, kept apart from std::nullopt, which means cancelled.
    return zoned->isChecked() ? zones->currentText() : QString();
}

}  // namespace velmora::shell
