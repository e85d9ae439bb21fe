#pragma once

#include <juce_core/juce_core.h>

// The colours of the application's screens and controls, as ARGB. Any thread.
namespace palette
{
// Grounds, from the darkest.
constexpr juce::uint32 windowBackground = 0x00030202; // the window's own background, fully transparent
constexpr juce::uint32 ground = 0xFF1B1C1D;           // behind the console, the strips and the wells
constexpr juce::uint32 sectionBottom = 0xFF222324;    // a section panel's gradient, bottom
constexpr juce::uint32 panel = 0xFF272829;            // dark panels, cards and menus
constexpr juce::uint32 toast = 0xFF2B2C2E;            // the toast's pill
constexpr juce::uint32 meterMute = 0xFF333537;        // a muted meter's cover
constexpr juce::uint32 sectionTop = 0xFF343638;       // a section panel's gradient, top
constexpr juce::uint32 raised = 0xFF3D3F42;           // boxes, buttons, dividers, pop-ups

// Text and lines, from the brightest.
constexpr juce::uint32 light = 0xFFF5F7FA;     // text, knob marks, tracks and strokes
constexpr juce::uint32 paleText = 0xFFC8C9CC;  // small captions
constexpr juce::uint32 dimText = 0xFF9DA1A6;   // secondary text
constexpr juce::uint32 caption = 0xFF8A8D92;   // the names of the reverb and loopback parts
constexpr juce::uint32 darkText = 0xFF606266;  // dark text, a scroll bar's thumb, the long slider marks

// Accents.
constexpr juce::uint32 accent = 0xFFE2AA50;     // amber: the spinner, the file picker
constexpr juce::uint32 meterLed = 0xFFE43C27;   // a meter's clip LED
constexpr juce::uint32 meterRed = 0xFFC23E2F;   // a meter bar's gradient: clip
constexpr juce::uint32 meterAmber = 0xFFB2963D; // hot
constexpr juce::uint32 meterGreen = 0xFF51A739; // normal

// See-through.
constexpr juce::uint32 lightAt60 = 0x99F5F7FA;      // an idle slider track
constexpr juce::uint32 lightAt8 = 0x14F5F7FA;       // a drop-down item under the mouse
constexpr juce::uint32 shownTab = 0x19E8EAED;       // the insert-effect tab that is shown
constexpr juce::uint32 progressShadow = 0xE5E9EBEE; // the glow under a progress bar
constexpr juce::uint32 raisedAt50 = 0x803D3F42;     // the cover over an effect editor
constexpr juce::uint32 panelAt50 = 0x80272829;      // the cover over the whole reverb panel
constexpr juce::uint32 barrier = 0x8A000000;        // behind a dialog
constexpr juce::uint32 shadow = 0x7F000000;         // a dialog card's shadow
} // namespace palette
