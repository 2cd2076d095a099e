// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include <map>

#include <QElapsedTimer>
#include <QObject>

#include "InvestigationRecord.h"

class QAction;
class QLabel;
class QLineEdit;
class QWidget;

namespace pellwick {
class MainScreen;
}

// What must hold between any two events of the real program, read straight from
// its state and its widgets: the board size, the boxes against what is stored,
// the guesses' forms, the run controls, the speed marks and every logged record
// against the closed form of its board.
class SoakInvariants : public QObject {
public:
    SoakInvariants(pellwick::MainScreen& screen, int stepIntervalDivisor);

    // The violations found now; empty when all hold.
    std::vector<std::string> Check();

    int RunsFinished() const { return runsFinished_; }
    // Runs seen in progress at a check; a short run can start and finish
    // between two checks and is counted only among the finished.
    int RunsStarted() const { return runsStarted_; }
    bool RunInProgress() const;
    bool Paused() const;

protected:
    // Notes each box's last loss of focus and its reason, for the reports.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::string LastFocusOut(const QWidget* box) const;
    bool HasFocus(const QWidget* box) const;
    void CheckBoxes(std::vector<std::string>& out) const;
    void CheckRunControls(std::vector<std::string>& out);
    void CheckSpeed(std::vector<std::string>& out) const;
    void CheckLog(std::vector<std::string>& out);
    void CheckLayout(std::vector<std::string>& out) const;

    pellwick::MainScreen& screen_;
    QWidget* borrowedFrom_ = nullptr;
    std::map<const QObject*, int> lastFocusOutReason_;
    QWidget* lastOrdinaryFocus_ = nullptr;
    int divisor_;
    QLineEdit* widthBox_;
    QLineEdit* heightBox_;
    std::array<QLineEdit*, 4> guessBoxes_;
    QLabel* cornerBox_;
    std::vector<QWidget*> inputs_;
    std::array<QAction*, 5> speeds_;

    // What the soak saw before: the size in force while idle, the guesses in
    // force when the run started, and the log as it should read.
    bool wasInProgress_ = false;
    int idleWidth_;
    int idleHeight_;
    std::array<std::string, 4> runGuesses_;
    int runGuessesFor_ = 0;  // the number among finished runs of the run they belong to
    bool startedNow_ = false;
    std::vector<pellwick::InvestigationRecord> expectedLog_;
    int lastNext_ = 0;
    int lastCount_ = 0;
    int runsFinished_ = 0;
    int runsStarted_ = 0;
    // A run that takes no step for this long while not paused is stuck.
    int lastPathLength_ = -1;
    QElapsedTimer sinceLastStep_;
};
