// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

namespace pellwick {

// A page on its way to the printer. Each report comes after the call that made
// the job has returned: HandedOver once the print system holds the page (the
// window was drawn on it and may change again), then once Printed or Failed;
// a job that fails before the hand-over reports Failed alone. After Printed or
// Failed it deletes itself.
class PrintJob : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void HandedOver();
    void Printed();
    void Failed();
};

}  // namespace pellwick
