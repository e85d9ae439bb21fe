#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "pages/connect/console_slot.h"

// The mixing console (status connected): every section at its place in the console layout.
// Long-lived; the connect screen updates it after every message from the mixer. Message thread
// only.
class ConsoleScreen : public juce::Component
{
public:
    ConsoleScreen();

    // A message from the mixer arrived: the sections follow the models.
    void update();

    void resized() override;

    ConsoleSlot inputChannel { "InputChannel" };
    ConsoleSlot insertEffect { "InsertEffect" };
    ConsoleSlot playBackChannel { "PlayBackChannel" };
    ConsoleSlot reverb { "Reverb" };
    ConsoleSlot busController { "BusController" };
    ConsoleSlot statusBar { "StatusBar" };
    ConsoleSlot setting { "Setting" };
};
