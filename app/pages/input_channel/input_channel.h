#pragma once

#include <vector>

#include "EventBus/events.h"
#include "pages/connect/console/console_section.h"
#include "runtime/one_shot_timer.h"
#include "pages/input_channel/input_strip.h"
#include "runtime/event_bus.h"

// The left section of the console: the two input strips side by side, MIC 1, a gap of 11 and
// LINE/INST 2. It redraws both strips after a whole preset block (0x10), 200 ms after a preset
// block was decoded (1111; the wait checks again that the console is still shown) and after a
// whole global block (0x11), and writes the debug lines of the preset notices it names.
//
// Made once with the console and kept; its handlers and its delayed redraw do nothing while the
// console is hidden, and a new connection cancels a pending redraw. Message thread only.
class InputChannel : public ConsoleSection
{
public:
    static constexpr int blockRedrawDelayMs = 200;

    InputChannel();

    void update() override;
    void consoleShown() override;
    void resized() override;

    Mic1& mic1() noexcept { return mic; }
    LineInst2& lineInst2() noexcept { return line; }
    bool isRedrawPending() const { return blockRedraw.isPending(); }

private:
    void onPreset (const QZPresetMessageEvent& event);
    void onGlobal (const QZGlobalMessageEvent& event);

    Mic1 mic;
    LineInst2 line;
    OneShotTimer blockRedraw;
    std::vector<runtime::EventBus::Subscription> subscriptions;
};
