/*
 * Builds the home screen and turns changes of its size into the interface scale. resized() passes
 * the bounds to the measuring wrapper, whose callback leads to sizeChanged(), and that updates
 * uiScale and lays out the connect screen. The models are created before the device scan starts
 * and before the screen exists.
 */
#include "main/my_home_page.h"

#include "UsbTool/QZDeviceManager.h"
#include "main/change_scale.h"
#include "utils/screen_globals.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "model/QZModuleManager.h"
#include "resource/buttonState.h"
#include "runtime/controller_container.h"
#include "runtime/plugins/plugin_registry.h"
#include "style/ui_scale.h"
#include "utils/console_line.h"

namespace
{
// The models of the run, in the order the module manager needs them.
void createModels()
{
    auto& container = runtime::ControllerContainer::instance();
    container.put (std::make_unique<QZPresetModel>());
    container.put (std::make_unique<QZGlobalModel>());
    container.put (std::make_unique<QZModuleManager> (container));
}
} // namespace

MyHomePage::MyHomePage()
{
    setOpaque (true);
    createModels();
    QZDeviceManager::getInstance().startScanTimer();
    loadTopState();
    connect = std::make_unique<ConnectPage>();
    // The wrapper refers to *connect and its callback uses `connect`, so the screen has to be
    // created first.
    measure = std::make_unique<MeasureSize> (*connect, [this] (int width, int height) { sizeChanged (width, height); });
    addAndMakeVisible (*measure);
}

MyHomePage::~MyHomePage()
{
    measure = nullptr; // before the screen it measures
}

void MyHomePage::loadTopState()
{
    const bool onTop = prefs != nullptr && prefs->getBool ("isAlwaysOnTop").value_or (false);
    // The switch is set even when no window manager is registered; only the call on the window is
    // skipped then.
    buttonStateMap.set (SwitchKey::top, onTop);
    if (auto* windows = plugins::PluginRegistry::instance().find<plugins::WindowManager>())
        windows->setAlwaysOnTop (buttonStateMap[SwitchKey::top]);
}

void MyHomePage::resized()
{
    consoleLine ("size:width " + juce::String (getWidth()));
    consoleLine ("size:height " + juce::String (getHeight()));
    measure->setBounds (getLocalBounds());
}

void MyHomePage::sizeChanged (int width, int height)
{
    consoleLine ("size:Change " + juce::String (height));
    // The scale changes before relayout(), otherwise the screen would be laid out with the
    // previous one.
    changeScale2 ({ static_cast<double> (width), static_cast<double> (height) });
    consoleLine ("size:" + juce::String (uiScale));
    connect->relayout();
}
