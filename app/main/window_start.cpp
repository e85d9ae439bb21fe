/*
 * Works out the size and options of the start window and shows it once the window manager is
 * ready. A stored size is used where it is valid, and the design size supplies the fallbacks,
 * limits and aspect ratio.
 */
#include "main/window_start.h"

#include "style/palette.h"
#include "utils/screen_globals.h"

#include <cmath>

namespace
{
// A stored side that is a positive finite number; anything else counts as unset.
std::optional<double> storedSide (const plugins::PreferencesStore& store, const char* key)
{
    const auto value = store.getDouble (key);
    if (value && std::isfinite (*value) && *value > 0.0)
        return value;
    return std::nullopt;
}
} // namespace

plugins::WindowSize startWindowSize (const plugins::PreferencesStore& store)
{
    // Each side falls back by itself: with only a width of 900 stored, the result is 900 x 722.4.
    return { storedSide (store, "window_width").value_or ((kWindowSizeW() - 56.0) * 0.6),
             storedSide (store, "window_height").value_or (kWindowSizeH() * 0.6) };
}

plugins::WindowOptions startWindowOptions (plugins::WindowSize size)
{
    plugins::WindowOptions options;
    options.size = size;
    options.center = true;
    // For a design size of 1582 x 1204 the limits are 791 x 602 and 1107.4 x 842.8.
    options.minimumSize = plugins::WindowSize { kWindowSizeW() * 0.5, kWindowSizeH() * 0.5 };
    options.maximumSize = plugins::WindowSize { kWindowSizeW() * 0.7, kWindowSizeH() * 0.7 };
    options.backgroundColour = juce::Colour (palette::windowBackground);
    options.title = "Miravel Mix V1.0.0";
    return options;
}

void showStartWindow (plugins::WindowManager& windows, const plugins::WindowOptions& options)
{
    windows.setResizable (true);
    // Copied into the callback by value, because `options` is only a reference and may be gone
    // when the callback runs.
    const auto size = options.size.value_or (windows.getSize());
    // The window manager lives as long as the window; its ready callback never outlives it.
    windows.waitUntilReadyToShow (options, [&windows, size] {
        windows.setSize (size, true);
        windows.show();
        windows.focus();
        windows.setAspectRatio (kWindowSizeW() / kWindowSizeH());
        windows.setResizable (true);
    });
}
