// Draws boards through the Qt surface into PNG files, for looking at them:
//   board_snapshot OUT_DIR
// writes default.png (the default board as start-up draws it) and midrun.png (the
// 7 x 3 board after 12 steps of a run) and finished.png (a whole run on 20 x 19).
#include <QApplication>
#include <QDir>
#include <QImage>

#include "BoardFixture.h"
#include "InvestigationRun.h"
#include "PaintingRunView.h"
#include "QtSurface.h"

using namespace pellwick;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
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
