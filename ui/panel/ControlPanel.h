// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QFrame>
#include <QPointer>
#include <QString>

#include "BoardState.h"
#include "PanelHost.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace pellwick {

class PanelLineEdit;

// The control panel, window "Form1": the board-size inputs, the four guesses
// with their spinner buttons, the output labels and Go. Every control sits at
// its fixed position in twips inside a one-pixel single-line border; nothing is
// laid out again when the shell changes the window's height.
//
// The panel writes the board size and the guesses only while it is unlocked,
// which is exactly while no run is in progress.
class ControlPanel : public QFrame {
    Q_OBJECT
public:
    ControlPanel(BoardState& state, PanelHost& host, QWidget* parent = nullptr);
    ~ControlPanel() override;

    // The client area in twips, inside the border.
    static constexpr int ClientWidthTwips = 3000;
    static constexpr int ClientHeightTwips = 6045;
    static constexpr int BorderTwips = 15;

    QSize sizeHint() const override;

    // Outputs empty, guesses empty in the state and in their boxes. The size
    // boxes, the board, the current run and the log are left alone.
    void ClearOutputsAndGuesses();
    // The nineteen inputs, then the step timer and Pause (through the host).
    void SetInputsEnabled(bool enabled);
    void DisableInputs() { SetInputsEnabled(false); }
    void EnableInputs() { SetInputsEnabled(true); }
    // The size boxes show BoardWidth and BoardHeight.
    void ShowBoardSize();

    void ShowBounces(const QString& caption);
    void ShowPathLength(const QString& caption);
    void ShowIntersections(const QString& caption);
    void ShowCorner(const QString& caption);

    // Go: beeps when a guess is missing, else starts a run and locks the panel.
    void GoButton_Click();

    // Board size. KeyAscii is the typed character's code; only Enter (13) acts.
    void WidthBox_KeyPress(int KeyAscii);
    void HeightBox_KeyPress(int KeyAscii);
    void WidthBox_LostFocus();
    void HeightBox_LostFocus();
    void WidthIncrease_Click();
    void WidthDecrease_Click();
    void LengthIncrease_Click();
    void LengthDecrease_Click();

    // Guesses. The corner's key handler upper-cases the typed text in place.
    static void GuessBox_Terminal_KeyPress(QString& typed);
    void GuessBox_Terminal_LostFocus();
    void GuessBox_Terminal_Increase_Click();
    void GuessBox_Terminal_Decrease_Click();
    void GuessBox_Bounces_LostFocus() { NumericGuessLostFocus(GuessBouncesIndex); }
    void GuessBox_PathLength_LostFocus() { NumericGuessLostFocus(GuessPathLengthIndex); }
    void GuessBox_Intersections_LostFocus() { NumericGuessLostFocus(GuessIntersectionsIndex); }
    void GuessBox_Bounces_Increase_Click() { NumericGuessIncrease(GuessBouncesIndex); }
    void GuessBox_PathLength_Increase_Click() { NumericGuessIncrease(GuessPathLengthIndex); }
    void GuessBox_Intersections_Increase_Click() { NumericGuessIncrease(GuessIntersectionsIndex); }
    void GuessBox_Bounces_Decrease_Click() { NumericGuessDecrease(GuessBouncesIndex); }
    void GuessBox_PathLength_Decrease_Click() { NumericGuessDecrease(GuessPathLengthIndex); }
    void GuessBox_Intersections_Decrease_Click() { NumericGuessDecrease(GuessIntersectionsIndex); }

private:
    // One board dimension: its box and the state it sets.
    struct Dimension {
        PanelLineEdit* box = nullptr;
        std::int16_t BoardState::*value = nullptr;
        std::int16_t BoardState::*max = nullptr;
    };

    void BuildControls();
    void SetTabOrder();

    // The box's size, when it is a valid one.
    std::optional<std::int16_t> ReadBox(const Dimension& dimension) const;
    void RestoreBox(const Dimension& dimension);
    void ApplySize(const Dimension& dimension, std::int16_t n, bool writeText);
    void SizeBoxKeyPress(const Dimension& dimension, int keyAscii);
    void SizeBoxLostFocus(const Dimension& dimension);
    void SizeStep(const Dimension& dimension, int delta);
    // Runs the loss-of-focus rule of each box whose text is not what that rule
    // left there (a size box that does not read as the size in force, a guess box
    // that differs from its guess); Go and every picture button start with it, so
    // a loss of focus that was never delivered cannot be skipped.
    void SettleBoxes();
    std::int16_t SizeForRun(const Dimension& dimension);

    void NumericGuessLostFocus(std::size_t index);
    void NumericGuessIncrease(std::size_t index);
    void NumericGuessDecrease(std::size_t index);
    void SetGuess(std::size_t index, const std::string& text);
    // An output label's caption, told to assistive technology as it changes.
    void SetOutput(QLabel& output, const QString& caption);
    void RestoreFocusAfterRun();

    BoardState& state_;
    PanelHost& host_;

    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    PanelLineEdit* widthBox_ = nullptr;
    PanelLineEdit* heightBox_ = nullptr;
    QToolButton* widthIncrease_ = nullptr;
    QToolButton* widthDecrease_ = nullptr;
    QToolButton* lengthIncrease_ = nullptr;
    QToolButton* lengthDecrease_ = nullptr;
    std::array<PanelLineEdit*, 4> guessBoxes_{};
    std::array<QToolButton*, 4> guessIncrease_{};
    std::array<QToolButton*, 4> guessDecrease_{};
    QLabel* cornerBox_ = nullptr;
    QLabel* bouncesBox_ = nullptr;
    QLabel* pathLengthBox_ = nullptr;
    QLabel* intersectionsBox_ = nullptr;
    QPushButton* goButton_ = nullptr;

    Dimension width_;
    Dimension height_;
    // The control that had the keyboard focus when the panel was locked.
    QPointer<QWidget> focusBeforeRun_;
};

}  // namespace pellwick
