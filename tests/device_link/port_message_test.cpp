// What the device manager makes of the lists that arrive on a device's message port.
#include "device_link_fixture.h"

#include <variant>

#include "UsbTool/device_manager.h"
#include "message_loop.h"

using namespace device_link_test;

namespace
{
// One element of a list as the library posts it: an integer of 32 or 64 bits, or a nested list.
struct Int32 { int32_t value; };
struct Int64 { int64_t value; };
// Carries no data: postList turns it into a list of zero elements.
struct Nested {};
using Element = std::variant<Int32, Int64, Nested>;

// Builds the native object list and posts it to a port, as the library does.
bool postList (int64_t port, const std::vector<Element>& elements)
{
    // The vector gets its full size at once because pointers to its elements are collected below;
    // growing it in the loop would move them and leave those pointers dangling.
    std::vector<QZNativeObject> objects (elements.size());
    std::vector<QZNativeObject*> pointers;
    QZNativeObject empty { QZNativeArray, {} };
    empty.value.as_array = { 0, nullptr };
    for (size_t i = 0; i < elements.size(); ++i)
    {
        if (const auto* narrow = std::get_if<Int32> (&elements[i]))
        {
            objects[i].type = QZNativeInt32;
            objects[i].value.as_int32 = narrow->value;
        }
        else if (const auto* wide = std::get_if<Int64> (&elements[i]))
        {
            objects[i].type = QZNativeInt64;
            objects[i].value.as_int64 = wide->value;
        }
        else
        {
            objects[i] = empty;
        }
        pointers.push_back (&objects[i]);
    }
    QZNativeObject list { QZNativeArray, {} };
    // The list points into the local vectors, which end with this function, so it is posted before
    // they go out of scope.
    list.value.as_array = { static_cast<int64_t> (pointers.size()), pointers.data() };
    return runtime::nativePost (port, &list);
}

// Turns a function pointer into the integer that the port's lists use for callbacks. Going through
// intptr_t keeps the whole pointer.
template <typename Fn>
Int64 addressOf (Fn* function)
{
    return { static_cast<int64_t> (reinterpret_cast<intptr_t> (function)) };
}

// The bytes include a zero in the middle and values above 0x7f, so treating them as text or as
// signed numbers would show. Rows with a length below 7 expect just the first bytes: length 2
// gives ab cd.
const uint8_t payload[] { 0xab, 0xcd, 0x00, 0x7f, 0xff, 0x01, 0x02 };
// The payload is a namespace-scope array, so its address stays valid until the message loop gets
// round to the list.
const Int64 payloadAddress { static_cast<int64_t> (reinterpret_cast<intptr_t> (payload)) };
// Each callback belongs to one kind of list: this one to kind 1, the state callback to kind 0 and
// the progress callback to kind 2. The rows that mix them expect nothing to happen.
const Int64 receive = addressOf (&DeviceManager::onDataReceived3);
const Int64 state = addressOf (&DeviceManager::onDataReceived4);
const Int64 progress = addressOf (&DeviceManager::onDataReceivedPrecess);

enum class Outcome { notice, stateLine, progressReport, nothing };

// The last three fields are compared just for the outcome named beside them; their defaults let
// the other rows leave them out.
struct Row
{
    const char* name;
    std::vector<Element> list;
    Outcome outcome;
    uint32_t address = 0;                 // notice
    std::vector<uint8_t> data {};         // notice
    QZMessageProcessEvent report {};      // progressReport
};
} // namespace

TEST_F (DeviceLinkTest, PortMessagesRunOnlyOurOwnCallbacksWithCheckedElements)
{
    plugDeck();
    const auto device = waitForDevice();
    ASSERT_NE (device, nullptr);
    // The lists carry the handle of the device that is really connected, so a row that expects
    // nothing does not fail because of a made-up handle.
    const Int64 handle { static_cast<int64_t> (reinterpret_cast<intptr_t> (device->getHandle())) };
    const std::vector<uint8_t> all (std::begin (payload), std::end (payload));

    // A message list holds kind, callback, handle, address, data pointer, length and one more
    // number; rows that expect nothing mostly spoil one part of a good list. The large values
    // catch narrowing: a kind of 2^32 + 1 cut to 32 bits would be 1, a received message, and a
    // length of 2^32 would be 0. Address 0x80000010 travels as the negative number -2147483632 and
    // has to come out unsigned. In a transfer report the fourth to sixth elements become kind,
    // done and total, so 1, 5, 10 gives { 1, 5, 10 }.
    const std::vector<Row> rows {
        { "received message", { Int32 { 1 }, receive, handle, Int32 { 0x11 }, payloadAddress, Int32 { 7 }, Int32 { 17 } },
          Outcome::notice, 0x11, all },
        { "address with the top byte set", { Int32 { 1 }, receive, handle, Int32 { 0x12000000 }, payloadAddress, Int32 { 2 }, Int32 { 0 } },
          Outcome::notice, 0x12000000, { 0xab, 0xcd } },
        { "address above 2^31", { Int32 { 1 }, receive, handle, Int32 { static_cast<int32_t> (0x80000010u) }, payloadAddress, Int32 { 1 }, Int32 { 0 } },
          Outcome::notice, 0x80000010u, { 0xab } },
        { "extra elements", { Int32 { 1 }, receive, handle, Int32 { 0x10 }, payloadAddress, Int32 { 1 }, Int32 { 0 }, Int32 { 9 } },
          Outcome::notice, 0x10, { 0xab } },
        { "no bytes at no address", { Int32 { 1 }, receive, handle, Int32 { 0x10013 }, Int64 { 0 }, Int32 { 0 }, Int32 { 17 } },
          Outcome::notice, 0x10013, {} },
        { "bytes at no address", { Int32 { 1 }, receive, handle, Int32 { 0x11 }, Int64 { 0 }, Int32 { 7 }, Int32 { 17 } }, Outcome::nothing },
        { "negative length", { Int32 { 1 }, receive, handle, Int32 { 0x11 }, payloadAddress, Int32 { -1 }, Int32 { 17 } }, Outcome::nothing },
        { "length past 32 bits", { Int32 { 1 }, receive, handle, Int32 { 0x11 }, payloadAddress, Int64 { int64_t { 1 } << 32 }, Int32 { 17 } }, Outcome::nothing },
        { "six elements", { Int32 { 1 }, receive, handle, Int32 { 0x11 }, payloadAddress, Int32 { 7 } }, Outcome::nothing },
        { "nested list as the address", { Int32 { 1 }, receive, handle, Nested {}, payloadAddress, Int32 { 7 }, Int32 { 17 } }, Outcome::nothing },
        { "nested list as the callback", { Int32 { 1 }, Nested {}, handle, Int32 { 0x11 }, payloadAddress, Int32 { 7 }, Int32 { 17 } }, Outcome::nothing },
        { "state callback for a message", { Int32 { 1 }, state, handle, Int32 { 0x11 }, payloadAddress, Int32 { 7 }, Int32 { 17 } }, Outcome::nothing },
        { "foreign callback", { Int32 { 1 }, addressOf (&postList), handle, Int32 { 0x11 }, payloadAddress, Int32 { 7 }, Int32 { 17 } }, Outcome::nothing },
        { "null callback", { Int32 { 1 }, Int64 { 0 }, handle, Int32 { 0x11 }, payloadAddress, Int32 { 7 }, Int32 { 17 } }, Outcome::nothing },

        { "state report", { Int32 { 0 }, state, handle, Int32 { -1 } }, Outcome::stateLine },
        { "state report of three elements", { Int32 { 0 }, state, handle }, Outcome::nothing },
        { "receive callback for a state", { Int32 { 0 }, receive, handle, Int32 { -1 } }, Outcome::nothing },

        { "transfer report", { Int32 { 2 }, progress, handle, Int32 { 1 }, Int32 { 5 }, Int32 { 10 }, Int32 { 2 } },
          Outcome::progressReport, 0, {}, { 1, 5, 10 } },
        { "failed transfer", { Int32 { 2 }, progress, handle, Int32 { -1 }, Int32 { 0 }, Int32 { 0 }, Int32 { 2 } },
          Outcome::progressReport, 0, {}, { -1, 0, 0 } },
        { "transfer report of six elements", { Int32 { 2 }, progress, handle, Int32 { 1 }, Int32 { 5 }, Int32 { 10 } }, Outcome::nothing },
        { "state callback for a transfer", { Int32 { 2 }, state, handle, Int32 { 1 }, Int32 { 5 }, Int32 { 10 }, Int32 { 2 } }, Outcome::nothing },

        { "unknown kind", { Int32 { 3 }, receive, handle, Int32 { 0x11 }, payloadAddress, Int32 { 7 }, Int32 { 17 } }, Outcome::nothing },
        { "kind past 32 bits", { Int64 { (int64_t { 1 } << 32) + 1 }, receive, handle, Int32 { 0x11 }, payloadAddress, Int32 { 7 }, Int32 { 17 } }, Outcome::nothing },
        { "nested list as the kind", { Nested {}, receive, handle }, Outcome::nothing },
        { "empty list", {}, Outcome::nothing },
    };

    const auto port = device->getPort().nativePort();
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        events->notices.clear();
        events->progress.clear();
        // The captured console is not cleared between rows, so the count is taken before and after
        // and the difference belongs to this row.
        const auto stateLines = console.count ("deviceStateChange");

        // Posting succeeds even for a malformed list, because the port is open; the elements are
        // checked on delivery.
        ASSERT_TRUE (postList (port, row.list));
        // The port hands lists over in order: once this one's notice has come, the row's has too.
        ASSERT_TRUE (postList (port, { Int32 { 1 }, receive, handle, Int32 { 0x7fff0000 }, Int64 { 0 }, Int32 { 0 }, Int32 { 0 } }));
        // No row uses the address 0x7fff0000, so it cannot be mistaken for a row's own notice.
        // Since this second list is a good one, its arrival also shows that a bad list did not
        // stop the port.
        ASSERT_TRUE (testing_support::pumpUntil ([this] {
            return ! events->notices.empty() && events->notices.back().address == 0x7fff0000u;
        }));
        // Takes the marker's notice off again, so what is left came from the row.
        events->notices.pop_back();

        EXPECT_EQ (events->notices.size(), row.outcome == Outcome::notice ? 1u : 0u);
        // The size check above does not end the test, so the index is guarded against an empty
        // list; the progress check below does the same.
        if (row.outcome == Outcome::notice && ! events->notices.empty())
        {
            EXPECT_EQ (events->notices[0].address, row.address);
            EXPECT_EQ (events->notices[0].data, row.data);
        }
        // A state report is recognised by its console line, while the other two outcomes are read
        // from the event log.
        EXPECT_EQ (console.count ("deviceStateChange") - stateLines, row.outcome == Outcome::stateLine ? 1 : 0);
        EXPECT_EQ (events->progress.size(), row.outcome == Outcome::progressReport ? 1u : 0u);
        if (row.outcome == Outcome::progressReport && ! events->progress.empty())
        {
            EXPECT_EQ (events->progress[0].kind, row.report.kind);
            EXPECT_EQ (events->progress[0].done, row.report.done);
            EXPECT_EQ (events->progress[0].total, row.report.total);
        }
    }

    // An integer on its own is no list.
    QZNativeObject number { QZNativeInt32, {} };
    number.value.as_int32 = 1;
    // The port accepts the bare integer, so it is up to the manager to ignore it. The next call
    // hands the same kind of value straight to the handler.
    EXPECT_TRUE (runtime::nativePost (port, &number));
    DeviceManager::handleNativeMessage (runtime::NativeValue::integer (1));
    flushEvents();
    // This relies on the last row leaving no notice behind. A row that expects a notice, added at
    // the end of the table, would make it fail.
    EXPECT_TRUE (events->notices.empty());
}
