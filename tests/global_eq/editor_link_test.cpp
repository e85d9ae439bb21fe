// The EQ editor on a connected (emulated) mixer: exactly what a drag end, a wheel step and a fader
// move put on the wire, and nothing while a handle is dragged.
#include "editor_fixture.h"

#include "UsbTool/QZDeviceManager.h"
#include "deck/DeckEmulator.h"
#include "qz_virtual_midi.h"
#include "widgets/global_eq/eq_handles.h"

namespace
{
using namespace global_eq_test;
using Bytes = deck::Bytes;

Bytes u32 (uint32_t v) { return { uint8_t (v), uint8_t (v >> 8), uint8_t (v >> 16), uint8_t (v >> 24) }; }

// The write of one effect parameter of module 1.
Bytes eqWrite (uint32_t location, double value)
{
    auto bytes = u32 (1);
    for (auto part : { u32 (location), deck::floatBytes (static_cast<float> (value)) })
        bytes.insert (bytes.end(), part.begin(), part.end());
    return bytes;
}

class EditorOnMixer : public EditorTest
{
protected:
    void SetUp() override
    {
        qzvmUseVirtualPorts (1);
        deck = std::make_unique<deck::DeckEmulator>();
        manager().startScanTimer (std::chrono::milliseconds (50));
        ASSERT_TRUE (pumpUntil ([] { return manager().getCurrentDevice() != nullptr; }));
        start();
        preset->setDeviceCompress();
    }

    void TearDown() override
    {
        EditorTest::TearDown();
        deck = nullptr;
        EXPECT_TRUE (pumpUntil ([] { return manager().getCurrentDevice() == nullptr; }));
    }

    static QZDeviceManager& manager() { return QZDeviceManager::getInstance(); }

    // The effect-parameter writes the mixer received, once it has `count` messages.
    std::vector<Bytes> writes (size_t count)
    {
        EXPECT_TRUE (pumpUntil ([&] { return deck->receivedCount() >= count; })) << deck->receivedCount();
        testing_support::pumpFor (std::chrono::milliseconds (100)); // and no more
        std::vector<Bytes> got;
        for (const auto& m : deck->received())
        {
            EXPECT_EQ (m.tag, 18);
            EXPECT_EQ (m.command, 0x80010u);
            got.push_back (m.data);
        }
        return got;
    }

    std::unique_ptr<deck::DeckEmulator> deck;
};

TEST_F (EditorOnMixer, ADragSendsFrequencyThenGainAtItsEndOnly)
{
    deck->clearReceived();
    const auto startAt = handle (QZGlobalEQ::low).getTranslation();
    dragHandle (QZGlobalEQ::low, { 120, 30 }, 8);
    testing_support::pumpFor (std::chrono::milliseconds (300));
    EXPECT_EQ (deck->receivedCount(), 0u);

    releaseHandle();
    const auto band = global_eq::bandAtTranslation (startAt + global_eq::Translation (120, 30), 550, 292);
    EXPECT_EQ (writes (2), (std::vector<Bytes> { eqWrite (0, band.frequency), eqWrite (1, band.gain) }));
    EXPECT_NEAR (deck->state().effectParameter (1, 0).value_or (-1), band.frequency, 0.01);
    EXPECT_NEAR (deck->state().effectParameter (1, 1).value_or (-1), band.gain, 1e-4);
}

TEST_F (EditorOnMixer, AWheelStepSendsTheMidQAndTheFaderEachMove)
{
    deck->clearReceived();
    window->wheel (handle (QZGlobalEQ::high), handleCentre (QZGlobalEQ::high), 100); // not the mid band
    window->wheel (handle (QZGlobalEQ::mid), handleCentre (QZGlobalEQ::mid), 100);
    auto& fader = editor->getLevelFader();
    window->wheel (fader, fader.getLocalBounds().toFloat().getCentre(), 100);
    window->wheel (fader, fader.getLocalBounds().toFloat().getCentre(), -200);
    // the level slot starts at 0, shown -50: down is clamped at -50, up by two
    EXPECT_EQ (writes (3), (std::vector<Bytes> { eqWrite (3, 0.96), eqWrite (7, 0), eqWrite (7, 2) }));
}
} // namespace
