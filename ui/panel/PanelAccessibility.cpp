// SPDX-License-Identifier: GPL-3.0-or-later
#include "PanelAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractButton>
#include <QPointer>

#include <functional>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QWidget>

#include "PanelLineEdit.h"
#include "ReadOnlyAccessibleText.h"
#include "SpokenNotice.h"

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

QVariant CountValue(const QString& caption) {
    bool ok = false;
    const int value = caption.toInt(&ok);
    return ok ? QVariant(value) : QVariant(qQNaN());
}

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
            if (const auto* name = widget()->parentWidget()->findChild<QLabel*>(QLatin1String(place_.nameLabel)))
                return name->text();
            return {};
        case QAccessible::Value:
            return Caption();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // A count keeps its value interface while empty: AT-SPI clients read an
    // object's interfaces once and keep them.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::ValueInterface && place_.count)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString FullText() const override { return SpokenOutput(Caption()); }
    const QWidget* TextWidget() const override { return widget(); }
    Qt::Alignment TextAlignment() const override { return static_cast<QLabel*>(widget())->alignment(); }

    // An empty count has no number: not-a-number, which AT-SPI carries as
    // such, where an empty value would reach it as 0.
    QVariant currentValue() const override { return CountValue(Caption()); }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return 0; }
    QVariant minimumStepSize() const override { return 1; }

private:
    QString Caption() const { return static_cast<QLabel*>(widget())->text(); }

    const OutputLabel& place_;
};

// A size or guess box, as Qt's own line edit describes it, but with its text in
// one run of (no) attributes: a screen reader speaks a text run by run, and
// Qt's line edit gives an empty run, so the box's value went unspoken ("Width
// text" for "Width text 5").
class BoxAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit BoxAccessible(QLineEdit* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    QLineEdit* Box() const { return static_cast<QLineEdit*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Box()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Box()->isReadOnly();
        state.readOnly = Box()->isReadOnly();
        state.selectableText = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int index, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (index != 0 || !Box()->hasSelectedText()) return;
        *startOffset = Box()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(Box()->selectedText().size());
    }
    int selectionCount() const override { return Box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int) override { Box()->deselect(); }
    void setSelection(int, int startOffset, int endOffset) override {
        Box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Box()->cursorPosition(); }
    void setCursorPosition(int position) override { Box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override {
        const QString all = Box()->text();
        if (endOffset < 0 || endOffset > all.size()) endOffset = static_cast<int>(all.size());
        if (startOffset < 0) startOffset = 0;
        if (startOffset >= endOffset) return {};
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Box()->text().size()); }
    QRect characterRect(int offset) const override {
        const QString all = Box()->text();
        if (offset < 0 || offset >= all.size()) return {};
        const QFontMetrics metrics(Box()->font());
        const QRect inside = Box()->contentsRect().marginsRemoved(Box()->textMargins());
        const int width = metrics.horizontalAdvance(all);
        int left = inside.left() + 2;
        if (Box()->alignment() & Qt::AlignHCenter) left = inside.left() + (inside.width() - width) / 2;
        const int top = inside.top() + (inside.height() - metrics.height()) / 2;
        // Kept inside the widget, where a tall face overhangs a small box.
        const QRect box = QRect(left + metrics.horizontalAdvance(all.left(offset)), top,
                                qMax(1, metrics.horizontalAdvance(all.at(offset))), metrics.height())
                              .intersected(Box()->rect());
        return QRect(Box()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset)
            if (characterRect(offset).contains(point)) return offset;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
};

bool IsPanelBox(const QObject* object) {
    if (object == nullptr) return false;
    for (const ControlName& control : ControlNames)
        if (object->objectName() == QLatin1String(control.object)) return qobject_cast<const QLineEdit*>(object);
    return false;
}

// The panel's own window: a bare pane. The child window that holds it carries
// the name "Control panel"; the panel naming itself too had it said twice. It
// never reports the focus, which it holds only for a moment while the focus
// passes through it (Tab at the end of the tab order, a control locked under
// the focus), so a screen reader stays with the control.
class PanelAccessible final : public HostOfNoticeAccessible {
public:
    explicit PanelAccessible(QWidget* panel) : HostOfNoticeAccessible(panel, QAccessible::Pane) {}

    QAccessible::State state() const override {
        QAccessible::State state = HostOfNoticeAccessible::state();
        state.focused = false;
        state.focusable = false;
        return state;
    }
};

// What a step button's press is heard as: the box it steps, then its value.
struct StepWords {
    const char* button;
    const char* box;
    const char* words;
};
constexpr StepWords Steps[] = {
    {"WidthIncrease", "WidthBox", "Width"},
    {"WidthDecrease", "WidthBox", "Width"},
    {"LengthIncrease", "HeightBox", "Height"},
    {"LengthDecrease", "HeightBox", "Height"},
    {"GuessBox_Terminal_Increase", "GuessBox_Terminal", "Corner guess"},
    {"GuessBox_Terminal_Decrease", "GuessBox_Terminal", "Corner guess"},
    {"GuessBox_Bounces_Increase", "GuessBox_Bounces", "Bounces guess"},
    {"GuessBox_Bounces_Decrease", "GuessBox_Bounces", "Bounces guess"},
    {"GuessBox_PathLength_Increase", "GuessBox_PathLength", "Path length guess"},
    {"GuessBox_PathLength_Decrease", "GuessBox_PathLength", "Path length guess"},
    {"GuessBox_Intersections_Increase", "GuessBox_Intersections", "Intersections guess"},
    {"GuessBox_Intersections_Decrease", "GuessBox_Intersections", "Intersections guess"},
};

QAccessibleInterface* PanelFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("pellwick::ControlPanel")) return new PanelAccessible(static_cast<QWidget*>(object));
    if (className == QLatin1String("pellwick::PanelLineEdit") && IsPanelBox(object))
        return new BoxAccessible(static_cast<QLineEdit*>(object));
    if (className != QLatin1String("QLabel")) return nullptr;
    if (const OutputLabel* output = FindOutput(object))
        return new OutputLabelAccessible(static_cast<QLabel*>(object), *output);
    return nullptr;
}

// An object described before the factory knew it keeps Qt's description
// unless that is dropped.
template <typename Ours>
void DropForeignDescription(QObject* object) {
    QAccessibleInterface* described = QAccessible::queryAccessibleInterface(object);
    if (described != nullptr && dynamic_cast<Ours*>(described) == nullptr)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(described));
}

// A guess that its box's loss of focus clears is said to be refused: the box is
// left, so its emptying would go unheard.
struct GuessWords {
    const char* box;
    const char* words;
};
constexpr GuessWords Guesses[] = {
    {"GuessBox_Terminal", "Corner guess"},
    {"GuessBox_Bounces", "Bounces guess"},
    {"GuessBox_PathLength", "Path length guess"},
    {"GuessBox_Intersections", "Intersections guess"},
};

// Wraps the box's loss-of-focus rule: what the rule empties is told.
void TellRefusedGuesses(QWidget& panel, PanelLineEdit& box, const char* words) {
    std::function<void()> rule = box.OnLostFocus;
    if (!rule) return;
    QPointer<QWidget> owner(&panel);
    box.OnLostFocus = [rule = std::move(rule), owner, &box, words = QString::fromUtf8(words)] {
        const QString before = box.text();
        rule();
        if (owner != nullptr && !before.isEmpty() && box.text().isEmpty())
            SpeakNotice(*owner, QStringLiteral("%1 %2 refused, now empty").arg(words, before));
    };
}

}  // namespace

void DescribePanelForAccessibility(QWidget& panel) {
    static const bool installed = [] {
        QAccessible::installFactory(&PanelFactory);
        return true;
    }();
    (void)installed;

    AttachSpokenNotice(panel);
    DropForeignDescription<PanelAccessible>(&panel);
    for (const ControlName& control : ControlNames) {
        if (auto* widget = panel.findChild<QWidget*>(QLatin1String(control.object))) {
            widget->setAccessibleName(QString::fromUtf8(control.name));
            widget->setAccessibleDescription(widget->toolTip());
            if (qobject_cast<QLineEdit*>(widget) != nullptr) DropForeignDescription<BoxAccessible>(widget);
        }
    }
    for (const OutputLabel& output : OutputLabels)
        if (auto* label = panel.findChild<QLabel*>(QLatin1String(output.output)))
            DropForeignDescription<OutputLabelAccessible>(label);
    for (const GuessWords& guess : Guesses)
        if (auto* box = panel.findChild<PanelLineEdit*>(QLatin1String(guess.box)))
            TellRefusedGuesses(panel, *box, guess.words);
    // Connected after the panel's own handlers, so the box holds the new value.
    for (const StepWords& step : Steps) {
        auto* button = panel.findChild<QAbstractButton*>(QLatin1String(step.button));
        auto* box = panel.findChild<QLineEdit*>(QLatin1String(step.box));
        if (button == nullptr || box == nullptr) continue;
        QObject::connect(button, &QAbstractButton::clicked, &panel, [&panel, box, words = step.words] {
            SpeakNotice(panel, QString::fromUtf8(words) + QLatin1Char(' ') + SpokenOutput(box->text()));
        });
    }
    for (const ControlName& pair : LabelBuddies) {
        auto* label = panel.findChild<QLabel*>(QLatin1String(pair.object));
        auto* buddy = panel.findChild<QWidget*>(QLatin1String(pair.name));
        if (label != nullptr && buddy != nullptr) label->setBuddy(buddy);
    }
}

QString SpokenOutput(const QString& caption) { return caption.isEmpty() ? QStringLiteral("empty") : caption; }

void AnnounceOutputChange(QLabel& output, const QString& before) {
    const OutputLabel* place = FindOutput(&output);
    if (place == nullptr) return;
    const QString now = output.text();
    if (now == before) return;
    QAccessibleTextUpdateEvent text(&output, 0, SpokenOutput(before), SpokenOutput(now));
    QAccessible::updateAccessibility(&text);
    if (place->count) {
        QAccessibleValueChangeEvent change(&output, CountValue(now));
        QAccessible::updateAccessibility(&change);
    }
}

}  // namespace pellwick
