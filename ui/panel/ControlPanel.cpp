// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlPanel.h"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include "EnterPresses.h"
#include "GuessRules.h"
#include "LeadingNumber.h"
#include "OutputCaptionLabel.h"
#include "PanelAccessibility.h"
#include "PanelLineEdit.h"
#include "PanelPictures.h"
#include "SizeReading.h"
#include "Twips.h"

namespace pellwick {

namespace {

// Builds the panel's controls at fixed positions and carries the user's input into state_. A size
// is judged on Enter or when its box loses the focus, a guess when its box loses the focus; Go and
// the picture buttons first run SettleBoxes to catch a text not yet judged. A new size goes
// through ApplySize, which empties the guesses and outputs before the host redraws the board. Go
// needs all four guesses: it hands both sizes to the host, shows the run's counters and locks the
// inputs, which stay locked until EnableInputs is called.
constexpr double WindowFontPoints = 19.5;
constexpr double FrameFontPoints = 13.5;
constexpr double SizeLabelFontPoints = 13.5;
constexpr double GuessFontPoints = 12;
constexpr double NameLabelFontPoints = 8.25;
constexpr double GoFontPoints = 13.5;

// The picture buttons' fixed bounds, whatever the board's limits.
constexpr int SizeStepTop = 20;
// A step down is refused below this size, not at it: from 2 the button still goes to 1, and from 1
// it does nothing.
constexpr int SizeStepBottom = 2;

constexpr int EnterKeyAscii = 13;

// Reads the text as UTF-8, which is also what toStdString writes, so a guess survives the trip to
// its box and back and SettleBoxes can compare the two.
QString FromStd(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

ControlPanel::ControlPanel(BoardState& state, PanelHost& host, QWidget* parent)
    : QFrame(parent), state_(state), host_(host) {
    setObjectName(QStringLiteral("Form1"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(TwipsToPixels(BorderTwips));
    // Must come before BuildControls, which copies this font into the two size boxes.
    setFont(ClassicFont(WindowFontPoints));
    // Only the width is fixed; the height is left to whoever holds the panel.
    setFixedWidth(sizeHint().width());
    // The controls come first: SetTabOrder uses their pointers, which are null until now, and the
    // two calls after it are given nothing but the finished panel.
    BuildControls();
    SetTabOrder();
    DescribePanelForAccessibility(*this);
    PressButtonsOnEnter(this);
}

// The control pointers own nothing. Each control is a child of the panel or of one of its frames,
// and Qt deletes it with its parent.
ControlPanel::~ControlPanel() = default;

// The client area plus the border on both sides. Where 15 twips make one pixel, that is 200 + 2 =
// 202 pixels wide and 403 + 2 = 405 high.
QSize ControlPanel::sizeHint() const {
    const int border = TwipsToPixels(BorderTwips);
    return {TwipsToPixels(ClientWidthTwips) + 2 * border, TwipsToPixels(ClientHeightTwips) + 2 * border};
}

void ControlPanel::BuildControls() {
    const int border = TwipsToPixels(BorderTwips);
    // Positions of the window's own controls are given in its client area,
    // which starts inside the border.
    auto inWindow = [border](double left, double top, double width, double height) {
        // At 15 twips to the pixel, a control at 120 twips lands on pixel 8 + 1 = 9. Controls
        // inside Frame1 or Frame2 use TwipsRect without this shift, because Qt places a child
        // relative to its parent and the frame has already been shifted.
        return TwipsRect(left, top, width, height).translated(border, border);
    };

    auto makeFrame = [this](const char* name, const char* caption, QRect rect) {
        auto* frame = new QGroupBox(QString::fromUtf8(caption), this);
        frame->setObjectName(QString::fromLatin1(name));
        frame->setFont(ClassicFont(FrameFontPoints));
        frame->setGeometry(rect);
        return frame;
    };
    auto makeLabel = [](QWidget* parent, const char* name, const char* caption, double points, QRect rect) {
        auto* label = new QLabel(QString::fromUtf8(caption), parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(ClassicFont(points));
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(rect);
        return label;
    };
    auto makeOutput = [](QWidget* parent, const char* name, const char* tooltip, QRect rect) {
        auto* label = new OutputCaptionLabel(parent);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(ClassicFont(GuessFontPoints));
        label->setFrameStyle(QFrame::Box | QFrame::Plain);
        label->setLineWidth(1);
        label->setAutoFillBackground(true);
        QPalette palette = label->palette();
        // Qt fills a widget's background with the Window colour by default, so this one role,
        // together with setAutoFillBackground, makes the label white.
        palette.setColor(QPalette::Window, QColor(255, 255, 255));
        label->setPalette(palette);
        label->setFocusPolicy(Qt::NoFocus);
        label->setToolTip(QString::fromUtf8(tooltip));
        label->Place(rect);
        return label;
    };
    auto makeBox = [](QWidget* parent, const char* name, const char* tooltip, QRect rect) {
        auto* box = new PanelLineEdit(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(QString::fromUtf8(tooltip));
        box->setGeometry(rect);
        return box;
    };
    const QIcon increaseIcon(QPixmap::fromImage(IncreasePicture()));
    const QIcon decreaseIcon(QPixmap::fromImage(DecreasePicture()));
    auto makePicture = [](QWidget* parent, const char* name, const QIcon& icon, const char* tooltip, QRect rect) {
        auto* button = new QToolButton(parent);
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(icon);
        // The increase picture's size serves the buttons of both directions.
        button->setIconSize(IncreasePicture().size());
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        // A click must take the focus, so that the box being edited runs its
        // loss-of-focus rule before the click is handled.
        button->setFocusPolicy(Qt::StrongFocus);
        button->setToolTip(QString::fromUtf8(tooltip));
        button->setGeometry(rect);
        return button;
    };

    // Dimensions.
    frame1_ = makeFrame("Frame1", "Dimensions", inWindow(120, 120, 2775, 2055));
    makeLabel(frame1_, "Label2", "Width", SizeLabelFontPoints, TwipsRect(240, 600, 975, 375));
    widthBox_ = makeBox(frame1_, "WidthBox", "Enter a board width", TwipsRect(1320, 480, 975, 615));
    // Without this the box would take the font of its parent, Frame1, at 13.5 points; font() here
    // is the panel's own, at 19.5.
    widthBox_->setFont(font());
    widthIncrease_ = makePicture(frame1_, "WidthIncrease", increaseIcon, "Increase width", TwipsRect(2280, 495, 255, 307));
    widthDecrease_ = makePicture(frame1_, "WidthDecrease", decreaseIcon, "Decrease width", TwipsRect(2280, 795, 255, 307));
    makeLabel(frame1_, "Label3", "Height", SizeLabelFontPoints, TwipsRect(240, 1320, 975, 375));
    heightBox_ = makeBox(frame1_, "HeightBox", "Enter a board height", TwipsRect(1320, 1200, 975, 615));
    heightBox_->setFont(font());
    lengthIncrease_ =
        makePicture(frame1_, "LengthIncrease", increaseIcon, "Increase length", TwipsRect(2280, 1200, 255, 307));
    lengthDecrease_ =
        makePicture(frame1_, "LengthDecrease", decreaseIcon, "Decrease length", TwipsRect(2280, 1515, 255, 307));

    // Outputs. The name labels come first so that each output label lies in
    // front of the label it overlaps.
    frame2_ = makeFrame("Frame2", "Outputs", inWindow(120, 2280, 2775, 2895));
    makeLabel(frame2_, "Label1", "Terminal corner", NameLabelFontPoints, TwipsRect(960, 600, 1695, 375));
    makeLabel(frame2_, "Label5", "Bounces", NameLabelFontPoints, TwipsRect(960, 1200, 1695, 375));
    makeLabel(frame2_, "Label7", "Path length", NameLabelFontPoints, TwipsRect(960, 1800, 1695, 375));
    makeLabel(frame2_, "Label8", "Intersections", NameLabelFontPoints, TwipsRect(960, 2400, 1695, 375));
    cornerBox_ = makeOutput(frame2_, "CornerBox", "The actual pocket the ball will end up in",
                            TwipsRect(2160, 480, 495, 495));
    bouncesBox_ = makeOutput(frame2_, "BouncesBox", "The actual number of times the ball bounces",
                             TwipsRect(2160, 1080, 495, 495));
    pathLengthBox_ = makeOutput(frame2_, "PathLengthBox", "The actual length of the path taken by the ball",
                                TwipsRect(2160, 1680, 495, 495));
    intersectionsBox_ = makeOutput(frame2_, "IntersectionsBox", "The actual number of intersections that will occur",
                                   TwipsRect(2160, 2280, 495, 495));
    for (QLabel* output : {cornerBox_, bouncesBox_, pathLengthBox_, intersectionsBox_}) output->raise();

    guessBoxes_[GuessCornerIndex] = makeBox(frame2_, "GuessBox_Terminal", "Enter where you think the ball will drop",
                                            TwipsRect(120, 480, 495, 495));
    guessIncrease_[GuessCornerIndex] =
        makePicture(frame2_, "GuessBox_Terminal_Increase", increaseIcon, "Increase your guess for the terminal corner",
                    TwipsRect(600, 480, 255, 247));

    // The window's own controls, made after Frame2 and raised, so they lie in
    // front of it and look like part of the frame.
    guessDecrease_[GuessCornerIndex] =
        makePicture(this, "GuessBox_Terminal_Decrease", decreaseIcon, "Decrease your guess for the terminal corner",
                    inWindow(720, 3000, 255, 247));
    struct NumericRow {
        std::size_t index;
        const char* box;
        const char* boxTip;
        const char* increase;
        const char* increaseTip;
        const char* decrease;
        const char* decreaseTip;
        // In the panel's client area, chosen to line up with the matching output inside Frame2:
        // the frame starts at 2280 and the bounces output at 1080 within it, which gives 3360.
        double top;
    };
    const NumericRow rows[] = {
        {GuessBouncesIndex, "GuessBox_Bounces", "Enter how many bounces you think there will be",
         "GuessBox_Bounces_Increase", "Increase your guess for the number of bounces", "GuessBox_Bounces_Decrease",
         "Decrease your guess for the number of bounces", 3360},
        {GuessPathLengthIndex, "GuessBox_PathLength", "Enter how long the path length will be",
         "GuessBox_PathLength_Increase", "Increase your guess for the length of path", "GuessBox_PathLength_Decrease",
         "Decrease your guess for the length of path", 3960},
        {GuessIntersectionsIndex, "GuessBox_Intersections", "Enter how many intersections you think might occur",
         "GuessBox_Intersections_Increase", "Increase your guess for the number of intersections",
         "GuessBox_Intersections_Decrease", "Decrease your guess for the number of intersections", 4560},
    };
    for (const NumericRow& row : rows) {
        guessBoxes_[row.index] = makeBox(this, row.box, row.boxTip, inWindow(240, row.top, 495, 495));
        guessIncrease_[row.index] =
            makePicture(this, row.increase, increaseIcon, row.increaseTip, inWindow(720, row.top, 255, 247));
        // The lower button starts 240 twips down while the upper one is 247 high, so the two
        // overlap by 7 twips.
        guessDecrease_[row.index] =
            makePicture(this, row.decrease, decreaseIcon, row.decreaseTip, inWindow(720, row.top + 240, 255, 247));
    }
    for (PanelLineEdit* box : guessBoxes_) {
        box->setFont(ClassicFont(GuessFontPoints));
        box->setAlignment(Qt::AlignCenter);
        // raise() reorders siblings only. The corner's box and increase button are children of
        // Frame2 and move within it; the other guess controls are children of the panel and come
        // in front of Frame2 itself.
        box->raise();
    }
    // Raised after the boxes, since a box reaches 15 twips into its buttons (240 + 495 = 735, and
    // they start at 720). The decrease buttons come last and so cover the 7 twips they share with
    // the increase buttons.
    for (QToolButton* button : guessIncrease_) button->raise();
    for (QToolButton* button : guessDecrease_) button->raise();

    goButton_ = new QPushButton(QStringLiteral("Go !"), this);
    goButton_->setObjectName(QStringLiteral("GoButton"));
    goButton_->setFont(ClassicFont(GoFontPoints));
    goButton_->setToolTip(QStringLiteral("Begin investigation"));
    goButton_->setFocusPolicy(Qt::StrongFocus);
    // Not a default button: Enter in a size box applies the size and nothing else.
    goButton_->setAutoDefault(false);
    goButton_->setDefault(false);
    goButton_->setGeometry(inWindow(120, 5280, 2775, 615));

    // Each Dimension ties a box to the state members it reads and writes, so one set of methods
    // serves both sizes. The box pointer is copied, so this must follow the making of the boxes.
    width_ = {widthBox_, &BoardState::BoardWidth, &BoardState::MaxWidth};
    height_ = {heightBox_, &BoardState::BoardHeight, &BoardState::MaxHeight};

    // Key_Return is the main Enter key and Key_Enter the one on the keypad; both count.
    auto enterKey = [](QKeyEvent* event) {
        return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    };
    // Returns true only for an Enter it has acted on; for other keys it returns false and leaves
    // the size alone.
    widthBox_->OnKeyPress = [this, enterKey](QKeyEvent* event) {
        if (!enterKey(event)) return false;
        WidthBox_KeyPress(EnterKeyAscii);
        return true;
    };
    heightBox_->OnKeyPress = [this, enterKey](QKeyEvent* event) {
        if (!enterKey(event)) return false;
        HeightBox_KeyPress(EnterKeyAscii);
        return true;
    };
    widthBox_->OnLostFocus = [this] { WidthBox_LostFocus(); };
    heightBox_->OnLostFocus = [this] { HeightBox_LostFocus(); };
    connect(widthIncrease_, &QToolButton::clicked, this, &ControlPanel::WidthIncrease_Click);
    connect(widthDecrease_, &QToolButton::clicked, this, &ControlPanel::WidthDecrease_Click);
    connect(lengthIncrease_, &QToolButton::clicked, this, &ControlPanel::LengthIncrease_Click);
    connect(lengthDecrease_, &QToolButton::clicked, this, &ControlPanel::LengthDecrease_Click);

    // Typed letters enter the corner box as capitals.
    guessBoxes_[GuessCornerIndex]->OnTyped = [](QString& typed) { GuessBox_Terminal_KeyPress(typed); };
    // These handlers have a second caller besides the box: SettleBoxes runs them when a guess
    // box's text differs from its stored guess.
    guessBoxes_[GuessCornerIndex]->OnLostFocus = [this] { GuessBox_Terminal_LostFocus(); };
    guessBoxes_[GuessBouncesIndex]->OnLostFocus = [this] { GuessBox_Bounces_LostFocus(); };
    guessBoxes_[GuessPathLengthIndex]->OnLostFocus = [this] { GuessBox_PathLength_LostFocus(); };
    guessBoxes_[GuessIntersectionsIndex]->OnLostFocus = [this] { GuessBox_Intersections_LostFocus(); };
    connect(guessIncrease_[GuessCornerIndex], &QToolButton::clicked, this,
            &ControlPanel::GuessBox_Terminal_Increase_Click);
    connect(guessDecrease_[GuessCornerIndex], &QToolButton::clicked, this,
            &ControlPanel::GuessBox_Terminal_Decrease_Click);
    for (std::size_t index : {GuessBouncesIndex, GuessPathLengthIndex, GuessIntersectionsIndex}) {
        // The index is captured by value because the loop variable is gone by the time of a click.
        connect(guessIncrease_[index], &QToolButton::clicked, this, [this, index] { NumericGuessIncrease(index); });
        connect(guessDecrease_[index], &QToolButton::clicked, this, [this, index] { NumericGuessDecrease(index); });
    }
    connect(goButton_, &QPushButton::clicked, this, &ControlPanel::GoButton_Click);
}

void ControlPanel::SetTabOrder() {
    QWidget* const order[] = {
        widthBox_,
        widthIncrease_,
        widthDecrease_,
        heightBox_,
        lengthIncrease_,
        lengthDecrease_,
        guessBoxes_[GuessCornerIndex],
        guessBoxes_[GuessBouncesIndex],
        guessBoxes_[GuessPathLengthIndex],
        guessBoxes_[GuessIntersectionsIndex],
        goButton_,
        guessIncrease_[GuessCornerIndex],
        guessDecrease_[GuessCornerIndex],
        guessIncrease_[GuessBouncesIndex],
        guessDecrease_[GuessBouncesIndex],
        guessIncrease_[GuessPathLengthIndex],
        guessDecrease_[GuessPathLengthIndex],
        guessIncrease_[GuessIntersectionsIndex],
        guessDecrease_[GuessIntersectionsIndex],
    };
    // Each call links one pair, so the nineteen controls take eighteen calls. They must run from
    // first to last, as each pair starts from the control the previous one ended on. The eight
    // guess buttons come after Go, so Tab goes from the guesses straight to it.
    for (std::size_t i = 1; i < std::size(order); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}

// ---- Outputs and locking -----------------------------------------------------

void ControlPanel::ClearOutputsAndGuesses() {
    SetOutput(*cornerBox_, QString());
    SetOutput(*bouncesBox_, QString());
    SetOutput(*pathLengthBox_, QString());
    SetOutput(*intersectionsBox_, QString());
    // State and boxes are emptied together; were only one of them cleared, SettleBoxes would take
    // the difference for a guess still to be judged.
    for (std::string& guess : state_.Guesses) guess.clear();
    for (std::size_t i = 0; i < guessBoxes_.size(); ++i) guessBoxes_[i]->setText(FromStd(state_.Guesses[i]));
}

// The list serves twice: to tell whether the focus is on one of the inputs and so worth
// remembering, and to lock or unlock them all.
void ControlPanel::SetInputsEnabled(bool enabled) {
    QWidget* const inputs[] = {
        widthBox_,
        heightBox_,
        lengthIncrease_,
        lengthDecrease_,
        widthIncrease_,
        widthDecrease_,
        guessBoxes_[GuessCornerIndex],
        guessBoxes_[GuessBouncesIndex],
        guessBoxes_[GuessPathLengthIndex],
        guessBoxes_[GuessIntersectionsIndex],
        guessIncrease_[GuessCornerIndex],
        guessIncrease_[GuessBouncesIndex],
        guessIncrease_[GuessPathLengthIndex],
        guessIncrease_[GuessIntersectionsIndex],
        guessDecrease_[GuessCornerIndex],
        guessDecrease_[GuessBouncesIndex],
        guessDecrease_[GuessPathLengthIndex],
        guessDecrease_[GuessIntersectionsIndex],
        goButton_,
    };
    // Locking takes the focus from the control that has it (Go, normally);
    // unlocking gives it back, so the keyboard goes on where it was.
    if (!enabled) focusBeforeRun_ = std::find(std::begin(inputs), std::end(inputs), focusWidget()) != std::end(inputs)
                                        ? focusWidget()
                                        : nullptr;
    // When locking, this must follow the noting of the focus above, because Qt takes the focus
    // away from a widget that is disabled.
    for (QWidget* input : inputs) input->setEnabled(enabled);
    // The host's run controls get the opposite value: they are on while the inputs are locked.
    host_.SetRunControls(!enabled);
    // Last, because a control that is still disabled is refused there.
    if (enabled) RestoreFocusAfterRun();
}

void ControlPanel::RestoreFocusAfterRun() {
    QWidget* const control = focusBeforeRun_;
    // Cleared before any of the returns below, so a remembered control serves one unlocking and is
    // not brought back by a later one.
    focusBeforeRun_ = nullptr;
    // Null when the focus was on none of the inputs at locking time, or when the control has been
    // deleted since, which QPointer notices.
    if (control == nullptr || !control->isEnabled()) return;
    // Left alone while the user is in a menu: taking the keyboard from it would
    // close it under their hands.
    if (QApplication::activePopupWidget() != nullptr || qobject_cast<QMenuBar*>(QApplication::focusWidget())) return;
    control->setFocus(Qt::OtherFocusReason);
}

void ControlPanel::ShowBoardSize() {
    // Written straight from the state and not through ApplySize, so the guesses and outputs stay
    // and the board is not redrawn.
    widthBox_->setText(QString::number(state_.BoardWidth));
    heightBox_->setText(QString::number(state_.BoardHeight));
}

void ControlPanel::ShowBounces(const QString& caption) { SetOutput(*bouncesBox_, caption); }
void ControlPanel::ShowPathLength(const QString& caption) { SetOutput(*pathLengthBox_, caption); }
void ControlPanel::ShowIntersections(const QString& caption) { SetOutput(*intersectionsBox_, caption); }
void ControlPanel::ShowCorner(const QString& caption) { SetOutput(*cornerBox_, caption); }

void ControlPanel::SetOutput(QLabel& output, const QString& caption) {
    // Each step sets every counter, most of them unchanged.
    if (output.text() == caption) return;
    // Kept before setText replaces it, since the announcement is given the old caption along with
    // the label.
    const QString before = output.text();
    output.setText(caption);
    AnnounceOutputChange(output, before);
}

// ---- Go ------------------------------------------------------------------------

void ControlPanel::GoButton_Click() {
    // Must precede the check of the guesses, because it can empty them. With a board width of 10,
    // typing a valid 12 and reaching Go before that text was judged applies the 12, which clears
    // all four guesses, so Go beeps instead of starting.
    SettleBoxes();
    for (const std::string& guess : state_.Guesses) {
        if (guess.empty()) {
            // Leaves before anything has started, so the panel stays unlocked for the missing
            // guess to be entered.
            host_.Beep();
            return;
        }
    }
    const std::int16_t width = SizeForRun(width_);
    const std::int16_t height = SizeForRun(height_);
    // The counters below are read from state_.CurrentRun, so they must be shown after the host has
    // started the run.
    host_.StartInvestigation(width, height);
    SetOutput(*cornerBox_, QStringLiteral("?"));
    SetOutput(*bouncesBox_, QString::number(state_.CurrentRun.Bounces));
    SetOutput(*pathLengthBox_, QString::number(state_.CurrentRun.PathLength));
    SetOutput(*intersectionsBox_, QString::number(state_.CurrentRun.Intersections));
    DisableInputs();
}

std::int16_t ControlPanel::SizeForRun(const Dimension& dimension) {
    // The box was validated when it last lost the focus, so it reads as the size
    // in force. Should it ever not, the run must still start on a board the
    // engine can hold: fall back to the size in force and show it.
    if (const auto n = ReadBox(dimension)) return *n;
    RestoreBox(dimension);
    return state_.*dimension.value;
}

// ---- Board size ----------------------------------------------------------------

std::optional<std::int16_t> ControlPanel::ReadBox(const Dimension& dimension) const {
    // The limit is read from the state at each call, so a change of MaxWidth or MaxHeight counts
    // from the next reading on.
    return ReadSize(dimension.box->text().toStdString(), state_.*dimension.max);
}

void ControlPanel::SettleBoxes() {
    // A box can be left without hearing of it: the focus went to another window
    // and the click that comes back is not delivered as a focus change (a bare X
    // server activates nothing), or a screen reader presses the button while the
    // focus stays in the box. Whatever the way, a text that is not what its rule
    // would leave is judged now, as its loss of focus would have judged it. Every
    // box a rule has judged holds that rule's own result, so only the one being
    // edited is touched.
    for (const Dimension* dimension : {&width_, &height_}) {
        // An empty result differs from every number, so a text that is no valid size is caught
        // here as well as one that reads as another size. Sizes are settled before guesses:
        // applying one empties the guesses and their boxes, and the loop below then finds nothing
        // to judge.
        if (ReadBox(*dimension) != state_.*dimension->value) SizeBoxLostFocus(*dimension);
    }
    for (std::size_t i = 0; i < guessBoxes_.size(); ++i) {
        // After its rule has run, a box's text equals its stored guess, so a difference means a
        // text not yet judged. The second test keeps an unset handler from being called.
        if (guessBoxes_[i]->text().toStdString() != state_.Guesses[i] && guessBoxes_[i]->OnLostFocus) {
            guessBoxes_[i]->OnLostFocus();
        }
    }
}

void ControlPanel::RestoreBox(const Dimension& dimension) {
    dimension.box->setText(QString::number(state_.*dimension.value));
}

// The common end of every size change, whether by Enter, loss of focus or a button. The caller has
// already checked n, as nothing is tested here.
void ControlPanel::ApplySize(const Dimension& dimension, std::int16_t n, bool writeText) {
    ClearOutputsAndGuesses();
    // Must be stored before the host is called: LayoutAndDrawBoard takes no size and can learn the
    // new one only from the state.
    state_.*dimension.value = n;
    // Skipped on a loss of focus, where the box already reads as n and its text is left as typed.
    if (writeText) dimension.box->setText(QString::number(n));
    host_.LayoutAndDrawBoard();
}

void ControlPanel::SizeBoxKeyPress(const Dimension& dimension, int keyAscii) {
    if (keyAscii != EnterKeyAscii) return;
    const auto n = ReadBox(dimension);
    if (!n) {
        // A text that is no valid size gives way to the size in force; the guesses and outputs are
        // kept.
        RestoreBox(dimension);
        return;
    }
    // Applied even when unchanged: Enter always starts afresh.
    ApplySize(dimension, *n, true);
}

void ControlPanel::SizeBoxLostFocus(const Dimension& dimension) {
    const auto n = ReadBox(dimension);
    if (!n) {
        RestoreBox(dimension);
        return;
    }
    // Unlike Enter, passing through the box without changing the size must not clear the guesses
    // and outputs.
    if (*n == state_.*dimension.value) return;
    ApplySize(dimension, *n, false);
}

void ControlPanel::SizeStep(const Dimension& dimension, int delta) {
    // Takes in a typed size first, so the step starts from it: with 10 in force and a valid 12
    // just typed, the increase button applies 12 and then 13.
    SettleBoxes();
    auto n = ReadBox(dimension);
    if (!n) {
        // The box's loss of focus has always run by the time a button is
        // clicked, so this does not happen; if it ever did, step from the size in
        // force rather than off the board's limits.
        RestoreBox(dimension);
        n = state_.*dimension.value;
    }
    // 19 still steps up to 20, and 20 stays. A size above 20 that was typed in can only be stepped
    // down, as from 25 to 24.
    if (delta > 0 && *n >= SizeStepTop) return;
    if (delta < 0 && *n < SizeStepBottom) return;
    // The sum is an int and needs the cast back. The tests above keep it in range: a step up ends
    // at 20 at most, and a step down starts from 2 or more.
    ApplySize(dimension, static_cast<std::int16_t>(*n + delta), true);
}

void ControlPanel::WidthBox_KeyPress(int KeyAscii) { SizeBoxKeyPress(width_, KeyAscii); }
void ControlPanel::HeightBox_KeyPress(int KeyAscii) { SizeBoxKeyPress(height_, KeyAscii); }
void ControlPanel::WidthBox_LostFocus() { SizeBoxLostFocus(width_); }
void ControlPanel::HeightBox_LostFocus() { SizeBoxLostFocus(height_); }
void ControlPanel::WidthIncrease_Click() { SizeStep(width_, +1); }
void ControlPanel::WidthDecrease_Click() { SizeStep(width_, -1); }
void ControlPanel::LengthIncrease_Click() { SizeStep(height_, +1); }
void ControlPanel::LengthDecrease_Click() { SizeStep(height_, -1); }

// ---- Guesses -------------------------------------------------------------------

void ControlPanel::GuessBox_Terminal_KeyPress(QString& typed) { typed = PanelLineEdit::UpperCased(typed); }

// Writes the state and the box together, which keeps them equal as SettleBoxes expects. The text
// is not checked here; callers pass the result of a guess rule, or nothing to clear the guess.
void ControlPanel::SetGuess(std::size_t index, const std::string& text) {
    state_.Guesses[index] = text;
    guessBoxes_[index]->setText(FromStd(text));
}

void ControlPanel::GuessBox_Terminal_LostFocus() {
    const std::string text = guessBoxes_[GuessCornerIndex]->text().toStdString();
    if (IsAllowedCorner(text)) {
        // The box already shows this text, so only the state is written.
        state_.Guesses[GuessCornerIndex] = text;
    } else {
        // Any other text is wiped from both box and state, so Go will beep until a corner is
        // entered. An empty box ends as an empty guess on either branch.
        SetGuess(GuessCornerIndex, {});
    }
}

void ControlPanel::GuessBox_Terminal_Increase_Click() {
    SettleBoxes();
    // After SettleBoxes the box and the stored guess agree, so reading the box gives the guess in
    // force. The flag chooses the direction: true here, false for the decrease button.
    SetGuess(GuessCornerIndex, SteppedCornerGuess(guessBoxes_[GuessCornerIndex]->text().toStdString(), true));
}

void ControlPanel::GuessBox_Terminal_Decrease_Click() {
    SettleBoxes();
    SetGuess(GuessCornerIndex, SteppedCornerGuess(guessBoxes_[GuessCornerIndex]->text().toStdString(), false));
}

void ControlPanel::NumericGuessLostFocus(std::size_t index) {
    // The result goes back into the box as well as the state, so the box shows what the rule made
    // of the typed text and not the text itself.
    SetGuess(index, ValidateGuess(guessBoxes_[index]->text().toStdString(), GuessLimit));
}

void ControlPanel::NumericGuessIncrease(std::size_t index) {
    // Brings the stored guess up to date before it is stepped. If this applies a pending board
    // size, the guesses are emptied and the step starts from an empty one.
    SettleBoxes();
    SetGuess(index, IncrementGuess(state_.Guesses[index], GuessLimit));
}

void ControlPanel::NumericGuessDecrease(std::size_t index) {
    SettleBoxes();
    // Steps the stored guess, which by now equals the box's text; SetGuess then writes the result
    // to both.
    SetGuess(index, DecrementGuess(state_.Guesses[index]));
}

}  // namespace pellwick
