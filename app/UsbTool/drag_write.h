#pragma once

#include <cstdint>

// The identity of one drag gesture of a value control. Each write of the drag carries it, so that
// while a write of the same drag to the same parameter still waits in the device library's send
// queue, a newer one takes its place (the library's sendMidiDragMessage): a fast drag never piles
// up writes, and its last value reaches the mixer soon after the release. No drag (0) for taps,
// typing, wheel steps, double-clicks and every other write: those are sent exactly. UI thread.
struct DragId
{
    int32_t value = 0;

    explicit operator bool() const noexcept { return value > 0; }
    bool operator== (const DragId&) const = default;

    // An identity not handed out before in this run (after 2^31 - 1 drags it starts again at 1).
    static DragId next();
};

// A write of a drag: the drag, and how many leading payload bytes name the parameter together with
// the address (8 for an effect parameter's module and location, 0 when the address alone does).
struct DragWrite
{
    DragId drag;
    int32_t parameterBytes = 0;
};
