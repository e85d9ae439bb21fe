#pragma once

#include <functional>
#include <optional>

#include <juce_gui_basics/juce_gui_basics.h>

#include "EventBus/global_event_bus.h"
#include "pages/connect/connect_status_screen.h"
#include "pages/connect/connection_handshake.h"
#include "pages/connect/connection_status_controller.h"
#include "pages/connect/firmware_file_pick.h"
#include "pages/connect/console/console_screen.h"
#include "pages/connect/window_keeper.h"
#include "runtime/plugins/window_manager.h"
#include "widgets/qz_loading.h"

class QZPresetModel;

// The root screen: follows the mixer's connection and shows one of four long-lived screens (no
// device, device connected with the handshake's bar, the console, firmware mode). It hands the
// bus's events to the connection handshake (ConnectionHandshake) and shows where it is, starts a
// pending firmware update when the mixer comes back in its firmware updater, sends a firmware
// file chosen on the firmware screen, and passes the window's resize, maximise and close events
// to its WindowKeeper (which stores the window size for the next start).
//
// Its bus handlers and timers live exactly as long as the screen: once it is gone nothing of it
// runs. Needs QZPresetModel in the state container; registers ConnectionStatusController there.
// Message thread only.
class ConnectPage : public juce::Component, public plugins::WindowListener
{
public:
    ConnectPage();
    ~ConnectPage() override;

    ConnectionStatus status() const;
    double handshakeProgress() const noexcept { return handshake.progress(); }
    double firmwareProgress() const noexcept { return firmware; }
    const std::optional<juce::String>& pendingFirmwarePath() const noexcept { return pendingFirmware; }

    // The screen shown now.
    juce::Component& shownScreen();
    ConnectStatusScreen& noDeviceScreen() noexcept { return noDevice; }
    ConnectStatusScreen& deviceConnectedScreen() noexcept { return deviceConnected; }
    ConnectStatusScreen& firmwareScreen() noexcept { return firmwareMode; }
    ConsoleScreen& consoleScreen() noexcept { return console; }

    // The firmware screen's update: shows a loading dialog, lets the user pick a file and starts
    // the update with it; reports false when the file was refused (a toast says why; the loading
    // dialog is then left for the caller to close) and true otherwise (also on cancel). A pick
    // that ends after the mixer was lost (its loading dialog closed with every route) reports
    // nothing and starts nothing.
    void updateFirmware (std::function<void (bool accepted)> done);
    // The file-open dialog of updateFirmware; the in-window file picker unless replaced.
    firmware_file::Picker chooseFirmwareFile;

    // The UI scale changed: every screen lays itself out again.
    void relayout();

    void onWindowResize() override;
    void onWindowMaximize() override;
    void onWindowClose() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

private:
    void listenEvent();
    void onDeviceState (const QZDeviceStateChangeEvent& event);
    void onNotice (const QZMessageNoticeEvent& event);
    void onProcess (const QZMessageProcessEvent& event);
    void onJumpFirmware (const QZJumpFirmwareEvent& event);
    // After every change of the screen's state: the screen to show and what it shows.
    void rebuild();

    void showLoadingDialog();
    void startPendingFirmware();
    void closeLoadingDialog();

    QZPresetModel& presetModel;
    ConnectionStatusController& statusController;
    runtime::Observable<ConnectionStatus>::Listener statusListener;

    ConnectionHandshake handshake;
    double firmware = 0.0;
    std::optional<juce::String> pendingFirmware;

    WindowKeeper window;

    juce::Component::SafePointer<LoadingDialog> loadingDialog;

    ConnectStatusScreen noDevice { ConnectStatusScreen::Kind::noDevice };
    ConnectStatusScreen deviceConnected { ConnectStatusScreen::Kind::deviceConnected };
    ConnectStatusScreen firmwareMode { ConnectStatusScreen::Kind::firmware };
    ConsoleScreen console;

    std::vector<runtime::EventBus::Subscription> subscriptions;
};
