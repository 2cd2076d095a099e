#include <QApplication>

#include "MainScreen.h"
#include "PerfProbe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pellwick"));
    pellwick::MainScreen screen;
    // Null unless bench/startup-and-step.py asks for it.
    const auto probe =
        pellwick::PerfProbe::FromEnvironment(QStringLiteral("Form2"), [&screen] { screen.LayoutAndDrawBoard(); });
    screen.Main();
    if (probe) probe->StartupReturned();
    return QApplication::exec();
}
