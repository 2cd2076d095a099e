#include <QApplication>
#include <QDir>
#include <QIcon>

#include "MainScreen.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pellwick"));
    // Lets a desktop tie the running windows to the installed entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(PELLWICK_APP_ID));
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString& name : icons.entryList(QDir::Files)) icon.addFile(icons.filePath(name));
    QApplication::setWindowIcon(icon);
    pellwick::MainScreen screen;
    screen.Main();
    return QApplication::exec();
}
