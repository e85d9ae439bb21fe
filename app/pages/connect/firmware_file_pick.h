#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

class LoadingDialog;

// What the firmware screen and the firmware dialog share when the user picks a firmware file:
// the file-open dialog, the reading of the chosen file and the marker test. Each screen applies
// its own rules to the result (name, toasts, when the loading dialog closes). Message thread.
namespace firmware_file
{
// The file chosen, or a default File when the user cancelled.
using Chosen = std::function<void (const juce::File& file)>;
// A file-open dialog for one firmware file; tests put their own in the in-window picker's place.
using Picker = std::function<void (Chosen chosen)>;

// No firmware image is larger; a larger file is refused before anything is read.
constexpr juce::int64 maxFileSize = 64 * 1024 * 1024;

// Whether `file` is a regular file of at most maxFileSize bytes that can be read and carries the
// mixer's firmware marker. Reads only the first 18 bytes; never waits on a pipe or a device.
bool carriesMarker (const juce::File& file);

// What one pick found.
struct Picked
{
    juce::File file;            // a default File when the user cancelled
    bool carriesMarker = false; // the marker test of the file (false when cancelled)
    bool cancelled() const { return file == juce::File(); }
};

// One pick: shows a loading dialog that neither a tap outside nor Escape closes, on the navigator
// of `context`; opens `picker` (when empty, the in-window file picker, titled "Firmware Update"
// and listing the .bin files); tests the chosen file; then calls `done` with what was picked and
// the loading dialog, still open, for the caller to close. When the loading dialog was closed
// before the pick ended (a lost device closes every route), `done` is not called. Nothing
// happens when there is no navigator.
using Done = std::function<void (const Picked& picked, LoadingDialog& loading)>;
void pick (const juce::Component* context, const Picker& picker, Done done);
} // namespace firmware_file
