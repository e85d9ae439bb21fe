// The connected console with the helpers of the section tests: the mixer's own changes to its
// preset and global block (each followed by its notice), taps on controls, and the sections.
#pragma once

#include "connected_console.h"

#include "UsbTool/QZMIDIMessage.h"
#include "deck/DeckState.h"
#include "resource/buttonState.h"
#include "resource/messages.h"

#include <cstring>
#include <functional>

namespace sections_testing
{
using testing_support::pumpFor;
using testing_support::pumpUntil;
using Writes = std::vector<std::string>;

// Byte offsets in the preset block.
constexpr size_t loopbackByte = 6, dspModeByte = 8, reverbModelByte = 16 + 4 * 4, muteByte = 424;
constexpr size_t fxParamByte (size_t module, size_t location) { return 40 + 4 * (16 * module + location); }

class SectionsTest : public testing_support::ConnectedConsole
{
protected:
    // The mixer changes its preset and sends the whole block; waits until the console has it.
    void mixerPreset (const std::function<void (deck::PresetImage&)>& change)
    {
        auto image = deck->state().preset;
        change (image);
        deck->setPreset (image);
        presetBlocks = 0;
        ASSERT_TRUE (deck->sendNotice (0x10));
        ASSERT_TRUE (pumpUntil ([this] { return presetBlocks > 0; }));
        settle();
    }

    // A change at the mixer's own controls (as the control pipe's "hw ADDRESS HEX"), then its
    // notice; waits until the console has it.
    void hw (std::uint32_t address, deck::Bytes data)
    {
        lastGlobal = 0;
        ASSERT_TRUE (deck->hardwareChange (address, data));
        ASSERT_TRUE (pumpUntil ([&] { return lastGlobal == address; }));
        settle();
    }

    static void putFloat (deck::PresetImage& image, size_t at, float value) { std::memcpy (image.data() + at, &value, 4); }
    static void putInt (deck::PresetImage& image, size_t at, std::int32_t value) { std::memcpy (image.data() + at, &value, 4); }

    void tap (juce::Component& c) { window->click (c, c.getLocalBounds().toFloat().getCentre()); }

    PlayBackChannel& playback() { return console().playBackChannel; }
    Reverb& reverb() { return console().reverb; }
    BusController& master() { return console().busController; }
    StatusBar& statusBar() { return console().statusBar; }

    // The mixer's meters notice; waits until the console's models have it.
    void meters (const std::array<float, 10>& levels)
    {
        lastGlobal = 0;
        ASSERT_TRUE (deck->sendMeters (levels));
        ASSERT_TRUE (pumpUntil ([this] { return lastGlobal == 0xb0011; }));
    }

    int presetBlocks = 0;
    std::uint32_t lastGlobal = 0;

private:
    runtime::EventBus::Subscription blocks = GlobalEventBus::getInstance().event.on<QZPresetMessageEvent> (
        [this] (const QZPresetMessageEvent& e) { presetBlocks += e.address == 0x10 ? 1 : 0; });
    runtime::EventBus::Subscription globals = GlobalEventBus::getInstance().event.on<QZGlobalMessageEvent> (
        [this] (const QZGlobalMessageEvent& e) { lastGlobal = e.address; });
};
} // namespace sections_testing
