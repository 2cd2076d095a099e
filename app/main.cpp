#include <QApplication>
#include <QPixmapCache>

#include "MainScreen.h"
#include "PerfProbe.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pellwick"));
    // Qt's pixmap cache, which the style fills with a few pieces of its controls,
    // flushes itself on a 30-second timer for as long as it holds anything: an
    // idle program would wake every 30 s. Those pieces are cheap to draw again.
    QPixmapCache::setCacheLimit(0);
    pellwick::MainScreen screen;
    // Null unless bench/startup-and-step.py asks for it.
    const auto probe =
        pellwick::PerfProbe::FromEnvironment(QStringLiteral("Form2"), [&screen] { screen.LayoutAndDrawBoard(); });
    screen.Main();
    if (probe) probe->StartupReturned();
    return QApplication::exec();
}
