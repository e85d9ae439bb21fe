/*
 * Posts native values to ports from worker threads and from the test thread, then pumps the
 * message loop and checks what the handlers received. A post copies the value and queues it; the
 * handler runs later on the message thread, while the loop is pumped. State touched only by
 * handlers and the test body can therefore be plain variables, while counters raised by posting
 * threads are atomic. The remaining tests cover closing, late handlers, port numbers and refused
 * values.
 */
#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "message_loop.h"
#include "runtime/native_port.h"

namespace
{
using runtime::NativePort;
using runtime::NativeValue;
using testing_support::pumpFor;
using testing_support::pumpUntil;

// A native list [a, b] built the way the device library builds its reports.
struct PairMessage
{
    // The pointers in `elements` are set by their default initialiser before this body runs, so
    // the list can refer to them at once.
    PairMessage (int32_t a, int64_t b)
    {
        first.type = QZNativeInt32;
        first.value.as_int32 = a;
        second.type = QZNativeInt64;
        second.value.as_int64 = b;
        list.type = QZNativeArray;
        list.value.as_array.length = 2;
        list.value.as_array.values = elements;
    }
    QZNativeObject first {}, second {}, list {};
    // These point into the same object. A copied PairMessage would still refer to the source's
    // members, so use it where it was built.
    QZNativeObject* elements[2] { &first, &second };
};

// Returns whether the port accepted the list; false is the answer for a closed or unknown port.
bool post (int64_t port, int32_t a, int64_t b)
{
    PairMessage message (a, b);
    return runtime::nativeApi()->post (port, &message.list); // copied: the message dies right after
}

TEST (NativePort, DeliversEveryMessageOnceInEachThreadsOrder)
{
    constexpr int threads = 6;
    constexpr int perThread = 2000;
    std::vector<std::vector<int64_t>> received (threads);
    int total = 0;
    bool onMessageThread = true;
    NativePort port ([&] (const NativeValue& v) {
        onMessageThread = onMessageThread && juce::MessageManager::getInstance()->isThisTheMessageThread();
        // Element 0 names the posting thread and element 1 its counter, so each row keeps one
        // thread's order regardless of how the threads interleave.
        received[static_cast<size_t> (v.at (0)->number)].push_back (v.at (1)->number);
        ++total;
    });

    std::atomic<int> refused { 0 };
    std::vector<std::thread> posters;
    for (int t = 0; t < threads; ++t)
        posters.emplace_back ([&, t] {
            for (int i = 0; i < perThread; ++i)
                if (! post (port.nativePort(), t, i))
                    ++refused;
        });

    // The message thread keeps running its loop while the threads post.
    ASSERT_TRUE (pumpUntil ([&] { return total == threads * perThread; }, std::chrono::seconds (30)));
    for (auto& p : posters)
        p.join();

    EXPECT_EQ (refused, 0);
    EXPECT_TRUE (onMessageThread);
    for (const auto& list : received)
    {
        ASSERT_EQ (list.size(), size_t { perThread });
        // Row entry i must equal i, so a lost, repeated or reordered message fails here. Order
        // between different threads is not checked.
        for (int i = 0; i < perThread; ++i)
            ASSERT_EQ (list[static_cast<size_t> (i)], i);
    }
}

TEST (NativePort, NothingArrivesAfterClose)
{
    constexpr int perThread = 20000;
    std::atomic<int> accepted { 0 };
    int delivered = 0;
    bool closed = false;
    bool lateDelivery = false;
    NativePort port ([&] (const NativeValue&) {
        lateDelivery = lateDelivery || closed;
        ++delivered;
    });
    // Taken before closing, because the threads keep posting to this number afterwards and must
    // then be refused.
    const auto number = port.nativePort();

    std::vector<std::thread> posters;
    for (int t = 0; t < 4; ++t)
        posters.emplace_back ([&, t] {
            for (int i = 0; i < perThread; ++i)
                if (post (number, t, i))
                    ++accepted;
        });

    // Close while the threads are still posting: lists queued for the port are dropped.
    ASSERT_TRUE (pumpUntil ([&] { return delivered > 100; }, std::chrono::seconds (10)));
    port.close();
    // Handlers run on this same thread, so none can slip in between close() and setting the flag.
    closed = true;
    EXPECT_TRUE (port.isClosed());
    for (auto& p : posters)
        p.join();
    // Pumping once more gives any delivery still queued the chance to show itself.
    pumpFor (std::chrono::milliseconds (50));

    EXPECT_FALSE (lateDelivery);
    // Accepted lists may be dropped by the close, so delivered can be lower than accepted but not
    // higher.
    EXPECT_LE (delivered, accepted.load());
    EXPECT_FALSE (post (number, 0, 0)); // refused once closed
}

TEST (NativePort, AHandlerClosingItsPortDropsTheRest)
{
    int delivered = 0;
    std::unique_ptr<NativePort> port;
    port = std::make_unique<NativePort> ([&] (const NativeValue&) {
        ++delivered;
        // This is the handler's last statement, so no capture is used after the port has gone.
        port.reset(); // destroying the port from its own handler
    });
    const auto number = port->nativePort();
    // Five accepted posts show that delivery is deferred: had the first run the handler at once,
    // the port would be gone and the second refused.
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE (post (number, 0, i));
    ASSERT_TRUE (pumpUntil ([&] { return delivered == 1; }));
    pumpFor (std::chrono::milliseconds (20));
    EXPECT_EQ (delivered, 1);
}

TEST (NativePort, ListsBeforeTheHandlerWaitForIt)
{
    NativePort port;
    std::vector<int64_t> seen;
    ASSERT_TRUE (post (port.nativePort(), 0, 1));
    ASSERT_TRUE (post (port.nativePort(), 0, 2));
    pumpFor (std::chrono::milliseconds (20));
    // Lists 1 and 2 were held while no handler existed, and they must still arrive before list 3.
    port.listen ([&] (const NativeValue& v) { seen.push_back (v.at (1)->number); });
    ASSERT_TRUE (post (port.nativePort(), 0, 3));
    ASSERT_TRUE (pumpUntil ([&] { return seen.size() == 3; }));
    EXPECT_EQ (seen, (std::vector<int64_t> { 1, 2, 3 }));
}

TEST (NativePort, NumbersStartAtOneAndAreNeverReused)
{
    std::vector<int64_t> numbers;
    for (int i = 0; i < 3; ++i)
    {
        // The port dies at the end of each pass, so rising numbers show that a freed number is not
        // handed out again.
        NativePort port;
        numbers.push_back (port.nativePort());
    }
    EXPECT_GE (numbers[0], 1);
    EXPECT_LT (numbers[0], numbers[1]);
    EXPECT_LT (numbers[1], numbers[2]);
    EXPECT_FALSE (post (0, 0, 0));
    EXPECT_FALSE (post (numbers[2] + 1000, 0, 0));
}

TEST (NativePort, MalformedListsAreRefused)
{
    int delivered = 0;
    NativePort port ([&] (const NativeValue&) { ++delivered; });
    const auto number = port.nativePort();

    EXPECT_FALSE (runtime::nativePost (number, nullptr));

    QZNativeObject list {};
    list.type = QZNativeArray;
    list.value.as_array.length = 2;
    list.value.as_array.values = nullptr;
    EXPECT_FALSE (runtime::nativePost (number, &list));

    QZNativeObject* missing[1] { nullptr };
    list.value.as_array.values = missing;
    list.value.as_array.length = 1;
    EXPECT_FALSE (runtime::nativePost (number, &list));

    list.value.as_array.length = -1;
    EXPECT_FALSE (runtime::nativePost (number, &list));

    // The list contains itself. A copy following the pointers without a limit would not end, so it
    // has to detect this and refuse.
    QZNativeObject* self[1] { &list }; // a cycle
    list.value.as_array.values = self;
    list.value.as_array.length = 1;
    EXPECT_FALSE (runtime::nativePost (number, &list));

    QZNativeObject unknown {};
    const std::underlying_type_t<QZNativeType> badType = 7; // what a faulty peer may write
    // Copying the raw bytes puts in a value that has no enumerator, without casting it to the
    // enum.
    std::memcpy (&unknown.type, &badType, sizeof (badType));
    EXPECT_FALSE (runtime::nativePost (number, &unknown));

    QZNativeObject single {};
    single.type = QZNativeInt64;
    single.value.as_int64 = -5;
    // A bare integer is accepted too, so the outer value need not be a list. Exactly one delivery
    // afterwards also shows that the refused values queued nothing.
    EXPECT_TRUE (runtime::nativePost (number, &single));
    ASSERT_TRUE (pumpUntil ([&] { return delivered == 1; }));
    pumpFor (std::chrono::milliseconds (10));
    EXPECT_EQ (delivered, 1);
}

TEST (NativePort, TheApiBlockCarriesTheContractVersion)
{
    const auto* api = runtime::nativeApi();
    EXPECT_EQ (api->major, QZ_NATIVE_API_MAJOR);
    EXPECT_EQ (api->post, &runtime::nativePost);
    // 2^40 does not fit in 32 bits, so a copy that narrowed the second element would give 0.
    PairMessage message (7, int64_t { 1 } << 40);
    const auto copy = runtime::copyNativeObject (&message.list);
    ASSERT_TRUE (copy.has_value());
    EXPECT_EQ (*copy, NativeValue::list ({ NativeValue::integer (7), NativeValue::integer (int64_t { 1 } << 40) }));
}
} // namespace
