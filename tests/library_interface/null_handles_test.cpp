// Every export given no device, or a handle that is not one of the library's devices.
#include <gtest/gtest.h>

#include <juce_events/juce_events.h>

#include "QZUSBTools.h"
#include "scripted_device.h"

namespace
{
void onProgress (void*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

// executeCallback takes a bare function pointer, so the arguments are kept here for the test.
std::vector<int> executedWith;
std::int64_t recordArguments (std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e)
{
    executedWith = { a, b, c, d, e };
    // Needs more than 32 bits: a result cut to an int would come back as 0x34567890.
    return 0x1234567890LL;
}
} // namespace

TEST (NullHandles, EveryDeviceExportGivesItsFailureResult)
{
    // The address of a real variable that isn't a device: a check for null alone would let it
    // through, and a write through it would show in the last expectation.
    int notADevice = 0;
    for (void* handle : { static_cast<void*> (nullptr), static_cast<void*> (&notADevice) })
    {
        SCOPED_TRACE (handle == nullptr ? "null" : "unknown");
        const std::uint8_t data[] { 1, 2, 3 };
        // These three return nothing; the test asks only that they come back and leave the
        // variable as it was.
        registerSendPort (handle, 5);
        disConnectDevice (handle);
        timerCallback (handle, 0);
        EXPECT_FALSE (checkDeviceConnecting (handle));
        EXPECT_EQ (sendMidiMessage (handle, 0x10013, data, 3, 17), -1);
        // The probe travels as a direct frame rather than in chunks, so it is checked separately.
        EXPECT_EQ (sendMidiMessage (handle, 0x12000000, nullptr, 0, 17), -1);
        EXPECT_EQ (sendMidiDragMessage (handle, 0x10013, data, 3, 18, 1, 0), -1);
        EXPECT_EQ (deviceProcessCallback (handle, reinterpret_cast<void*> (&onProgress)), -1);
        EXPECT_FALSE (setDeviceCompress (handle, 1));
        // The handle is judged before the path, so neither file has to exist.
        EXPECT_EQ (deviceStartUpdate (handle, "/tmp/firmware.bin"), -1);
        EXPECT_EQ (deviceStartBoot (handle, "/tmp/boot.ini"), -1);
    }
    EXPECT_EQ (notADevice, 0);
}

TEST (NullHandles, BadPointersAndLengthsChangeNothing)
{
    // Must stand before the mixer, so that the virtual ports are in use when it is created.
    library_testing::VirtualPortsInUse virtualPorts;
    library_testing::ScriptedDevice mixer;
    auto* device = connectDevice (0, 0, "97", reinterpret_cast<void*> (&onProgress), nullptr, nullptr);
    ASSERT_NE (device, nullptr);
    const std::uint8_t data[] { 1, 2, 3 };

    // Null data is refused only together with a length; with length 0 it is a valid request, as
    // the call further down shows.
    EXPECT_EQ (sendMidiMessage (device, 0x10013, nullptr, 3, 17), -1);
    EXPECT_EQ (sendMidiMessage (device, 0x10013, data, -1, 17), -1);
    EXPECT_EQ (sendMidiMessage (device, 0x12000000, nullptr, 1, 17), -1);
    EXPECT_EQ (sendMidiDragMessage (device, 0x10013, nullptr, 3, 18, 1, 0), -1);
    EXPECT_EQ (sendMidiDragMessage (device, 0x10013, data, -1, 18, 1, 0), -1);
    EXPECT_EQ (sendMidiDragMessage (device, 0x10013, data, 3, 18, 0, 0), -1);    // no drag
    // The last argument counts the parameter bytes within the data, so for three bytes it must lie
    // between 0 and 3.
    EXPECT_EQ (sendMidiDragMessage (device, 0x10013, data, 3, 18, 1, -1), -1);
    EXPECT_EQ (sendMidiDragMessage (device, 0x10013, data, 3, 18, 1, 4), -1);    // more parameter bytes than data
    EXPECT_EQ (deviceProcessCallback (device, nullptr), -1);
    EXPECT_EQ (sendMidiMessage (device, 0x10013, nullptr, 0, 17), 0);   // the first identifier is still free
    EXPECT_EQ (deviceProcessCallback (device, reinterpret_cast<void*> (&onProgress)), 0);
    EXPECT_TRUE (mixer.received().empty());
    disConnectDevice (device);
}

// Tries the index just outside each end. The count may be 0 on a machine without a sample rate to
// offer, and then index 0 is already out of range. Reading fails with 0, setting with -1.
TEST (NullHandles, SampleRatesWithoutAnIndexInRange)
{
    EXPECT_EQ (getSampleRateWithIndex (-1), 0);
    EXPECT_EQ (setSampleRateWithIndex (-1), -1);
    const auto count = getSampleRatesCount();
    EXPECT_GE (count, 0);
    EXPECT_EQ (getSampleRateWithIndex (count), 0);
    EXPECT_EQ (setSampleRateWithIndex (count), -1);
}

TEST (ExecuteCallback, ReturnsWhatTheFunctionReturnsForItsFixedArguments)
{
    EXPECT_EQ (executeCallback (&recordArguments), 0x1234567890LL);
    // The library chooses these five values itself; the caller can't pass any.
    EXPECT_EQ (executedWith, (std::vector<int> { 0, 1, 0, 1, 1 }));
    EXPECT_EQ (executeCallback (nullptr), -1);
}

// The queued functions hold `order` by reference, so they have to run before the test ends.
TEST (TimerCallback, TimerNineDispatchesPendingMessagesWithoutADevice)
{
    std::vector<std::string> order;
    juce::MessageManager::callAsync ([&]
    {
        order.push_back ("first begins");
        juce::MessageManager::callAsync ([&] { order.push_back ("second"); });
        // If this call did dispatch, "second" would stand before "first ends".
        timerCallback (nullptr, 9);   // no dispatch from inside a dispatched message
        order.push_back ("first ends");
    });

    // Any dispatch here would already fill `order`; timer 0 must leave the queue alone.
    timerCallback (nullptr, 0);
    EXPECT_TRUE (order.empty());
    // Stops as soon as all three entries are there; the limit of 100 lets a missing one fail the
    // test instead of hanging it.
    for (int i = 0; i < 100 && order.size() < 3; ++i)
        timerCallback (nullptr, 9);
    EXPECT_EQ (order, (std::vector<std::string> { "first begins", "first ends", "second" }));
}
