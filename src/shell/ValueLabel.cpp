/*
 * Gives ValueLabel its own accessibility interface: the caption is the accessible name and the
 * shown text is both value and description. The factory is installed the first time any ValueLabel
 * is built, and setText raises the change events only when the text differs.
 */
#include "shell/ValueLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace velmora::shell {

namespace {

class ValueLabelAccessible : public QAccessibleWidget {
public:
    explicit ValueLabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override
    {
        // The cast holds because the factory makes this interface only for objects whose class
        // name is ValueLabel's.
        const auto* label = static_cast<const QLabel*>(widget());
        switch (t) {
        case QAccessible::Name:
            return label->accessibleName();
        case QAccessible::Value:
        case QAccessible::Description:
            return label->text();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* valueLabelFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String(ValueLabel::staticMetaObject.className()) && object
        && object->isWidgetType())
        return new ValueLabelAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

ValueLabel::ValueLabel(const QString& caption, QWidget* parent) : QLabel(parent)
{
    // A static initialised by a lambda runs once per process, so the factory is installed a single
    // time however many labels are made.
    static const bool installed = [] {
        QAccessible::installFactory(valueLabelFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setTextFormat(Qt::PlainText);
    setAccessibleName(caption);
}

void ValueLabel::setText(const QString& text)
{
    // An unchanged value returns early, so a screen reader hears no repeated announcement.
    if (text == QLabel::text())
        return;
    QLabel::setText(text);
    QAccessibleValueChangeEvent valueChanged(this, text);
    QAccessible::updateAccessibility(&valueChanged);
    QAccessibleEvent descriptionChanged(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&descriptionChanged);
}

}  // namespace velmora::shell
