#pragma once

// The behaviour of the channel level fader: a level in dB from -51 to +10 shown on a linear fader
// position over a non-linear scale. It keeps the owner's last level apart from the fader position;
// reports are returned to the caller. Pure; used on the UI thread.

#include "widgets/value_mapper.h"

#include <juce_core/juce_core.h>

#include <array>
#include <optional>

class LevelFaderModel
{
public:
    static constexpr double lowest = -51.0, highest = 10.0;
    // The dB points of the scale and the fader positions they lie at (eight equal steps of 61/7).
    static constexpr std::array<double, 8> xData { -51, -30, -20, -10, -5, 0, 5, 10 };
    static constexpr std::array<double, 8> yData { -51.0, -42.2857143, -33.5714286, -24.8571429,
                                                   -16.1428572, -7.42857145, 1.28571426, 10.0 };
    // Below this position the box shows "-∞"; below this level typing starts with "-∞".
    static constexpr double infinityBelow = -50.18;

    static const ValueMapper& mapper();

    explicit LevelFaderModel (double level);

    // Owner refresh (no report): the position follows the level, clamped to -51..+10 dB first.
    void setOwnerValue (double level);
    double ownerValue() const { return owner; }
    double position() const { return pos; }
    double positionFraction() const { return (pos - lowest) / (highest - lowest); }

    // A new fader position (drag or tap on the track): the level there, unrounded, is reported.
    double sliderUpdate (double position);
    // Double-tap: the fader goes to the 0 dB mark and 0 is reported.
    double doubleTap();

    juce::String boxText() const;
    juce::String typingText() const;
    // Rounded typed level; "-∞" stands for -51. An in-range level is reported only: the position
    // follows when the owner hands the level back. A clamped end also moves the fader.
    std::optional<double> commit (const juce::String& text);

private:
    double owner, pos;
};
