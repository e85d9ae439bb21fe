#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "pages/connect/connect_page.h"
#include "widgets/measure_size.h"

// The home screen: creates the three model controllers (QZPresetModel, QZGlobalModel, then
// QZModuleManager, which finds the other two), restarts the device scan, restores the
// always-on-top switch, keeps uiScale in step with its size and shows the connect screen, its
// only content. Created once by the application; lives for the run. Message thread only.
class MyHomePage : public juce::Component
{
public:
    MyHomePage();
    ~MyHomePage() override;

    ConnectPage& connectPage() noexcept { return *connect; }

    void resized() override;

private:
    // Restores buttonStateMap "top" from "isAlwaysOnTop" (unset: off) and the window with it.
    void loadTopState();
    // A new size of the content: uiScale follows and every screen lays itself out again.
    void sizeChanged (int width, int height);

    std::unique_ptr<ConnectPage> connect;
    std::unique_ptr<MeasureSize> measure;
};
