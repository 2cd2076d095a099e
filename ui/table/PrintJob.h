#pragma once

#include <QObject>

namespace pellwick {

// A page handed to the printer. It reports once, after the call that handed it
// over has returned, whether the printer took the page; then it deletes itself.
class PrintJob : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void Printed();
    void Failed();
};

}  // namespace pellwick
