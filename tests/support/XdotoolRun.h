// SPDX-License-Identifier: GPL-3.0-or-later
// Real input for the X tests, from xdotool: a list of its commands run back to
// back while the test's event loop keeps running, so that the program under
// test handles every event as it arrives and nothing waits in between.
#pragma once

#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

namespace xdotooltest {

using Commands = QList<QStringList>;

// True when every command ran and succeeded; otherwise *error holds the commands
// and what xdotool said.
inline bool Run(const Commands& commands, QString* error) {
    QStringList lines;
    for (const QStringList& command : commands) {
        QStringList quoted;
        for (const QString& argument : command) quoted << "'" + argument + "'";
        lines << "xdotool " + quoted.join(' ');
    }
    QProcess shell;
    shell.start("sh", {"-ec", lines.join(" && ")});
    if (!shell.waitForStarted()) {
        *error = QStringLiteral("sh did not start");
        return false;
    }
    while (shell.state() != QProcess::NotRunning) QTest::qWait(20);
    *error = lines.join('\n') + "\n" + shell.readAllStandardError();
    return shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
}

}  // namespace xdotooltest
