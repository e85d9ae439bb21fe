// An hour of use of the connected console, compressed into a few minutes: the whole console on
// the emulated mixer in a real window at uiScale 0.7, and sixty minutes of use, each of them
// 50 actions in turn over the console's faders and knobs (a drag up or down) and its mute and
// mono switches (a tap), a stream of meter notices between them, and an unplug and plug of the
// mixer at its end (the emulated mixer's own record of what it received is emptied each minute:
// it is the benchmark's, not the program's). Counters, in kB (the process's, from /proc/self/status, and the allocator's
// bytes in use):
//   rss_after_first_minute, rss_at_end          resident memory
//   anon_after_first_minute, anon_at_end        its anonymous part (the heap, the stacks)
//   heap_after_first_minute, heap_at_end        what the program holds of the heap
//   *_growth                                    end minus after the first minute
// and how many actions and reconnections ran.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <malloc.h>

#include <array>
#include <cmath>
#include <vector>

#include "UsbTool/QZDeviceManager.h"
#include "app_tree.h"
#include "deck/DeckEmulator.h"
#include "message_loop.h"
#include "quiet_mixer.h"
#include "qz_virtual_midi.h"
#include "ui_driver.h"

namespace
{
using namespace std::chrono_literals;
using testing_support::pumpFor;
using testing_support::pumpUntil;

constexpr int minutesOfUse = 60;
constexpr int actionsPerMinute = 50;
constexpr int meterNoticesPerAction = 4;

class SilentConsole : public juce::Logger
{
    void logMessage (const juce::String&) override {}
};

struct Memory
{
    double rssKb = 0, anonKb = 0, heapKb = 0;

    static Memory now()
    {
        Memory m;
        juce::StringArray lines;
        lines.addLines (juce::File ("/proc/self/status").loadFileAsString());
        for (const auto& line : lines)
        {
            const auto kb = line.fromFirstOccurrenceOf (":", false, false).trim().getDoubleValue();
            if (line.startsWith ("VmRSS:"))
                m.rssKb = kb;
            else if (line.startsWith ("RssAnon:"))
                m.anonKb = kb;
        }
        m.heapKb = static_cast<double> (mallinfo2().uordblks) / 1024.0;
        return m;
    }
};

void collectById (juce::Component& root, const std::function<bool (const juce::String&)>& wanted, std::vector<juce::Component*>& found)
{
    if (wanted (root.getComponentID()))
        found.push_back (&root);
    for (auto* child : root.getChildren())
        collectById (*child, wanted, found);
}

// The console on a connected emulated mixer, in a real window.
struct Console
{
    Console()
    {
        qzvmUseVirtualPorts (1);
        window = std::make_unique<testing_support::TestWindow> (app.root());
        QZDeviceManager::getInstance().startScanTimer (50ms);
        connected = waitForConnection();
    }

    ~Console()
    {
        deck = nullptr;
        pumpUntil ([] { return QZDeviceManager::getInstance().getCurrentDevice() == nullptr; });
        window = nullptr;
    }

    bool waitForConnection()
    {
        return pumpUntil ([this] { return app.connectPage().status() == ConnectionStatus::connected; }, 10s);
    }

    // The mixer's ports go and come back: the console goes, and comes back with the handshake.
    bool reconnect()
    {
        deck->unplug();
        if (! pumpUntil ([] { return QZDeviceManager::getInstance().getCurrentDevice() == nullptr; }, 10s))
            return false;
        deck->plug();
        return waitForConnection();
    }

    // Runs the loop until the mixer received nothing new for a while (the send queue drained).
    void settle() { testing_support::waitUntilQuiet (*deck, 100ms, 20s); }

    void meters (int notice)
    {
        std::array<float, 10> levels {};
        for (size_t i = 0; i < levels.size(); ++i)
            levels[i] = static_cast<float> (-30.0 + 25.0 * std::sin (0.3 * notice + static_cast<double> (i)));
        deck->sendMeters (levels);
    }

    // Action `n`: a drag or a tap, on the controls in turn.
    void act (int n)
    {
        std::vector<juce::Component*> drags, taps;
        auto& root = app.root();
        collectById (root, [] (const juce::String& id) { return id.endsWith (".fader") || id.endsWith (".send") || id == "reverb.knob"; }, drags);
        collectById (root, [] (const juce::String& id) { return id.endsWith (".mute") || id == "master.mono"; }, taps);
        if (n % 3 == 2 && ! taps.empty())
        {
            auto& target = *taps[static_cast<size_t> (n / 3) % taps.size()];
            window->click (target, target.getLocalBounds().toFloat().getCentre());
            return;
        }
        if (drags.empty())
            return;
        auto& target = *drags[static_cast<size_t> (n) % drags.size()];
        const auto centre = target.getLocalBounds().toFloat().getCentre();
        const auto reach = static_cast<float> (target.getHeight()) / 4.0f * ((n / 2) % 2 == 0 ? -1.0f : 1.0f);
        window->pressDragRelease (target, centre, centre.translated (0, reach / 2), centre.translated (0, reach));
    }

    SilentConsole silent;
    testing_support::MemoryPrefs preferences;
    testing_support::AppTree app { 0.7, preferences };
    std::unique_ptr<testing_support::TestWindow> window;
    std::unique_ptr<deck::DeckEmulator> deck = std::make_unique<deck::DeckEmulator>();
    bool connected = false;
};

void anHourOfUse (benchmark::State& state)
{
    juce::Logger::setCurrentLogger (nullptr);
    for (auto _ : state)
    {
        Console console;
        juce::Logger::setCurrentLogger (&console.silent);
        if (! console.connected)
        {
            state.SkipWithError ("the console did not connect");
            break;
        }
        Memory afterFirstMinute;
        int actions = 0, reconnections = 0, notice = 0;
        for (int minute = 0; minute < minutesOfUse; ++minute)
        {
            for (int a = 0; a < actionsPerMinute; ++a, ++actions)
            {
                console.act (actions);
                for (int m = 0; m < meterNoticesPerAction; ++m)
                {
                    console.meters (notice++);
                    pumpFor (2ms);
                }
            }
            console.settle();
            if (! console.reconnect())
            {
                state.SkipWithError ("the console did not come back after a reconnection");
                break;
            }
            ++reconnections;
            console.settle();
            console.deck->clearReceived(); // the mixer's record of the minute is not the program's memory
            if (minute == 0)
                afterFirstMinute = Memory::now();
        }
        const auto atEnd = Memory::now();
        juce::Logger::setCurrentLogger (nullptr);
        state.counters["rss_after_first_minute"] = afterFirstMinute.rssKb;
        state.counters["rss_at_end"] = atEnd.rssKb;
        state.counters["rss_growth"] = atEnd.rssKb - afterFirstMinute.rssKb;
        state.counters["anon_after_first_minute"] = afterFirstMinute.anonKb;
        state.counters["anon_at_end"] = atEnd.anonKb;
        state.counters["anon_growth"] = atEnd.anonKb - afterFirstMinute.anonKb;
        state.counters["heap_after_first_minute"] = afterFirstMinute.heapKb;
        state.counters["heap_at_end"] = atEnd.heapKb;
        state.counters["heap_growth"] = atEnd.heapKb - afterFirstMinute.heapKb;
        state.counters["actions"] = actions;
        state.counters["reconnections"] = reconnections;
    }
}

BENCHMARK (anHourOfUse)->Iterations (1)->Unit (benchmark::kSecond);
} // namespace
