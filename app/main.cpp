#include <QApplication>

#include "MainScreen.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pellwick"));
    pellwick::MainScreen screen;
    screen.Main();
    return QApplication::exec();
}
