/*
 * Checks the small runtime pieces the program is built on: coloured log text, listener lists and
 * observables, the controller container, the service registry and the background worker. Helper
 * types write their life-cycle calls to a shared log, so a test can compare the whole order at
 * once. The worker tests pump the message loop, because results come back through it.
 */
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

#include "message_loop.h"
#include "runtime/background_worker.h"
#include "runtime/controller_container.h"
#include "runtime/observable.h"
#include "runtime/service_registry.h"
#include "utils/debug_log.h"

namespace
{
using testing_support::pumpFor;
using testing_support::pumpUntil;

TEST (DebugLog, WrapsTheMessageInItsLevelColour)
{
    EXPECT_EQ (debugLog ("scan", DebugLogLevel::debug), "\x1b[34mscan\x1b[0m");
    EXPECT_EQ (debugLog ("scan", DebugLogLevel::info), "\x1b[32mscan\x1b[0m");
    EXPECT_EQ (debugLog ("scan", DebugLogLevel::warning), "\x1b[33mscan\x1b[0m");
    EXPECT_EQ (debugLog ("scan", DebugLogLevel::error), "\x1b[31mscan\x1b[0m");
    // The error helper uses the same red as the error level and leaves text outside ASCII
    // unchanged.
    EXPECT_EQ (debugErrorLog ("解析失败"), "\x1b[31m解析失败\x1b[0m");
    // Without a level the debug colour applies, and empty text still gets both escape codes.
    EXPECT_EQ (debugLog (""), "\x1b[34m\x1b[0m");
}

TEST (ListenerList, NotifiesOnEveryCallAndOnlyConnectedListeners)
{
    struct Tab : runtime::ChangeNotifier
    {
        int tab = 0;
        void updateData (int t) { tab = t; notifyListeners(); }
    } model;

    int heard = 0;
    // Declared ahead of `first`, whose callback resets it by reference, and filled only
    // afterwards.
    runtime::ChangeNotifier::Listener second;
    auto first = model.addListener ([&] { ++heard; second.reset(); }); // removes the other during a call
    second = model.addListener ([&] { heard += 100; });
    model.updateData (0);
    model.updateData (0); // the same value still notifies
    // Each update adds 1 from `first`. The first call drops `second` before its turn, so its 100
    // is never added.
    EXPECT_EQ (heard, 2);

    first.reset();
    model.updateData (3);
    // With both listeners gone the update still runs, but nobody hears it.
    EXPECT_EQ (heard, 2);

    runtime::Observable<int> value (1);
    std::vector<int> seen;
    auto listener = value.listen ([&] (const int& v) { seen.push_back (v); });
    value = 1; // unchanged: quiet
    value = 2;
    value.refresh();
    // One 2 comes from the assignment and one from refresh, which notifies without a change.
    // Assigning the equal value 1 added nothing.
    EXPECT_EQ (seen, (std::vector<int> { 2, 2 }));
    EXPECT_EQ (value.get(), 2);

    auto orphan = std::make_unique<runtime::ListenerList<>>();
    auto kept = orphan->add ([] {});
    orphan.reset(); // the list dies before its connection
    // The connection outlives its list here, so it must notice that the list has gone and not
    // reach into it.
    kept.reset();
}

// Points to the test's log without owning it; the log must outlive the container, which still
// writes to it while closing.
struct Recorder
{
    std::vector<std::string>* log;
};

// Has no virtual methods and no controller base class: the container finds onInit and onClose on
// the type itself.
struct First : Recorder
{
    void onInit() { log->push_back ("first init"); }
    void onClose() { log->push_back ("first close"); }
};

// Looks into the container from onInit, which shows that controllers put in earlier can already be
// found at that moment.
struct Second : Recorder
{
    explicit Second (runtime::ControllerContainer& c, std::vector<std::string>* l) : Recorder { l }, container (c) {}
    void onInit() { log->push_back (container.isRegistered<First>() ? "second sees first" : "second alone"); }
    void onClose() { log->push_back ("second close"); }
    runtime::ControllerContainer& container;
};

// Has neither onInit nor onClose; the container must accept such a type too.
struct Plain
{
    int value = 7;
};

TEST (ControllerContainer, InitCloseAndLookups)
{
    std::vector<std::string> log;
    {
        runtime::ControllerContainer container;
        container.put (std::make_unique<First> (First { { &log } }));
        container.put (std::make_unique<Second> (container, &log));
        EXPECT_EQ (container.put (std::make_unique<Plain>()).value, 7);
        EXPECT_EQ (container.get<Plain>().value, 7);

        // A missing type gives null from find but an exception from get.
        EXPECT_EQ (container.find<std::string>(), nullptr);
        EXPECT_THROW (container.get<std::string>(), runtime::NotRegistered);

        EXPECT_TRUE (container.remove<Plain>());
        // The second removal finds nothing and reports false instead of throwing.
        EXPECT_FALSE (container.remove<Plain>());
        EXPECT_THROW (container.get<Plain>(), runtime::NotRegistered);

        // Replacing a controller closes the earlier one.
        container.put (std::make_unique<First> (First { { &log } }));
        // A null controller is refused before it is stored, so later lookups cannot meet one.
        EXPECT_THROW (container.put (std::unique_ptr<Plain>()), std::invalid_argument);
    } // the container closes the rest, the last registered first
    // The third and fourth entries come from the replacement: the old First closes before the new
    // one starts. The new one counts as registered last, so it closes ahead of Second at the end.
    EXPECT_EQ (log, (std::vector<std::string> { "first init", "second sees first", "first close", "first init",
                                                "first close", "second close" }));
    EXPECT_EQ (&runtime::ControllerContainer::instance(), &runtime::ControllerContainer::instance());
}

TEST (ServiceRegistry, SingletonsLazyOnesAndMissingOnes)
{
    runtime::ServiceRegistry registry;
    EXPECT_FALSE (registry.isRegistered<Plain>());
    EXPECT_THROW (registry.get<Plain>(), runtime::NotRegistered);

    int made = 0;
    registry.registerLazySingleton<Plain> ([&] { ++made; return std::make_shared<Plain>(); });
    // Registering a lazy service does not build it; the first get does, and the second get reuses
    // that object.
    EXPECT_EQ (made, 0);
    EXPECT_EQ (&registry.get<Plain>(), &registry.get<Plain>());
    EXPECT_EQ (made, 1);

    auto text = std::make_shared<std::string> ("service");
    registry.registerSingleton (text);
    // The registry hands out the very object it was given, not a copy.
    EXPECT_EQ (&registry.get<std::string>(), text.get());
    registry.unregister<std::string>();
    EXPECT_THROW (registry.get<std::string>(), runtime::NotRegistered);
}

TEST (BackgroundWorker, HandsTheResultBackOnTheMessageThread)
{
    runtime::BackgroundWorker worker;
    // Written by the job and read only after the result has arrived, so the two threads do not
    // touch it at the same time.
    std::thread::id workThread;
    bool onMessageThread = false;
    std::vector<int> result;
    ASSERT_TRUE (worker.run ([&] { workThread = std::this_thread::get_id(); return std::vector<int> { 1, 2, 3 }; },
                             [&] (std::vector<int> r) {
                                 onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
                                 result = std::move (r);
                             }));
    ASSERT_TRUE (pumpUntil ([&] { return ! result.empty(); }));
    EXPECT_TRUE (onMessageThread);
    // This test runs on the message thread, so the job must have run on another one.
    EXPECT_NE (workThread, std::this_thread::get_id());
    EXPECT_EQ (result, (std::vector<int> { 1, 2, 3 }));
}

TEST (BackgroundWorker, NothingReachesADeadOwnerOrComesOfAFailedJob)
{
    // These live outside the worker's scope because the job goes on using them after the worker is
    // destroyed.
    std::atomic<bool> release { false }, finished { false };
    bool delivered = false;
    {
        runtime::BackgroundWorker worker;
        // Spins until it is released, which happens only after the scope ends. A destructor that
        // waited for the job would therefore hang here.
        ASSERT_TRUE (worker.run ([&] { while (! release) std::this_thread::yield(); finished = true; return 1; },
                                 [&] (int) { delivered = true; }));
        // An exception in the job ends it without a result, so its callback must not run either.
        ASSERT_TRUE (worker.run ([]() -> int { throw std::runtime_error ("bad"); }, [&] (int) { delivered = true; }));
    } // the owner goes while the job still runs
    release = true;
    // Waits for the job's last use of the captured variables before the test returns and they
    // disappear.
    ASSERT_TRUE (pumpUntil ([&] { return finished.load(); }));
    // Gives a result posted by mistake 50 ms to arrive before the check.
    pumpFor (std::chrono::milliseconds (50));
    EXPECT_FALSE (delivered);
}
} // namespace
