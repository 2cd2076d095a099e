// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAccessibleEvent;

// Qt hands accessibility events to an update handler only while a screen reader
// has switched accessibility on, which never happens on the offscreen platform;
// but it always passes them on to the platform's bridges. A test that compiles
// AccessibleEventSink.cpp links in a bridge of its own, where a screen reader's
// would be, which hands every event to the sink set here (none: events dropped).
void SetAccessibleEventSink(std::function<void(QAccessibleEvent*)> sink);
