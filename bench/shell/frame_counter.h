#pragma once

// Counts the frames that a program puts into its windows, seen from the X server: every image it
// sends (PutImage or the shared-memory ShmPutImage) is recorded through the RECORD extension, and
// the images sent within a few milliseconds of each other make one frame. It counts also while
// the window is minimised (the program still sends what it paints). Needs the RECORD and MIT-SHM
// extensions; a counter that could not start counts nothing and says so.

#include <X11/Xlib.h>

#include <atomic>
#include <cstdint>
#include <thread>

class FrameCounter
{
public:
    // The program is the client that owns `window`.
    FrameCounter (const char* displayName, Window window);
    ~FrameCounter();
    FrameCounter (const FrameCounter&) = delete;
    FrameCounter& operator= (const FrameCounter&) = delete;

    bool started() const noexcept { return context != 0; }
    std::int64_t frames() const noexcept { return counted.load(); }

private:
    void record();

    Display* control = nullptr;
    Display* data = nullptr;
    unsigned long context = 0;
    std::atomic<std::int64_t> counted { 0 };
    std::int64_t lastImageUs = 0; // steady clock, of the recording thread only
    std::thread thread;
};
