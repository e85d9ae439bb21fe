// Without the device library in the process every call does nothing and fails; once the library
// is there, the same binding finds its exports, hands it the native-port interface and connects.
#include <dlfcn.h>

#include <atomic>
#include <mutex>

#include <gtest/gtest.h>

#include "EventBus/global_event_bus.h"
#include "UsbTool/QZDeviceManager.h"
#include "UsbTool/device_manager.h"
#include "UsbTool/lib_tools.h"
#include "message_loop.h"
#include "qz_virtual_midi.h"

using testing_support::pumpUntil;

namespace
{
// What the library wrote to the virtual mixer (virtual ports' writing thread).
struct HostWrites
{
    static void record (void* context, const uint8_t*, int32_t length)
    {
        auto* self = static_cast<HostWrites*> (context);
        if (length > 0)
            ++self->messages;
    }
    std::atomic<int> messages { 0 };
};

template <typename Fn>
Fn exportOf (void* library, const char* name)
{
    return reinterpret_cast<Fn> (dlsym (library, name));
}
} // namespace

TEST (MissingLibrary, CallsFailQuietlyUntilTheExportsAppearAndThenWork)
{
    ASSERT_EQ (dlsym (RTLD_DEFAULT, "connectDevice"), nullptr) << "the library must not be linked here";

    QZLibTools tools;
    EXPECT_FALSE (tools.initUiApiDL (nullptr).has_value());
    EXPECT_EQ (tools.connectDevice (0, 0, "97", nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ (tools.sendMidiMessage (nullptr, 0x11, nullptr, 0, 17), -1);
    EXPECT_EQ (tools.sendMidiDragMessage (nullptr, 0xb0010, nullptr, 0, 18, 1, 0), -1);
    EXPECT_FALSE (tools.checkDeviceConnecting (nullptr));
    EXPECT_EQ (tools.deviceStartUpdate (nullptr, "x.bin"), -1);
    EXPECT_FALSE (tools.setDeviceCompress (nullptr));
    EXPECT_EQ (tools.setMidiProcess (nullptr, nullptr), -1);
    tools.registerSendPort (nullptr, 1);

    bool scanned = false;
    DeviceManager::getInstance().scanInDevice ([&] (const int32_t*, int32_t) { scanned = true; });
    EXPECT_FALSE (scanned);

    // The device manager keeps scanning without a library and never connects.
    std::vector<ConnectionStatus> states;
    auto subscription = GlobalEventBus::getInstance().event.on<QZDeviceStateChangeEvent> (
        [&] (const QZDeviceStateChangeEvent& e) { states.push_back (e.status); });
    std::vector<QZMessageNoticeEvent> notices;
    auto noticeSubscription = GlobalEventBus::getInstance().event.on<QZMessageNoticeEvent> (
        [&] (const QZMessageNoticeEvent& e) { notices.push_back (e); });
    auto& manager = QZDeviceManager::getInstance();
    manager.startScanTimer (std::chrono::milliseconds (50));
    testing_support::pumpFor (std::chrono::milliseconds (200));
    EXPECT_EQ (manager.getCurrentDevice(), nullptr);
    EXPECT_TRUE (states.empty());

    // The library arrives (as the program's link would have brought it), with a mixer on a
    // virtual port.
    void* library = dlopen (QZUSBTOOLS_FILE, RTLD_NOW | RTLD_GLOBAL);
    ASSERT_NE (library, nullptr) << dlerror();
    exportOf<decltype (&qzvmUseVirtualPorts)> (library, "qzvmUseVirtualPorts") (1);
    HostWrites writes;
    const auto id = exportOf<decltype (&qzvmAddDevice)> (library, "qzvmAddDevice") ("Miravel Deck II", &HostWrites::record, &writes);
    ASSERT_GT (id, 0);

    ASSERT_TRUE (pumpUntil ([&] { return manager.getCurrentDevice() != nullptr && ! states.empty(); }));
    EXPECT_EQ (states, std::vector { ConnectionStatus::connecting });
    const auto device = manager.getCurrentDevice();
    const auto request = device->requestMessage (0x10013);
    EXPECT_EQ (request.id, 0);
    ASSERT_TRUE (pumpUntil ([&] { return writes.messages > 0; }));

    // The library reports back: the interface was handed over late, at the first use that found
    // InitUiApiDL. A direct frame 0x12000000 with the data nibbles 0 2, 0 C.
    const uint8_t frame[] { 0xf0, 0x21, 0x25, 0x7e, 0x49, 0x55, 0x53, 0x48, 0x11, 0x12, 0x00, 0x00, 0x00, 0x02, 0x0c, 0xf7 };
    ASSERT_EQ (exportOf<decltype (&qzvmSendToHost)> (library, "qzvmSendToHost") (id, frame, sizeof (frame)), 0);
    ASSERT_TRUE (pumpUntil ([&] { return ! notices.empty(); }));
    EXPECT_EQ (notices[0].address, 0x12000000u);
    EXPECT_EQ (notices[0].data, (std::vector<uint8_t> { 0x02, 0x0c }));

    exportOf<decltype (&qzvmRemoveDevice)> (library, "qzvmRemoveDevice") (id);
    EXPECT_TRUE (pumpUntil ([&] { return manager.getCurrentDevice() == nullptr; }));
}
