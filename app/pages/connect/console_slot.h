#pragma once

#include "pages/connect/console_section.h"

// The place of one console section that is not built yet: an empty area with the section's name
// (its component name), drawn as a faint panel. Message thread only.
class ConsoleSlot : public ConsoleSection
{
public:
    explicit ConsoleSlot (const juce::String& sectionName);
    void paint (juce::Graphics& g) override;
};
