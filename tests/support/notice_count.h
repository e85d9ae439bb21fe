// Counts the notices that reach the application while it lives, and keeps their addresses in
// order ("<address> <address> …", decimal). Message thread only.
#pragma once

#include <string>

#include "EventBus/global_event_bus.h"

namespace testing_support
{
struct NoticeCount
{
    int count = 0;
    std::string addresses;
    runtime::EventBus::Subscription subscription = GlobalEventBus::getInstance().event.on<QZMessageNoticeEvent> ([this] (const QZMessageNoticeEvent& e) {
        ++count;
        addresses += std::to_string (e.address) + " ";
    });
};
} // namespace testing_support
