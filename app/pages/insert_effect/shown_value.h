#pragma once

// What a control shows, kept by its owner so that a refresh repaints only on a change: a value
// counts as changed when it differs from the last one shown (two NaNs are the same). Pure.

#include <cmath>
#include <optional>

struct ShownValue
{
    std::optional<double> last;

    // Takes `now`; whether it differs from what was shown.
    bool take (double now)
    {
        const bool same = last && (*last == now || (std::isnan (*last) && std::isnan (now)));
        last = now;
        return ! same;
    }
};
