#pragma once

#include <QObject>

namespace pellwick {

// A page on its way to the printer. Each report comes after the call that made
// the job has returned: PageTaken once the window has been drawn on the page
// (the window may change again from then on), then once Printed or Failed;
// a job that fails before its page is taken reports Failed alone. After
// Printed or Failed it deletes itself.
class PrintJob : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void PageTaken();
    void Printed();
    void Failed();
};

}  // namespace pellwick
