#include "shell/DataLocation.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

#include "store/Dialect.h"

namespace velmora::shell {

namespace {

const QString kLocationKey = QStringLiteral("database/location");

PasswordAsker& asker()
{
    static PasswordAsker a;
    return a;
}

}  // namespace

QString rememberedLocation()
{
    return QSettings().value(kLocationKey).toString();
}

void rememberLocation(const QString& location)
{
    QSettings settings;
    if (location.isEmpty()) {
        settings.remove(kLocationKey);
        return;
    }
    // Never a password: text() leaves it out.
    settings.setValue(kLocationKey, store::Location::parse(location).text());
}

QString windowCaption(const QString& location)
{
    const store::Location at = store::Location::parse(location);
    if (!at.isServer())
        return QStringLiteral("Velmora");
    return QStringLiteral("Velmora - %1").arg(at.display());
}

void setPasswordAsker(PasswordAsker a)
{
    asker() = std::move(a);
}

std::optional<QString> askPassword(const QString& prompt)
{
    if (asker())
        return asker()(prompt);
    bool ok = false;
    const QString answer = QInputDialog::getText(nullptr, QStringLiteral("Velmora"), prompt,
                                                 QLineEdit::Password, QString(), &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

bool needsPassword(const store::StoreResult& failure)
{
    const QString& m = failure.message;
    return m.contains(QLatin1String("no password supplied"), Qt::CaseInsensitive)
           || m.contains(QLatin1String("password authentication failed"), Qt::CaseInsensitive);
}

std::optional<QString> chooseDataLocation(QWidget* parent, const QString& current)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmDataBase"));
    dialog.setWindowTitle(QStringLiteral("Data Base"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* file = new QRadioButton(QStringLiteral("The file beside the program"), &dialog);
    file->setObjectName(QStringLiteral("optFile"));
    file->setAccessibleName(file->text());
    auto* server = new QRadioButton(QStringLiteral("A league data base on a server:"), &dialog);
    server->setObjectName(QStringLiteral("optServer"));
    server->setAccessibleName(server->text());
    auto* url = new QLineEdit(&dialog);
    url->setObjectName(QStringLiteral("txtServer"));
    url->setAccessibleName(QStringLiteral("A league data base on a server:"));
    url->setPlaceholderText(QStringLiteral("postgresql://user@host:5432/league?sslmode=require"));
    url->setMinimumWidth(420);
    auto* hint = new QLabel(
        QStringLiteral("The password is never stored: it is asked once per start, unless the "
                       "server's password file or service file gives it."),
        &dialog);
    hint->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(file);
    layout->addWidget(server);
    layout->addWidget(url);
    layout->addWidget(hint);
    layout->addWidget(buttons);

    const bool onServer = store::Location::isServerUrl(current);
    (onServer ? server : file)->setChecked(true);
    url->setText(onServer ? store::Location::parse(current).text() : QString());
    url->setEnabled(onServer);
    QObject::connect(server, &QRadioButton::toggled, url, &QLineEdit::setEnabled);
    auto acceptable = [&] {
        return file->isChecked() || store::Location::isServerUrl(url->text());
    };
    auto refresh = [&] { buttons->button(QDialogButtonBox::Ok)->setEnabled(acceptable()); };
    QObject::connect(server, &QRadioButton::toggled, &dialog, refresh);
    QObject::connect(url, &QLineEdit::textChanged, &dialog, refresh);
    refresh();
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return file->isChecked() ? QString() : url->text().trimmed();
}

}  // namespace velmora::shell
