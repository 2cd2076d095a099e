/*
 * Gives the panel's widgets the names, descriptions and label ties a screen reader uses, and
 * replaces Qt's own description of the output labels. DescribePanelForAccessibility registers
 * PanelFactory, then fills in the widgets it finds by object name. Qt calls the factory when it
 * needs a description of an object, and FindOutput decides from the object's name and place
 * whether it is an output. AnnounceOutputChange uses the same lookup and must run after the
 * caption has changed, since it reads the new text from the label.
 */
#include "PanelAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "ReadOnlyAccessibleText.h"

namespace pellwick {

namespace {

// In ControlNames the second string is spoken text; in LabelBuddies it is the object name of the
// box the label belongs to.
struct ControlName {
    const char* object;
    const char* name;
};

// Picture buttons have no caption: each is named after what it steps, in the
// words of the label of its box. The buttons named Length step the height.
constexpr ControlName ControlNames[] = {
    {"WidthBox", "Width"},
    {"WidthIncrease", "Increase width"},
    {"WidthDecrease", "Decrease width"},
    {"HeightBox", "Height"},
    {"LengthIncrease", "Increase height"},
    {"LengthDecrease", "Decrease height"},
    {"GuessBox_Terminal", "Guess of the terminal corner"},
    {"GuessBox_Terminal_Increase", "Increase the guess of the terminal corner"},
    {"GuessBox_Terminal_Decrease", "Decrease the guess of the terminal corner"},
    {"GuessBox_Bounces", "Guess of the bounces"},
    {"GuessBox_Bounces_Increase", "Increase the guess of the bounces"},
    {"GuessBox_Bounces_Decrease", "Decrease the guess of the bounces"},
    {"GuessBox_PathLength", "Guess of the path length"},
    {"GuessBox_PathLength_Increase", "Increase the guess of the path length"},
    {"GuessBox_PathLength_Decrease", "Decrease the guess of the path length"},
    {"GuessBox_Intersections", "Guess of the intersections"},
    {"GuessBox_Intersections_Increase", "Increase the guess of the intersections"},
    {"GuessBox_Intersections_Decrease", "Decrease the guess of the intersections"},
    {"GoButton", "Go"},
};

// Each output label and the name label beside it.
struct OutputLabel {
    const char* output;
    const char* nameLabel;
    // True where the caption is a whole number. CornerBox is false, so it offers text but no
    // value.
    bool count;
};
constexpr OutputLabel OutputLabels[] = {
    {"CornerBox", "Label1", false},
    {"BouncesBox", "Label5", true},
    {"PathLengthBox", "Label7", true},
    {"IntersectionsBox", "Label8", true},
};

// The size boxes' labels, tied to their boxes so that a screen reader can tell
// which label names which box. The labels have no access key, so no shortcut
// comes with it.
constexpr ControlName LabelBuddies[] = {
    {"Label2", "WidthBox"},
    {"Label3", "HeightBox"},
    {"Label1", "CornerBox"},
    {"Label5", "BouncesBox"},
    {"Label7", "PathLengthBox"},
    {"Label8", "IntersectionsBox"},
};

// The result points into OutputLabels, so it stays valid for the whole run.
const OutputLabel* FindOutput(const QObject* object) {
    if (object == nullptr) return nullptr;
    const QWidget* widget = qobject_cast<const QWidget*>(object);
    // The factory is asked about labels in every window, so the name alone is not enough: the
    // grandparent must be Form1. Another widget level between them would make each lookup fail
    // silently.
    if (widget == nullptr || widget->parentWidget() == nullptr || widget->parentWidget()->parentWidget() == nullptr ||
        widget->parentWidget()->parentWidget()->objectName() != QLatin1String("Form1")) {
        return nullptr;
    }
    for (const OutputLabel& output : OutputLabels)
        if (object->objectName() == QLatin1String(output.output)) return &output;
    return nullptr;
}

// An output label: named after its name label, its caption as its text and,
// for the three counts, as its value.
class OutputLabelAccessible final : public QAccessibleWidget,
                                    public ReadOnlyAccessibleText,
                                    public QAccessibleValueInterface {
public:
    // place is kept by reference, so it must be an entry of the static table, not a temporary.
    OutputLabelAccessible(QLabel* label, const OutputLabel& place)
        : QAccessibleWidget(label, QAccessible::StaticText), place_(place) {}

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            // Looked up at each request, so a changed name label is read correctly; if it is
            // missing, the name is empty.
            if (const auto* name = widget()->parentWidget()->findChild<QLabel*>(QLatin1String(place_.nameLabel)))
                return name->text();
            return {};
        case QAccessible::Value:
            return FullText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // The result is a void pointer that Qt casts straight back to the interface asked for. With
    // several bases, each cast must therefore name that exact base, or calls would land in the
    // wrong part of the object.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::ValueInterface && place_.count) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString FullText() const override { return static_cast<QLabel*>(widget())->text(); }

    // An empty label has no value yet.
    QVariant currentValue() const override {
        bool ok = false;
        // toInt fails on an empty or non-numeric caption, which gives an invalid QVariant instead
        // of a misleading 0; "12" gives 12.
        const int value = FullText().toInt(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    // The labels are outputs, so a request to set the value is ignored.
    void setCurrentValue(const QVariant&) override {}
    // An invalid QVariant: the counts have no stated upper limit.
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    const OutputLabel& place_;
};

// Returning nullptr leaves the object to Qt's other factories. Qt takes ownership of an interface
// returned here.
QAccessibleInterface* PanelFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QLabel")) return nullptr;
    if (const OutputLabel* output = FindOutput(object))
        return new OutputLabelAccessible(static_cast<QLabel*>(object), *output);
    return nullptr;
}

}  // namespace

void DescribePanelForAccessibility(QWidget& panel) {
    // A local static is initialised once, so describing a second panel does not register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(&PanelFactory);
        return true;
    }();
    (void)installed;

    for (const ControlName& control : ControlNames) {
        if (auto* widget = panel.findChild<QWidget*>(QLatin1String(control.object))) {
            widget->setAccessibleName(QString::fromUtf8(control.name));
            // The tooltip is copied now, so tooltips and object names must be set before this
            // call; a later tooltip does not reach the description.
            widget->setAccessibleDescription(widget->toolTip());
        }
    }
    for (const ControlName& pair : LabelBuddies) {
        auto* label = panel.findChild<QLabel*>(QLatin1String(pair.object));
        auto* buddy = panel.findChild<QWidget*>(QLatin1String(pair.name));
        if (label != nullptr && buddy != nullptr) label->setBuddy(buddy);
    }
    panel.setAccessibleName(QStringLiteral("Control panel"));
}

// The caller must save before ahead of writing the new caption.
void AnnounceOutputChange(QLabel& output, const QString& before) {
    const OutputLabel* place = FindOutput(&output);
    if (place == nullptr) return;
    const QString now = output.text();
    if (now == before) return;
    // Reported as a replacement of the whole text from position 0: "12" to "15" removes "12" and
    // inserts "15".
    QAccessibleTextUpdateEvent text(&output, 0, before, now);
    QAccessible::updateAccessibility(&text);
    if (place->count) {
        bool ok = false;
        const int value = now.toInt(&ok);
        // Must follow the same rule as currentValue, so that the event and a later query agree; a
        // cleared label announces an invalid value.
        QAccessibleValueChangeEvent change(&output, ok ? QVariant(value) : QVariant());
        QAccessible::updateAccessibility(&change);
    }
}

}  // namespace pellwick
