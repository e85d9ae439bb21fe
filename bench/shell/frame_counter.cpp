/*
 * The constructor sets up a recording context on one X connection and starts a thread that blocks
 * on a second one, where a callback groups the recorded images into frames. The destructor ends
 * that blocking call from the first connection and joins the thread before it frees the context
 * and closes both displays.
 */
#include "frame_counter.h"

#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <chrono>

namespace
{
constexpr unsigned char shmPutImage = 3;     // the MIT-SHM request of that name
constexpr std::int64_t frameGapUs = 4000;    // images closer than this belong to one frame

std::int64_t steadyMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds> (std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

FrameCounter::FrameCounter (const char* displayName, Window window)
{
    control = XOpenDisplay (displayName);
    data = XOpenDisplay (displayName);
    int major = 0, minor = 0, shmMajor = 0, shmEvent = 0, shmError = 0;
    // Any early return leaves context at 0: no thread starts, and the destructor only closes the
    // displays that did open.
    if (control == nullptr || data == nullptr || ! XRecordQueryVersion (control, &major, &minor)
        || ! XQueryExtension (control, "MIT-SHM", &shmMajor, &shmEvent, &shmError))
        return;
    XRecordRange* range = XRecordAllocRange();
    if (range == nullptr)
        return;
    range->core_requests.first = range->core_requests.last = X_PutImage;
    range->ext_requests.ext_major.first = range->ext_requests.ext_major.last = static_cast<unsigned char> (shmMajor);
    range->ext_requests.ext_minor.first = range->ext_requests.ext_minor.last = shmPutImage;
    XRecordClientSpec client = window; // any resource of a client names the client
    context = XRecordCreateContext (control, 0, &client, 1, &range, 1);
    XFree (range);
    // The server reads each connection separately, so the context must exist there before the
    // thread enables it over the other one.
    XSync (control, False);
    if (context != 0)
        thread = std::thread ([this] { record(); });
}

FrameCounter::~FrameCounter()
{
    if (context != 0)
    {
        XRecordDisableContext (control, context);
        XSync (control, False);
        if (thread.joinable())
            thread.join();
        XRecordFreeContext (control, context);
    }
    for (auto* display : { data, control })
        if (display != nullptr)
            XCloseDisplay (display);
}

// Runs until the context is disabled.
void FrameCounter::record()
{
    XRecordEnableContext (
        data, context,
        [] (XPointer closure, XRecordInterceptData* intercepted) {
            auto& self = *reinterpret_cast<FrameCounter*> (closure);
            if (intercepted->category == XRecordFromClient)
            {
                const auto now = steadyMicroseconds();
                // The gap runs from the previous image, not from the frame's start: images at 0,
                // 3000 and 6000 us make one frame, and one at 10500 us starts the next.
                if (now - self.lastImageUs > frameGapUs)
                    ++self.counted;
                self.lastImageUs = now;
            }
            // The callback owns the data in every category, so this stays outside the if.
            XRecordFreeData (intercepted);
        },
        reinterpret_cast<XPointer> (this));
}
