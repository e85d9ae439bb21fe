// The device log of miravel-mix-emulated: a file of whole lines, each written and flushed at
// once, and the clock its lines are timed by (deck::deviceLogTime from the mixer's start).
// Any thread: lines never interleave.
#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace emulated_app
{
class DeviceLogFile
{
public:
    // Opens `path` for writing; a note on standard error when it cannot.
    DeviceLogFile (const std::string& path, std::chrono::steady_clock::time_point start);
    ~DeviceLogFile();

    DeviceLogFile (const DeviceLogFile&) = delete;
    DeviceLogFile& operator= (const DeviceLogFile&) = delete;

    std::chrono::steady_clock::time_point start() const noexcept { return startedAt; }
    // The time field of a line written now.
    long long now() const;

    void write (const std::string& line);

private:
    const std::chrono::steady_clock::time_point startedAt;
    std::mutex lock;
    std::FILE* file = nullptr;
};
} // namespace emulated_app
