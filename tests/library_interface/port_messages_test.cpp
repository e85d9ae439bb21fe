// What the library posts to the host's port: the state message on unplug, and when nothing is posted.
#include <gtest/gtest.h>

#include "QZUSBTools.h"
#include "recording_host.h"
#include "scripted_device.h"

using library_testing::RecordingHost;
using library_testing::ScriptedDevice;

namespace
{
// These do nothing, because the tests look at what was posted and at the callback's address in it.
void onReceive (void*, std::uint32_t, const std::uint8_t*, std::uint32_t, std::int32_t) {}
void onState (void*, std::int32_t) {}

// Widens the pointer in the same way as the posted message does, so the two can be compared as
// integers.
std::int64_t address (void (*fn) (void*, std::int32_t))
{
    return static_cast<std::int64_t> (reinterpret_cast<std::intptr_t> (fn));
}

// Has no disconnect of its own: each test unplugs the mixer and lets checkDeviceConnecting notice,
// after which the library has forgotten the device.
class PortMessages : public ::testing::Test
{
protected:
    // The recorded messages are static and would otherwise carry over from the test before.
    PortMessages() { RecordingHost::clear(); }

    void* connect (void* stateCallback = reinterpret_cast<void*> (&onState))
    {
        return connectDevice (0, 0, "97", reinterpret_cast<void*> (&onReceive), stateCallback, nullptr);
    }

    // Comes before the mixer, so the virtual ports are in use when that is created.
    library_testing::VirtualPortsInUse virtualPorts;
    QZNativeApi api = RecordingHost::api();
    ScriptedDevice mixer;
};
} // namespace

TEST_F (PortMessages, UnplugPostsOneStateMessageAndForgetsTheDevice)
{
    ASSERT_EQ (InitUiApiDL (&api), 0);
    auto* device = connect();
    ASSERT_NE (device, nullptr);
    registerSendPort (device, 41);

    EXPECT_TRUE (checkDeviceConnecting (device));
    EXPECT_TRUE (RecordingHost::posted().empty());

    mixer.unplug();
    EXPECT_FALSE (checkDeviceConnecting (device));
    // Asked a second time because the loss must be posted once, not at every check.
    EXPECT_FALSE (checkDeviceConnecting (device));

    const auto posted = RecordingHost::posted();
    ASSERT_EQ (posted.size(), 1u);
    EXPECT_EQ (posted[0].port, 41);
    EXPECT_EQ (posted[0].types, (std::vector<QZNativeType> { QZNativeInt32, QZNativeInt64, QZNativeInt64, QZNativeInt32 }));
    // The kind 0 for a state message, the callback, the device and the state -1. Both addresses
    // travel as 64-bit integers, the other two as 32-bit ones.
    EXPECT_EQ (posted[0].values, (std::vector<std::int64_t> {
                                     0, address (&onState), static_cast<std::int64_t> (reinterpret_cast<std::intptr_t> (device)), -1 }));
    // The old handle now gives the same result as one the library never knew.
    EXPECT_EQ (sendMidiMessage (device, 0x10013, nullptr, 0, 17), -1);
}

// Everything else is in place, so only the missing callback can explain the silence. The loss
// still shows in the result of the check.
TEST_F (PortMessages, NothingIsPostedWithoutAStateCallback)
{
    ASSERT_EQ (InitUiApiDL (&api), 0);
    auto* device = connect (nullptr);
    ASSERT_NE (device, nullptr);
    registerSendPort (device, 41);
    mixer.unplug();
    EXPECT_FALSE (checkDeviceConnecting (device));
    EXPECT_TRUE (RecordingHost::posted().empty());
}

// registerSendPort is left out on purpose; the state callback is there.
TEST_F (PortMessages, NothingIsPostedBeforeAPortIsRegistered)
{
    ASSERT_EQ (InitUiApiDL (&api), 0);
    auto* device = connect();
    ASSERT_NE (device, nullptr);
    mixer.unplug();
    EXPECT_FALSE (checkDeviceConnecting (device));
    EXPECT_TRUE (RecordingHost::posted().empty());
}

TEST_F (PortMessages, NothingIsPostedAfterAnInterfaceOfAnotherMajorVersion)
{
    // A valid interface comes first, so the test shows that the refused calls after it also end
    // the use of the earlier one.
    ASSERT_EQ (InitUiApiDL (&api), 0);
    auto wrong = RecordingHost::api (3);
    EXPECT_EQ (InitUiApiDL (&wrong), -1);
    EXPECT_EQ (InitUiApiDL (nullptr), -1);

    auto* device = connect();
    ASSERT_NE (device, nullptr);
    // Port and state callback are both set, which leaves the refused interface as the only reason
    // for posting nothing.
    registerSendPort (device, 41);
    mixer.unplug();
    EXPECT_FALSE (checkDeviceConnecting (device));
    EXPECT_TRUE (RecordingHost::posted().empty());
}
