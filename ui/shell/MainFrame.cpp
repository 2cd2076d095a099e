// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace pellwick {

MainFrame::MainFrame(QWidget* parent) : QMainWindow(parent), workspace_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(QStringLiteral("Pellwick"));
    workspace_->setObjectName(QStringLiteral("Workspace"));
    workspace_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    workspace_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    workspace_->setFrameShape(QFrame::NoFrame);
    // The application-workspace colour: Qt 6 has no palette role of that name; the
    // workspace's own default is the palette's Dark.
    workspace_->setBackground(workspace_->palette().brush(QPalette::Dark));
    setCentralWidget(workspace_);
}

QMdiSubWindow* MainFrame::AddChildWindow(QWidget* content) {
    // A plain CustomizeWindowHint would still reserve a title strip.
    auto* child = workspace_->addSubWindow(content, Qt::SubWindow | Qt::FramelessWindowHint);
    // Without a system menu its hidden Move and Size actions cannot move the window.
    child->setSystemMenu(nullptr);
    child->setAttribute(Qt::WA_DeleteOnClose, false);
    child->setOption(QMdiSubWindow::RubberBandMove, false);
    child->setOption(QMdiSubWindow::RubberBandResize, false);
    child->setContentsMargins(0, 0, 0, 0);
    return child;
}

void MainFrame::closeEvent(QCloseEvent* event) {
    event->accept();
    QApplication::closeAllWindows();
    QApplication::exit(0);
}

}  // namespace pellwick
