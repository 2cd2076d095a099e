// SPDX-License-Identifier: GPL-3.0-or-later
// Built into each test that listens, as a plugin linked in rather than loaded.
#define QT_STATICPLUGIN
#include "AccessibleEventSink.h"

#include <QAccessibleBridge>
#include <QtPlugin>

namespace {

std::function<void(QAccessibleEvent*)>& Sink() {
    static std::function<void(QAccessibleEvent*)> sink;
    return sink;
}

class SinkBridge final : public QAccessibleBridge {
public:
    void setRootObject(QAccessibleInterface*) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
        if (Sink()) Sink()(event);
    }
};

class SinkBridgePlugin final : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "AccessibleEventSink.json")

public:
    // Qt keeps the bridges its plugins create for the life of the process and
    // never deletes them, so the one bridge is a static rather than a leak.
    QAccessibleBridge* create(const QString&) override {
        static SinkBridge bridge;
        return &bridge;
    }
};

}  // namespace

void SetAccessibleEventSink(std::function<void(QAccessibleEvent*)> sink) { Sink() = std::move(sink); }

Q_IMPORT_PLUGIN(SinkBridgePlugin)

#include "AccessibleEventSink.moc"
