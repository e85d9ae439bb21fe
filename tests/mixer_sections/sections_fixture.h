// The connected console with the helpers of the section tests: the mixer's own changes to its
// preset and global block (each followed by its notice), taps on controls, and the sections.
#pragma once

#include "connected_console.h"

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
// Global block bytes of the switches 0x20011 .. 0x70011.
constexpr size_t efxByte = 2, reverbByte = 3, monitorByte = 4, onairByte = 5, muteSwitchByte = 6;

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

    // The mixer changes global block byte `byte` at its own controls and sends that switch's notice.
    void mixerSwitch (size_t byte, std::uint8_t value)
    {
        auto block = deck->state().global;
        block[byte] = value;
        deck->setGlobal (block);
        const auto address = static_cast<std::uint32_t> (0x10011 + 0x10000 * byte);
        globalNotices = 0;
        lastGlobal = 0;
        ASSERT_TRUE (deck->sendNotice (address));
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

    int presetBlocks = 0, globalNotices = 0;
    std::uint32_t lastGlobal = 0;

private:
    runtime::EventBus::Subscription blocks = GlobalEventBus::getInstance().event.on<QZPresetMessageEvent> (
        [this] (const QZPresetMessageEvent& e) { presetBlocks += e.address == 0x10 ? 1 : 0; });
    runtime::EventBus::Subscription globals = GlobalEventBus::getInstance().event.on<QZGlobalMessageEvent> (
        [this] (const QZGlobalMessageEvent& e) {
            ++globalNotices;
            lastGlobal = e.address;
        });
};
} // namespace sections_testing
