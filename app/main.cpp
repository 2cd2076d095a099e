// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QPixmapCache>
#include <QThreadPool>

#include "DeferredIconStyle.h"
#include "MainScreen.h"
#include "WindowIcon.h"
#ifdef PELLWICK_WITH_PROBE
#include "PerfProbe.h"
#endif

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setStyle(new pellwick::DeferredIconStyle);
    QApplication::setApplicationName(QStringLiteral("Pellwick"));
    // Lets a desktop tie the running windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PELLWICK_APP_ID));
    QApplication::setWindowIcon(pellwick::WindowIcon());
    // Qt's pixmap cache, which the style fills with a few pieces of its controls,
    // flushes itself on a 30-second timer for as long as it holds anything: an
    // idle program would wake every 30 s. Those pieces are cheap to draw again.
    QPixmapCache::setCacheLimit(0);
    // Qt's raster engine blends a stretched picture of about a hundred rows or
    // more on the global thread pool, one task per 64 rows, and the pool starts
    // threads for them up to one per core: the group boxes' frames, stretched
    // from a small picture, would start several threads at the first paint to
    // share a few microseconds of work. One thread does it.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    pellwick::MainScreen screen;
#ifdef PELLWICK_WITH_PROBE
    // Only in pellwick_probed, and null unless bench/startup-and-step.py asks for it.
    const auto probe =
        pellwick::PerfProbe::FromEnvironment(QStringLiteral("Form2"), [&screen] { screen.LayoutAndDrawBoard(); });
    screen.Main();
    if (probe) probe->StartupReturned();
#else
    screen.Main();
#endif
    return QApplication::exec();
}
