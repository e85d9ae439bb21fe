// The console on a connected emulated mixer, with what the insert-effect tests share: the panel
// and the tab model, a preset block of the mixer's own (every effect module and both high-pass
// filters on, a model with a view selected in each module), the expected write lines, taps on
// controls and on a drop-down's entries. Message thread; needs the X display.
#pragma once

#include <cstring>
#include <functional>

#include "EventBus/global_event_bus.h"
#include "component_search.h"
#include "connected_console.h"
#include "deck/DeckState.h"
#include "pages/insert_effect/insert_effect.h"
#include "resource/buttonState.h"
#include "resource/messages.h"

namespace testing_support
{
// The data of a write as the log shows it: 32-bit little-endian integers and binary32 values.
inline std::string le32 (std::uint32_t v)
{
    char hex[9];
    std::snprintf (hex, sizeof hex, "%02x%02x%02x%02x", v & 0xff, (v >> 8) & 0xff, (v >> 16) & 0xff, (v >> 24) & 0xff);
    return hex;
}

inline std::string f32 (float v)
{
    std::uint32_t bits;
    std::memcpy (&bits, &v, 4);
    return le32 (bits);
}

// A selection (0x60010, the module as element) and an effect parameter (0x80010).
inline std::string selectionWrite (int module, int fxid)
{
    char head[16];
    std::snprintf (head, sizeof head, "0x%02x060010 ", module);
    return head + le32 (static_cast<std::uint32_t> (fxid));
}

inline std::string fxWrite (int module, int location, float value)
{
    return "0x00080010 " + le32 (static_cast<std::uint32_t> (module)) + le32 (static_cast<std::uint32_t> (location)) + f32 (value);
}

class InsertEffectConsole : public ConnectedConsole
{
protected:
    void SetUp() override
    {
        ConnectedConsole::SetUp();
        if (HasFatalFailure())
            return;
        blockEvents = GlobalEventBus::getInstance().event.on<QZPresetMessageEvent> ([this] (const QZPresetMessageEvent& e) {
            if (e.address == 0x10)
                ++blocks;
        });
        sendBlock ([] (deck::PresetImage& p) {
            p[9] = 0x0f;          // every effect module on
            p[2] = p[3] = 1;      // both high-pass filters on
            setFxid (p, 0, 0);    // Comp 1
            setFxid (p, 2, 1);    // OVERDRIVE
            setFxid (p, 3, 2);    // EQ 3
        });
        show (true, 0);
    }

    void TearDown() override
    {
        translations().setLocale (runtime::Locale { "en", "US" });
        isMicPage = true;
        if (auto* n = notifier())
            n->updateData (0);
        blockEvents.reset();
        ConnectedConsole::TearDown();
    }

    InsertEffect& panel() { return console().insertEffect; }
    MyNotifier* notifier() { return runtime::findModel<MyNotifier> (panel()); }

    static void setFxid (deck::PresetImage& p, int module, std::int32_t fxid)
    {
        std::memcpy (&p[16 + 4 * static_cast<size_t> (module)], &fxid, 4);
    }

    static void setParam (deck::PresetImage& p, int module, int location, float value)
    {
        std::memcpy (&p[40 + 4 * static_cast<size_t> (module * 16 + location)], &value, 4);
    }

    // The mixer changes its preset and sends the whole block; waits until the console has it.
    void sendBlock (const std::function<void (deck::PresetImage&)>& change)
    {
        auto image = deck->state().preset;
        change (image);
        deck->setPreset (image);
        const auto before = blocks;
        ASSERT_TRUE (deck->sendNotice (deck::kPresetBlock));
        ASSERT_TRUE (pumpUntil ([&] { return blocks > before; }));
        pumpFor (std::chrono::milliseconds (20));
    }

    // Any message from the mixer (a meters notice): the console follows the models and keys.
    void anyMessage()
    {
        ASSERT_TRUE (deck->sendMeters ({ -90.f, -90.f, -90.f, -90.f, -90.f, -90.f, -90.f, -90.f, -90.f, -90.f }));
        pumpFor (std::chrono::milliseconds (60));
    }

    // Sets the page and the tab as the strips' module switches do.
    void show (bool micPage, int tab)
    {
        isMicPage = micPage;
        notifier()->updateData (tab);
        ASSERT_TRUE (pumpUntil ([&] { return panel().shownTab() == tab; }));
        pumpFor (std::chrono::milliseconds (20));
    }

    void tap (juce::Component& c) { window->click (c, c.getLocalBounds().toFloat().getCentre()); }

    // Opens the drop-down and taps its entry n; false when the list did not open.
    bool choose (DropMenuWidget& menu, int n)
    {
        tap (menu);
        if (! pumpUntil ([&] { return menu.getPopup() != nullptr; }, std::chrono::milliseconds (1000)))
            return false;
        const auto entries = findAll<CustomPopupMenuItem> (*menu.getPopup());
        if (n >= (int) entries.size())
            return false;
        // the list scrolls when its entries do not fit: bring the entry into view first
        auto& entry = *entries[static_cast<size_t> (n)];
        if (auto* viewport = entry.findParentComponentOfClass<juce::Viewport>())
        {
            viewport->setViewPosition (0, entry.getY());
            if (! viewport->getViewArea().contains (entry.getBounds()))
                return false;
        }
        tap (entry);
        return pumpUntil ([&] { return menu.getPopup() == nullptr; });
    }

    runtime::EventBus::Subscription blockEvents;
    int blocks = 0;
};
} // namespace testing_support
