/*
 * Drives the moving meters from one vertical-blank attachment. add lists a meter and starts the
 * attachment if there is none; each frame lets the listed meters draw and drops those that have
 * stopped, and the attachment goes with the last of them. It hangs on one meter at a time, so
 * remove has to pass it on to another.
 */
#include "widgets/meter_frames.h"

#include <algorithm>

MeterFrames& MeterFrames::shared()
{
    static MeterFrames source;
    return source;
}

void MeterFrames::add (Client& meter)
{
    if (std::find (meters.begin(), meters.end(), &meter) == meters.end())
        meters.push_back (&meter);
    if (attachment == nullptr)
    {
        attachedTo = &meter;
        // In a minimised window the meter stays listed without frames, and a later add tries
        // again.
        if (! windowMinimised (meter))
            attach();
    }
}

void MeterFrames::remove (Client& meter)
{
    meters.erase (std::remove (meters.begin(), meters.end(), &meter), meters.end());
    // Read before the reset below, to know whether the remaining meters need a new attachment.
    const bool wasRunning = attachment != nullptr;
    if (attachedTo == &meter)
    {
        // the attachment listens to the meter: it goes first
        attachment = nullptr;
        attachedTo = nullptr;
    }
    if (meters.empty())
        attachment = nullptr;
    else if (wasRunning && attachment == nullptr)
        attach();
}

// Attached to a moving meter that is in a window, if there is one: the refresh is its window's.
void MeterFrames::attach()
{
    const auto inWindow = std::find_if (meters.begin(), meters.end(), [] (Client* m) { return m->getPeer() != nullptr; });
    auto* meter = inWindow != meters.end() ? *inWindow : meters.front();
    attachedTo = meter;
    attachment = std::make_unique<juce::VBlankAttachment> (meter, [this] { frame(); });
    meter->framesStarted();
}

void MeterFrames::frame()
{
    if (attachedTo != nullptr && windowMinimised (*attachedTo))
    {
        meters.clear();
        attachment = nullptr; // the last thing this call does: it runs inside the attachment
        return;
    }
    bool drew = false;
    meters.erase (std::remove_if (meters.begin(), meters.end(),
                                  [&drew] (Client* m) {
                                      // drawFrame must not call add or remove, which can change
                                      // the list being walked here. It runs before drew is tested,
                                      // so no meter is skipped.
                                      const auto result = m->drawFrame();
                                      drew = drew || result.drew;
                                      return ! result.moving;
                                  }),
                  meters.end());
    if (drew)
        ++frames;
    if (meters.empty())
        attachment = nullptr; // as above
}

bool MeterFrames::windowMinimised (const juce::Component& shown)
{
    const auto now = juce::Time::getMillisecondCounter();
    // One answer serves all callers until the check period ends, so a window's change can be
    // noticed that much later.
    if (now < nextCheck)
        return minimised;
    nextCheck = now + checkPeriodMs;
    auto* peer = shown.getPeer();
    minimised = peer != nullptr && peer->isMinimised();
    return minimised;
}
