/*
 * Reads the arguments once from left to right and stops at the first bad one, with the reason in
 * error and no options returned. A repeated option keeps its last value.
 */
#include "emulated_options.h"

#include <cmath>
#include <cstdlib>

namespace emulated_app
{
std::optional<EmulatedOptions> parseEmulatedOptions (const std::vector<std::string>& arguments, std::string& error)
{
    EmulatedOptions options;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const auto& name = arguments[i];
        if (name == "--updater")
        {
            options.updaterMode = true;
            continue;
        }
        if (name != "--device-log" && name != "--meters-hz" && name != "--control")
        {
            error = "unknown option: " + name;
            return std::nullopt;
        }
        // An empty value counts as missing, but a following option name is taken as the value.
        if (i + 1 >= arguments.size() || arguments[i + 1].empty())
        {
            error = "missing value for " + name;
            return std::nullopt;
        }
        const auto& value = arguments[++i];
        if (name == "--device-log")
            options.deviceLog = value;
        else if (name == "--control")
            options.controlFifo = value;
        else
        {
            char* end = nullptr;
            const double rate = std::strtod (value.c_str(), &end);
            // strtod stops at the first character it cannot use, so "50Hz" fails on the leftover
            // text. It also accepts "nan", which would pass both range comparisons, hence
            // isfinite.
            if (end == value.c_str() || *end != '\0' || ! std::isfinite (rate) || rate < 0.0 || rate > 1000.0)
            {
                error = "--meters-hz takes a number from 0 to 1000, not " + value;
                return std::nullopt;
            }
            options.metersHz = rate;
        }
    }
    return options;
}
} // namespace emulated_app
