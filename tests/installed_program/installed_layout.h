#pragma once

#include <juce_core/juce_core.h>

// What the installed program consists of: paths relative to the prefix it is installed into.
namespace installed_layout
{
inline const juce::String program { "bin/miravel-mix" };
inline const juce::String libraryFolder { "lib/miravel-mix" };
inline const juce::StringArray privateLibraries { "libQZUSBTools.so", "libApp.so", "libjuce_runtime.so" };
inline const juce::String desktopEntry { "share/applications/miravel-mix.desktop" };
inline const juce::String metainfo { "share/metainfo/example.miravel_audio.miravel_mix.metainfo.xml" };
inline const juce::String scalableIcon { "share/icons/hicolor/scalable/apps/miravel-mix.svg" };
inline constexpr int iconSizes[] { 16, 22, 24, 32, 48, 64, 128, 256, 512 };

// The icon rendered at `size` × `size` pixels.
juce::String pngIcon (int size);

// Every file of the installed program, sorted.
juce::StringArray allFiles();

// The files under `root` as paths relative to it, sorted.
juce::StringArray filesUnder (const juce::File& root);

// The value of `key` in the [Desktop Entry] group of the desktop entry `entry` (empty without one).
juce::String desktopEntryValue (const juce::File& entry, const juce::String& key);
} // namespace installed_layout
