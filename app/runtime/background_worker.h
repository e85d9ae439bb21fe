#pragma once

#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <type_traits>

#include <juce_events/juce_events.h>

namespace runtime
{
// Runs one-shot jobs on short-lived background threads and hands each result back on the
// message thread. The owner keeps the worker as a member: once the worker is destroyed, results
// still on their way are dropped and `done` is never called. `work` must not touch the owner; a
// `work` that throws delivers nothing.
//
// Each job gets a detached std::thread: JUCE 7.0.5's Thread::launch lets a short job's thread
// delete itself while the launching call still holds the thread's lock.
//
// Create, run and destroy on the message thread.
class BackgroundWorker
{
public:
    BackgroundWorker() = default;
    ~BackgroundWorker() { *alive = false; }
    BackgroundWorker (const BackgroundWorker&) = delete;
    BackgroundWorker& operator= (const BackgroundWorker&) = delete;

    // Starts `work` on a new thread; `done` gets its result on the message thread. False when no
    // thread could be started (nothing runs then).
    template <typename Work, typename Done>
    bool run (Work work, Done done)
    {
        using Result = std::invoke_result_t<Work&>;
        try
        {
            std::thread ([work = std::move (work), done = std::move (done), owner = alive]() mutable {
                std::shared_ptr<Result> result;
                try
                {
                    result = std::make_shared<Result> (work());
                }
                catch (...)
                {
                    return;
                }
                juce::MessageManager::callAsync ([done = std::move (done), result, owner]() mutable {
                    if (*owner)
                        done (std::move (*result));
                });
            }).detach();
            return true;
        }
        catch (const std::system_error&)
        {
            return false;
        }
    }

private:
    // Read and written on the message thread only; the threads just carry it.
    std::shared_ptr<bool> alive = std::make_shared<bool> (true);
};
} // namespace runtime
