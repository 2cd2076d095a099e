// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainMenu.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "AboutDialog.h"
#include "BringToFront.h"
#include "SpokenMenuItem.h"

namespace pellwick {

namespace {

// Every item is a plain command: no access key, no shortcut, and no menu role,
// so that no platform moves "About" or "Exit" elsewhere or rewrites the caption.
void MakePlain(QAction* action, const char* name) {
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcuts({});
    action->setMenuRole(QAction::NoRole);
}

QMenu* AddSubmenu(QWidget* owner, const char* name, const char* caption) {
    auto* menu = new QMenu(QString::fromLatin1(caption), owner);
    menu->setObjectName(QString::fromLatin1(name));
    MakePlain(menu->menuAction(), name);
    return menu;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption) {
    QAction* action = menu->addAction(QString::fromLatin1(caption));
    MakePlain(action, name);
    return action;
}

// An item whose caption ends in dots, which a screen reader would read aloud.
QAction* AddSpokenItem(QMenu* menu, const char* name, const char* caption) {
    auto* action = new SpokenMenuItem(QString::fromLatin1(caption), menu);
    menu->addAction(action);
    MakePlain(action, name);
    return action;
}

}  // namespace

MainMenu::MainMenu(QMenuBar& bar, QTimer& timer1, MenuCommands commands, QObject* parent)
    : QObject(parent), bar_(bar), timer1_(timer1), commands_(std::move(commands)) {
    setObjectName(QStringLiteral("MainMenu"));

    file_ = AddSubmenu(&bar_, "File", "File");
    bar_.addMenu(file_);
    exit_ = AddItem(file_, "Exit", "Exit");

    option_ = AddSubmenu(&bar_, "Option", "Options");
    bar_.addMenu(option_);
    speed_ = AddSubmenu(option_, "Speed", "Speed");
    option_->addMenu(speed_);
    static constexpr std::array<const char*, SlowestSpeed> SpeedNames{"Speed1", "Speed2", "Speed3", "Speed4", "Speed5"};
    static constexpr std::array<const char*, SlowestSpeed> SpeedCaptions{"Fast", "2", "3", "4", "Slow"};
    for (std::size_t i = 0; i < speedItems_.size(); ++i) {
        speedItems_[i] = AddItem(speed_, SpeedNames[i], SpeedCaptions[i]);
        speedItems_[i]->setCheckable(true);
        speedItems_[i]->setChecked(false);
    }
    tableOfData_ = AddSpokenItem(option_, "TableOfData", "Table of data...");
    pause_ = AddItem(option_, "Pause", "Pause");
    pause_->setCheckable(true);
    pause_->setChecked(false);
    pause_->setEnabled(false);

    about_ = bar_.addAction(QStringLiteral("About"));
    MakePlain(about_, "About");

    connect(exit_, &QAction::triggered, this, &MainMenu::Exit_Click);
    ConnectCheckable(speedItems_[0], &MainMenu::Speed1_Click);
    ConnectCheckable(speedItems_[1], &MainMenu::Speed2_Click);
    ConnectCheckable(speedItems_[2], &MainMenu::Speed3_Click);
    ConnectCheckable(speedItems_[3], &MainMenu::Speed4_Click);
    ConnectCheckable(speedItems_[4], &MainMenu::Speed5_Click);
    connect(tableOfData_, &QAction::triggered, this, &MainMenu::TableOfData_Click);
    ConnectCheckable(pause_, &MainMenu::Pause_Click);
    connect(about_, &QAction::triggered, this, &MainMenu::About_Click);

    // A run ends only on a tick, so Pause is never checked when the run controls
    // withdraw it; should that ever happen, a stale mark would greet the next run
    // as "paused" while its timer runs.
    connect(pause_, &QAction::enabledChanged, this, [this](bool enabled) {
        if (!enabled) pause_->setChecked(false);
    });
}

void MainMenu::ConnectCheckable(QAction* action, void (MainMenu::*handler)()) {
    connect(action, &QAction::triggered, this, [this, action, handler] {
        action->setChecked(!action->isChecked());
        (this->*handler)();
    });
}

QAction* MainMenu::SpeedItem(std::int16_t n) const {
    if (n < 1 || n > SlowestSpeed) return nullptr;
    return speedItems_[static_cast<std::size_t>(n - 1)];
}

void MainMenu::SetSpeed(std::int16_t n) {
    // A level outside the menu's range would give an interval of zero or less,
    // which fires continuously.
    if (n < 1 || n > SlowestSpeed) return;
    speedLevel_ = n;
    const int interval = StepInterval(n);
    // QTimer::setInterval restarts a running period even for the same value;
    // choosing the current speed again must not hold the ball back.
    if (timer1_.interval() != interval) timer1_.setInterval(interval);
}

int MainMenu::StepInterval(std::int16_t n) const {
    return std::max(1, n * MillisecondsPerSpeedLevel / stepIntervalDivisor_);
}

void MainMenu::DivideStepIntervals(int divisor) {
    stepIntervalDivisor_ = std::max(1, divisor);
    if (speedLevel_ >= 1 && speedLevel_ <= SlowestSpeed) timer1_.setInterval(StepInterval(speedLevel_));
}

void MainMenu::ToggleSpeedCheck() {
    if (QAction* item = SpeedItem(speedLevel_)) item->setChecked(!item->isChecked());
}

void MainMenu::ChangeSpeed(std::int16_t n) {
    // Refused before any mark moves, so the current one keeps its check.
    if (SpeedItem(n) == nullptr) return;
    ToggleSpeedCheck();
    SetSpeed(n);
    ToggleSpeedCheck();
}

void MainMenu::Speed1_Click() { ChangeSpeed(1); }
void MainMenu::Speed2_Click() { ChangeSpeed(2); }
void MainMenu::Speed3_Click() { ChangeSpeed(3); }
void MainMenu::Speed4_Click() { ChangeSpeed(4); }
void MainMenu::Speed5_Click() { ChangeSpeed(5); }

void MainMenu::Pause_Click() {
    // Only a run in progress can be paused or resumed; starting the timer between
    // runs would step a ball that has already dropped.
    if (!pause_->isEnabled()) return;
    if (timer1_.isActive()) {
        timer1_.stop();
    } else {
        timer1_.start();
    }
    pause_->setChecked(!pause_->isChecked());
}

void MainMenu::TableOfData_Click() {
    if (commands_.TableOfData) commands_.TableOfData();
}

void MainMenu::Exit_Click() {
    if (commands_.Exit) {
        commands_.Exit();
    } else {
        QCoreApplication::exit(0);
    }
}

void MainMenu::About_Click() {
    if (AboutDialog* open = OpenAboutDialog()) {
        BringToFront(*open);
        return;
    }
    // A dialog that was closed waits for its deferred deletion; it is not reused.
    aboutDialog_ = new AboutDialog(bar_.window());
    aboutDialog_->show();
    aboutDialog_->raise();
    aboutDialog_->activateWindow();
}

AboutDialog* MainMenu::OpenAboutDialog() const {
    if (aboutDialog_ && aboutDialog_->isVisible()) return aboutDialog_.data();
    return nullptr;
}

}  // namespace pellwick
