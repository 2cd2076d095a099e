// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own line edit and nothing else: a box of the size of Pellwick's Width
// box, focused, with no length limit, in a plain window.
// bench/startup-and-step.py pastes the same megabyte into it as into Pellwick's
// box, to see what the paste and a key press after it cost in Qt itself.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QWidget>

#include <limits>

#include "PerfProbe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const auto probe = pellwick::PerfProbe::FromEnvironment(QString());
    QMainWindow window;
    auto* area = new QWidget;
    window.setCentralWidget(area);
    auto* box = new QLineEdit(area);
    box->setObjectName(QStringLiteral("WidthBox"));
    box->setMaxLength(std::numeric_limits<int>::max());
    box->setGeometry(16, 16, 65, 41);
    window.resize(400, 200);
    window.show();
    box->setFocus();
    if (probe) probe->StartupReturned();
    return QApplication::exec();
}
