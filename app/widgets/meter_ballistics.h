#pragma once

// The maths of the level meters, as pure functions: the bars' falling ballistic, the colours of a
// bar by its target, the clip LED's hold and the linear height animation between two steps.
//
// A meter value says how far a level lies below full scale: 0 is full scale (a clip), 1 is empty
// (-60 dB or less). Times are whole milliseconds of one clock (the meters' is the epoch's).

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace meter
{
constexpr double fallTimeConstant = 0.4; // seconds
constexpr int fallDurationMs = 400;      // height animation after a falling step
constexpr int snapDurationMs = 100;      // height animation after a step that sets the target
constexpr double barHeadroom = 16;       // design units of a bar area that the bar never fills

// A meter value as the meters take it: one that is not finite counts as silent (1), the others
// are clamped to 0..1 (a level beyond full scale is a clip).
double sanitize (double value) noexcept;

// The meter value of a level in dB as the console's meters show it: -60 dB or less (and -inf) is
// silent (1), 0 dB or more (and +inf) is full scale (0), a level L between them gives |L| / 60. A
// level that is not a number counts as silent.
double fromDecibels (double levelDb) noexcept;

// One bar after a ballistics step.
struct BarStep
{
    double shown = 1;                // the value the bar shows now
    int durationMs = snapDurationMs; // how long its height animates towards it
};

// One ballistics step of a bar that shows `shown`, towards `target`, `dtSeconds` after the last
// step. While the level stays or drops (shown <= target, shown not 0) the bar falls towards empty
// by dt / 0.4 of what is left, whatever the target (an exponential decay that may pass the
// target); otherwise (it rose, or the bar shows full scale) it takes the target at once. A dt that
// is negative or not finite counts as 0.
BarStep stepBar (double shown, double target, double dtSeconds) noexcept;

// The lit height of a bar that shows `shown` in a bar area `areaHeight` high (pixels); the bar
// leaves 16 design units × `scale` of the area unlit. Never negative.
double barHeight (double shown, double areaHeight, double scale) noexcept;

// The colours of a bar, chosen by its target (not by what it shows): red-topped at a clip,
// amber-topped for a target below 0.25 (levels above -15 dB), else solid green.
enum class BarColours
{
    clip,
    hot,
    normal
};
BarColours barColoursFor (double target) noexcept;

struct ColourStop
{
    double position; // 0 at the lit bar's top, 1 at its bottom
    juce::Colour colour;
};
std::vector<ColourStop> gradientStops (BarColours colours);

// The vertical gradient of a lit bar from its top to its bottom.
juce::ColourGradient barGradient (BarColours colours, juce::Rectangle<float> litBar);
// The one colour of a bar whose stops are all alike (it is drawn without a gradient); none else.
std::optional<juce::Colour> solidColour (BarColours colours);

// How long the clip LED stays lit for a clip-hold choice: 1 → 1000 ms, 2 → 3500 ms,
// 3 → 10000 ms, any other choice → 1000 ms.
int clipHoldMs (int choice) noexcept;

// The clip LED of one bar. Every build of the bar with its target at exactly 0 (re)starts the
// hold for the hold time of that build; the hold ends when that time has passed. The LED that a
// build shows stays as it is until the next build.
class ClipHold
{
public:
    // A build of the bar at `now`: gives whether its LED is lit (target at or below 0, or held).
    bool build (double target, std::int64_t now, int holdMs) noexcept;

    bool held (std::int64_t now) const noexcept { return endsAt.has_value() && now < *endsAt; }
    std::optional<std::int64_t> holdEnd() const noexcept { return endsAt; }

private:
    std::optional<std::int64_t> endsAt;
};

// A bar's height moving linearly from `from` to `to` over `durationMs` from `start`.
struct HeightAnimation
{
    double from = 0;
    double to = 0;
    std::int64_t start = 0;
    int durationMs = 0;

    double at (std::int64_t now) const noexcept;
    bool finishedAt (std::int64_t now) const noexcept { return now >= start + durationMs; }
};
} // namespace meter
