// The virtual side of the port interface: listing, opening, delivery in order on the virtual
// input thread with the port's identifier, stopping, and unplugging.
#include <gtest/gtest.h>

#include <thread>

#include "message_loop.h"
#include "midi_ports.h"
#include "scripted_device.h"

using library_testing::Bytes;
using library_testing::hex;
using library_testing::ScriptedDevice;

namespace
{
// Collects what an opened virtual input delivers, from the virtual input thread.
struct Delivered
{
    // The thread id is kept so that a test can compare the delivering thread with its own.
    struct Entry
    {
        juce::String source;
        Bytes bytes;
        std::thread::id thread;
    };

    // The returned function captures this, so the Delivered has to outlive the input it is handed
    // to. The tests declare it before the input, which is therefore destroyed first.
    qz::IncomingFn collector()
    {
        return [this] (const juce::String& source, const juce::MidiMessage& message)
        {
            const std::lock_guard lock (mutex);
            // The raw bytes are copied into the entry, so it stays readable after the callback has
            // returned and its message is gone.
            entries.push_back ({ source, Bytes (message.getRawData(), message.getRawData() + message.getRawDataSize()),
                                 std::this_thread::get_id() });
        };
    }

    std::vector<Entry> snapshot() const
    {
        // Copying under the lock lets the test read the result freely while the input thread may
        // still be appending.
        const std::lock_guard lock (mutex);
        return entries;
    }

    // Takes the lock inside snapshot(), so it must not be called with the mutex already held:
    // std::mutex is not recursive.
    std::size_t count() const { return snapshot().size(); }

    mutable std::mutex mutex;
    std::vector<Entry> entries;
};

// Waits up to 5 seconds for the condition while running the message loop. Callers assert the
// result, so a message that fails to arrive fails the test instead of hanging it.
bool waitFor (const std::function<bool()>& condition)
{
    return testing_support::pumpUntil (condition, std::chrono::milliseconds (5000));
}

class VirtualPorts : public ::testing::Test
{
protected:
    // As a fixture member this is built before the test body and destroyed after it, so the
    // virtual mode covers the whole life of each device and input the body declares.
    library_testing::VirtualPortsInUse virtualPorts;
};
} // namespace

TEST_F (VirtualPorts, ListsOnlyVirtualPortsInTheOrderAdded)
{
    ScriptedDevice first ("Miravel Deck II");
    ScriptedDevice second ("Another Box");
    const auto inputs = qz::listMidiInputs();
    const auto outputs = qz::listMidiOutputs();
    ASSERT_EQ (inputs.size(), 2u);
    ASSERT_EQ (outputs.size(), 2u);
    EXPECT_EQ (inputs[0].name, "Miravel Deck II");
    EXPECT_EQ (inputs[0].identifier, juce::String (first.inputId()));
    EXPECT_EQ (outputs[1].name, "Another Box");
    EXPECT_EQ (outputs[1].identifier, juce::String (second.outputId()));

    // With the first device gone the second moves up to index 0 in both lists.
    first.unplug();
    EXPECT_EQ (qz::listMidiInputs().size(), 1u);
    EXPECT_EQ (qz::listMidiOutputs()[0].identifier, juce::String (second.outputId()));
}

TEST_F (VirtualPorts, DeliversInOrderOnItsOwnThreadWithThePortIdentifier)
{
    ScriptedDevice mixer;
    Delivered delivered;
    auto input = qz::virtual_side::openInput (mixer.inputId(), delivered.collector());
    ASSERT_NE (input, nullptr);
    input->start();

    constexpr int count = 200;
    // The counter is split into two 7-bit halves because data bytes inside a SysEx message must
    // stay below 0x80. For i = 199 they are 0x47 and 1, put together again below as 71 + 128.
    for (int i = 0; i < count; ++i)
        ASSERT_EQ (mixer.send ({ 0xF0, 0x21, static_cast<std::uint8_t> (i & 0x7F), static_cast<std::uint8_t> (i >> 7), 0xF7 }), 0);

    // Delivery happens on another thread, so the test has to wait. The assertion also guards the
    // indexing below, which needs 200 entries.
    ASSERT_TRUE (waitFor ([&] { return delivered.count() == count; }));
    const auto entries = delivered.snapshot();
    for (int i = 0; i < count; ++i)
    {
        EXPECT_EQ (entries[static_cast<std::size_t> (i)].bytes[2] | (entries[static_cast<std::size_t> (i)].bytes[3] << 7), i);
        EXPECT_EQ (entries[static_cast<std::size_t> (i)].source, juce::String (mixer.inputId()));
        EXPECT_NE (entries[static_cast<std::size_t> (i)].thread, std::this_thread::get_id());
    }
}

TEST_F (VirtualPorts, NothingArrivesBeforeStartOrAfterStop)
{
    ScriptedDevice mixer;
    Delivered delivered;
    auto input = qz::virtual_side::openInput (mixer.inputId(), delivered.collector());
    ASSERT_NE (input, nullptr);

    mixer.send (hex ("F0 01 F7"));           // not started: lost, as on a real port
    input->start();
    mixer.send (hex ("F0 02 F7"));
    // Had the message sent before start() been kept, it would come first and the byte comparison
    // below would fail.
    ASSERT_TRUE (waitFor ([&] { return delivered.count() == 1; }));
    EXPECT_EQ (delivered.snapshot()[0].bytes, hex ("F0 02 F7"));

    input->stop();
    mixer.send (hex ("F0 03 F7"));
    // There is no event to wait for when nothing should arrive, so a fixed 50 ms gives a late
    // delivery the chance to show up.
    testing_support::pumpFor (std::chrono::milliseconds (50));
    EXPECT_EQ (delivered.count(), 1u);
}

TEST_F (VirtualPorts, AnInputOpensForOneListenerAtATime)
{
    ScriptedDevice mixer;
    Delivered delivered;
    auto input = qz::virtual_side::openInput (mixer.inputId(), delivered.collector());
    ASSERT_NE (input, nullptr);
    EXPECT_EQ (qz::virtual_side::openInput (mixer.inputId(), delivered.collector()), nullptr);

    // Destroying the first input releases the port, and the same call that just gave null now
    // succeeds.
    input.reset();
    EXPECT_NE (qz::virtual_side::openInput (mixer.inputId(), delivered.collector()), nullptr);
}

TEST_F (VirtualPorts, OpenFailuresAndUnknownPortsGiveNothing)
{
    ScriptedDevice mixer;
    Delivered delivered;
    EXPECT_EQ (qz::virtual_side::openInput ("virtual-in-999", delivered.collector()), nullptr);
    EXPECT_EQ (qz::virtual_side::openOutput ("virtual-out-999"), nullptr);
    // The device exists, but an input's identifier does not open an output.
    EXPECT_EQ (qz::virtual_side::openOutput (mixer.inputId()), nullptr);

    // The two flags act on the directions separately: 1, 0 makes the input fail and leaves the
    // output working. The later call with 0, 1 swaps them, which also shows that the input's
    // failure can be lifted.
    qzvmSetOpenFailure (mixer.getId(), 1, 0);
    EXPECT_EQ (qz::virtual_side::openInput (mixer.inputId(), delivered.collector()), nullptr);
    EXPECT_NE (qz::virtual_side::openOutput (mixer.outputId()), nullptr);

    qzvmSetOpenFailure (mixer.getId(), 0, 1);
    EXPECT_NE (qz::virtual_side::openInput (mixer.inputId(), delivered.collector()), nullptr);
    EXPECT_EQ (qz::virtual_side::openOutput (mixer.outputId()), nullptr);
}

TEST_F (VirtualPorts, WritesReachTheDeviceOnTheWritingThreadUntilUnplugged)
{
    ScriptedDevice mixer;
    auto output = qz::virtual_side::openOutput (mixer.outputId());
    ASSERT_NE (output, nullptr);

    // JUCE adds the F0 and F7 itself, so the two data bytes passed here reach the device as four.
    const auto message = juce::MidiMessage::createSysExMessage (hex ("21 25").data(), 2);
    output->sendNow (message);
    // No wait is needed: the device records on the writing thread, so the message is there once
    // sendNow returns.
    EXPECT_EQ (mixer.received(), std::vector<Bytes> { hex ("F0 21 25 F7") });

    mixer.unplug();
    // The output is still held open here. Writing to it after the unplug is harmless and leaves
    // the device's count at 1.
    output->sendNow (message);
    EXPECT_EQ (mixer.receivedCount(), 1u);
    EXPECT_EQ (qz::virtual_side::openOutput (mixer.outputId()), nullptr);
}

TEST_F (VirtualPorts, UnpluggingDropsWhatWasNotYetDelivered)
{
    ScriptedDevice mixer;
    Delivered delivered;
    auto input = qz::virtual_side::openInput (mixer.inputId(), delivered.collector());
    input->start();
    const auto id = mixer.getId();
    mixer.unplug();

    // A removed device's id is refused with -1, and the started input gets nothing during the
    // pumping that follows.
    EXPECT_EQ (qzvmSendToHost (id, hex ("F0 F7").data(), 2), -1);
    testing_support::pumpFor (std::chrono::milliseconds (20));
    EXPECT_EQ (delivered.count(), 0u);
}

TEST_F (VirtualPorts, SendingChecksItsArguments)
{
    ScriptedDevice mixer;
    const auto bytes = hex ("F0 F7");
    // Each of these calls spoils one argument and keeps the others valid: the pointer, a zero
    // length, a negative length, then an id well past this test's one device.
    EXPECT_EQ (qzvmSendToHost (mixer.getId(), nullptr, 2), -1);
    EXPECT_EQ (qzvmSendToHost (mixer.getId(), bytes.data(), 0), -1);
    EXPECT_EQ (qzvmSendToHost (mixer.getId(), bytes.data(), -1), -1);
    EXPECT_EQ (qzvmSendToHost (mixer.getId() + 100, bytes.data(), 2), -1);
    EXPECT_EQ (qzvmAddDevice (nullptr, nullptr, nullptr), -1);
}
