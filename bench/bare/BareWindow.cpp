// SPDX-License-Identifier: GPL-3.0-or-later
// A bare Qt 6 Widgets program: one maximised QMainWindow holding an empty
// QMdiArea. bench/startup-and-step.py starts it side by side with Pellwick to
// see what Pellwick's start-up costs beyond what Qt itself needs.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

#include "PerfProbe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const auto probe = pellwick::PerfProbe::FromEnvironment(QString());
    QMainWindow window;
    window.setCentralWidget(new QMdiArea);
    window.showMaximized();
    if (probe) probe->StartupReturned();
    return QApplication::exec();
}
