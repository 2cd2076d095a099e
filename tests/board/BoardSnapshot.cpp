// SPDX-License-Identifier: GPL-3.0-or-later
// Draws boards through the Qt surface into PNG files, for looking at them:
//   board_snapshot OUT_DIR
// writes default.png (the default board as start-up draws it) and midrun.png (the
// 7 x 3 board after 12 steps of a run) and finished.png (a whole run on 20 x 19).
//   board_snapshot --window
// shows the board window on the display instead: the default board for two
// seconds, then a run on it stepped by Timer1 every 100 ms, then quits.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTimer>

#include "BoardWindow.h"

#include "BoardFixture.h"
#include "InvestigationRun.h"
#include "PaintingRunView.h"
#include "QtSurface.h"

using namespace pellwick;

int ShowWindow(QApplication& app) {
    BoardWindow window;
    window.setGeometry(40, 40, 802, 535);
    window.show();
    BoardFixture board;
    ComputeLayout(board.Geometry, board.State, window.Extent());
    PaintingRunView view(board.Painter(window.DrawingSurface()));
    DrawBoard(board.Painter(window.DrawingSurface()));
    QObject::connect(&window.Timer1(), &QTimer::timeout, [&] {
        StepBall(board.State, view);
        if (view.Drops > 0) window.Timer1().stop();
    });
    QTimer::singleShot(2000, [&] {
        StartInvestigation(board.State, view, 5, 4);
        window.Timer1().setInterval(100);
        window.Timer1().start();
    });
    QTimer::singleShot(6000, &app, &QApplication::quit);
    return app.exec();
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QLatin1String("--window")) return ShowWindow(app);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    QImage image(800, 533, QImage::Format_RGB32);
    QtSurface surface(image, 15.0);
    BoardFixture board;  // 5 x 4 in 12000 x 8000 twips
    DrawBoard(board.Painter(surface));
    image.save(out.filePath("default.png"));

    board.Resize(7, 3);
    PaintingRunView view(board.Painter(surface));
    StartInvestigation(board.State, view, 7, 3);
    for (int step = 0; step < 12; ++step) StepBall(board.State, view);
    image.save(out.filePath("midrun.png"));

    board.Resize(20, 19);
    StartInvestigation(board.State, view, 20, 19);
    while (view.Drops < 1) StepBall(board.State, view);
    image.save(out.filePath("finished.png"));
    return 0;
}
