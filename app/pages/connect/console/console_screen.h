#pragma once

#include <array>

#include <juce_gui_basics/juce_gui_basics.h>

#include "pages/bus_controller/bus_controller.h"
#include "pages/connect/console/console_section.h"
#include "pages/input_channel/input_channel.h"
#include "pages/insert_effect/insert_effect.h"
#include "pages/playback_channel/playback_channel.h"
#include "pages/reverb/reverb.h"
#include "pages/setting/setting.h"
#include "pages/status_bar/status_bar.h"

// The mixing console (status connected): every section at its place in the console layout.
// Made once with the connect screen and kept for the run: hidden while another screen shows.
// Message thread only.
class ConsoleScreen : public ConsoleRoot
{
public:
    ConsoleScreen();

    // A message from the mixer arrived (or the console just showed): every section follows the
    // models and repaints what changed.
    void update();
    // The console shows for a new connection: every section's per-connection state starts again.
    void consoleShown();
    // The user acted on a control of the console (a tap, a wheel step, a typed value, a drag, a
    // model choice): the console follows at once, as after a message from the mixer, whether or
    // not a message follows.
    void actionRan() override;

    void resized() override;

    InputChannel inputChannel;
    InsertEffect insertEffect;
    PlayBackChannel playBackChannel;
    Reverb reverb;
    BusController busController;
    StatusBar statusBar;
    Setting setting;

private:
    std::array<ConsoleSection*, 7> sections();
};
