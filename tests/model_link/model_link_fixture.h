// The models on a connected (emulated) mixer: the fixture and byte helpers of this area.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZDeviceManager.h"
#include "deck/DeckEmulator.h"
#include "message_loop.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "qz_virtual_midi.h"

namespace model_link_test
{
using testing_support::pumpUntil;
using Bytes = deck::Bytes;

inline Bytes f32 (float value)
{
    return deck::floatBytes (value);
}

inline Bytes u32 (uint32_t value)
{
    return { uint8_t (value), uint8_t (value >> 8), uint8_t (value >> 16), uint8_t (value >> 24) };
}

inline Bytes concat (std::initializer_list<Bytes> parts)
{
    Bytes all;

    for (const auto& part : parts)
        all.insert (all.end(), part.begin(), part.end());

    return all;
}

// Both models started (preset first, as the home screen does), the device manager scanning
// virtual ports only, and one emulated mixer plugged in; each test starts on a connected device
// with compression switched off, as the connection handshake leaves it.
class ModelLink : public testing::Test
{
protected:
    void SetUp() override
    {
        qzvmUseVirtualPorts (1);
        preset.onInit();
        global.onInit();
        auto& bus = GlobalEventBus::getInstance().event;
        presetEvents = bus.on<QZPresetMessageEvent> ([this] (const auto& e) { presetSeen.push_back (e.address); });
        globalEvents = bus.on<QZGlobalMessageEvent> ([this] (const auto& e) { globalSeen.push_back (e.address); });

        deck = std::make_unique<deck::DeckEmulator>();
        manager().startScanTimer (std::chrono::milliseconds (50));
        ASSERT_TRUE (pumpUntil ([] { return manager().getCurrentDevice() != nullptr; }));
        preset.setDeviceCompress();
    }

    void TearDown() override
    {
        deck = nullptr;
        EXPECT_TRUE (pumpUntil ([] { return manager().getCurrentDevice() == nullptr; }));
    }

    static QZDeviceManager& manager() { return QZDeviceManager::getInstance(); }

    // Runs the loop until the mixer has received `count` messages; returns them.
    std::vector<deck::ReceivedMessage> received (size_t count)
    {
        EXPECT_TRUE (pumpUntil ([&] { return deck->receivedCount() >= count; })) << "received " << deck->receivedCount();
        return deck->received();
    }

    // The model's image written back as a preset block (the unused bytes 430, 431, 465 as 0).
    static deck::PresetImage imageOf (const PresetModelStruct& p)
    {
        deck::PresetImage image {};
        const auto bytes = [&] (size_t at, const std::vector<int64_t>& list) {
            for (size_t i = 0; i < list.size(); ++i)
                image[at + i] = static_cast<uint8_t> (list[i]);
        };
        const auto reals = [&] (size_t at, const std::vector<double>& list) {
            for (size_t i = 0; i < list.size(); ++i)
                std::memcpy (&image[at + 4 * i], f32 (static_cast<float> (list[i])).data(), 4);
        };
        bytes (0, p.inverseOn);
        bytes (2, p.hpfOn);
        bytes (4, p.hpfFreq);
        bytes (6, p.loopbackOn);
        image[8] = static_cast<uint8_t> (p.dspMode);
        image[9] = static_cast<uint8_t> (p.moduleFlags);
        bytes (10, p.moduleBytes);

        for (size_t i = 0; i < p.moduleFxId.size(); ++i)
            std::memcpy (&image[16 + 4 * i], u32 (static_cast<uint32_t> (p.moduleFxId[i])).data(), 4);

        reals (40, p.fxParams);
        bytes (424, p.muteOn);
        bytes (428, p.soloOn);
        reals (432, p.faderLevel);
        reals (448, p.pan);
        reals (456, p.sendLevel);
        image[464] = static_cast<uint8_t> (p.monoOn.value_or (0xEE));
        return image;
    }

    QZPresetModel preset;
    QZGlobalModel global;
    std::unique_ptr<deck::DeckEmulator> deck;
    runtime::EventBus::Subscription presetEvents, globalEvents;
    std::vector<uint32_t> presetSeen, globalSeen;
};

struct Expected
{
    uint8_t kind;
    uint32_t address;
    Bytes data;
};

inline void expectMessages (const std::vector<deck::ReceivedMessage>& got, const std::vector<Expected>& expected)
{
    ASSERT_EQ (got.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (got[i].tag, expected[i].kind) << "message " << i;
        EXPECT_EQ (got[i].command, expected[i].address) << "message " << i;
        EXPECT_EQ (got[i].data, expected[i].data) << "message " << i;
    }
}
} // namespace model_link_test
