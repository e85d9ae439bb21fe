/*
 * Shows one of four screens according to the connection status and starts firmware transfers. Bus
 * events go to the handshake, which works on the same status value as this page, and then to
 * rebuild(), which derives visibility and progress from the current state. A firmware file is
 * either picked here or remembered from a jump event until the handshake asks for it. Closing the
 * window cancels the handshake before the device's port is closed.
 */
#include "pages/connect/connect_page.h"

#include "UsbTool/QZDevice.h"
#include "UsbTool/QZDeviceManager.h"
#include "style/palette.h"
#include "model/QZModelPreset.h"
#include "resource/messages.h"
#include "runtime/controller_container.h"
#include "utils/console_line.h"
#include "utils/navigator_key.h"
#include "widgets/qz_loading.h"
#include "widgets/toasat.h"

namespace
{
// May be null, so callers test it before use.
runtime::OverlayHost* navigator()
{
    return navigatorKey().currentState();
}
} // namespace

ConnectPage::ConnectPage()
    : presetModel (runtime::ControllerContainer::instance().get<QZPresetModel>()),
      statusController (runtime::ControllerContainer::instance().put (std::make_unique<ConnectionStatusController>())),
      handshake (presetModel, statusController.status, HandshakeClock::messageLoop())
{
    // Promises JUCE that paint() covers every pixel, which its fillAll does.
    setOpaque (true);
    // Added hidden; the rebuild() at the end of the constructor makes the first choice of screen.
    for (auto* screen : { &noDevice, &deviceConnected, &firmwareMode })
        addChildComponent (*screen);
    addChildComponent (console);
    // The picker may answer after the page is gone, hence the SafePointer. A refused file leaves
    // the loading dialog open and it is closed here; on acceptance updateFirmware has closed it
    // already.
    firmwareMode.onUpdatePressed = [this] {
        updateFirmware ([safe = SafePointer<ConnectPage> (this)] (bool accepted) {
            if (! accepted && safe != nullptr)
                safe->closeLoadingDialog();
        });
    };
    handshake.onFirmwareUpdater = [this] { startPendingFirmware(); };
    statusListener = statusController.status.listen ([this] (const ConnectionStatus&) { rebuild(); });

    if (auto* windows = WindowKeeper::windowManager())
        windows->addListener (this);
    QZDeviceManager::getInstance().startScanTimer();
    if (auto* windows = WindowKeeper::windowManager())
        windows->setPreventClose (true);
    listenEvent();
    rebuild();
}

ConnectPage::~ConnectPage()
{
    if (auto* windows = WindowKeeper::windowManager())
        windows->removeListener (this);
    // The listener goes first because the controller removed below owns the status it listens to.
    statusListener.reset();
    auto& container = runtime::ControllerContainer::instance();
    // Another page may have put its own controller in the container since, so only this page's own
    // one is removed.
    if (container.find<ConnectionStatusController>() == &statusController)
        container.remove<ConnectionStatusController>();
}

ConnectionStatus ConnectPage::status() const
{
    return statusController.status.get();
}

void ConnectPage::listenEvent()
{
    auto& bus = GlobalEventBus::getInstance().event;
    subscriptions.push_back (bus.on<QZDeviceStateChangeEvent> ([this] (const auto& e) { onDeviceState (e); }));
    subscriptions.push_back (bus.on<QZMessageNoticeEvent> ([this] (const auto& e) { onNotice (e); }));
    subscriptions.push_back (bus.on<QZMessageProcessEvent> ([this] (const auto& e) { onProcess (e); }));
    subscriptions.push_back (bus.on<QZJumpFirmwareEvent> ([this] (const auto& e) { onJumpFirmware (e); }));
}

// Only the loss of the device is handled here: the firmware bar is emptied and open overlays are
// popped. For other states the redraw is left to the status listener.
void ConnectPage::onDeviceState (const QZDeviceStateChangeEvent& event)
{
    handshake.deviceStateChanged (event.status);
    if (event.status == ConnectionStatus::notConnected)
    {
        firmware = 0.0;
        if (auto* host = navigator())
            host->popAll();
        rebuild();
    }
}

// Every notice, whatever its address, ends in a rebuild: the console follows the models.
void ConnectPage::onNotice (const QZMessageNoticeEvent& event)
{
    // The handshake sees the notice first, so rebuild() shows its progress with this notice
    // counted.
    handshake.noticeArrived (event.address);
    rebuild();
}

// A total of 0 returns before the division and leaves the bar as it was. Kinds other than 0 and 1
// empty it.
void ConnectPage::onProcess (const QZMessageProcessEvent& event)
{
    if (event.kind == 1 || event.kind == 0)
    {
        // a packet went out, or the transfer finished: the finish report counts every packet, so
        // the bar ends full
        if (event.total == 0)
            return;
        // The casts keep the fraction: 50 of 200 gives 0.25, where integer division would give 0.
        firmware = static_cast<double> (event.done) / static_cast<double> (event.total);
        if (event.kind == 1)
            consoleLine ("progress:" + juce::String (firmware));
    }
    else
        firmware = 0.0;
    rebuild();
}

// Only remembers the path, replacing an earlier one; the transfer starts in
// startPendingFirmware().
void ConnectPage::onJumpFirmware (const QZJumpFirmwareEvent& event)
{
    pendingFirmware = juce::String::fromUTF8 (event.path.c_str());
    rebuild();
}

void ConnectPage::rebuild()
{
    const auto shown = status();
    const bool consoleNow = shown == ConnectionStatus::connected;
    // Read before setVisible below, as the change from hidden to visible is what triggers
    // consoleShown().
    const bool consoleBefore = console.isVisible();
    noDevice.setVisible (shown == ConnectionStatus::notConnected);
    deviceConnected.setVisible (shown == ConnectionStatus::connecting);
    console.setVisible (consoleNow);
    firmwareMode.setVisible (shown == ConnectionStatus::connectedFirmware);
    // Both progress values are set even on hidden screens, so a screen is up to date when it
    // appears.
    deviceConnected.setProgress (handshake.progress());
    firmwareMode.setProgress (firmware);
    if (! consoleNow)
        return;
    // Runs once per appearance and before update(), while update() runs on every rebuild with the
    // console visible.
    if (! consoleBefore)
        console.consoleShown();
    console.update();
}

juce::Component& ConnectPage::shownScreen()
{
    switch (status())
    {
        case ConnectionStatus::notConnected: return noDevice;
        case ConnectionStatus::connecting: return deviceConnected;
        case ConnectionStatus::connected: return console;
        case ConnectionStatus::connectedFirmware: break;
    }
    // connectedFirmware leaves the switch to end here, so the function returns a screen on every
    // path.
    return firmwareMode;
}

void ConnectPage::relayout()
{
    resized();
    // setBounds calls resized() only when the size changes, so after a change of scale alone the
    // screens have to be told directly.
    for (auto* screen : { static_cast<juce::Component*> (&noDevice), static_cast<juce::Component*> (&deviceConnected),
                          static_cast<juce::Component*> (&firmwareMode), static_cast<juce::Component*> (&console) })
        screen->resized();
    repaint();
}

void ConnectPage::resized()
{
    for (auto* screen : { static_cast<juce::Component*> (&noDevice), static_cast<juce::Component*> (&deviceConnected),
                          static_cast<juce::Component*> (&firmwareMode), static_cast<juce::Component*> (&console) })
        screen->setBounds (getLocalBounds());
}

void ConnectPage::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (palette::ground));
}

// ---- firmware update from the firmware screen

void ConnectPage::showLoadingDialog()
{
    loadingDialog = LoadingDialog::show (std::make_unique<LoadingDialog> ("", 180.0f, 300.0f), this);
}

// Clears the pointer after closing, so a repeated call does nothing.
void ConnectPage::closeLoadingDialog()
{
    if (loadingDialog != nullptr)
        loadingDialog->close();
    loadingDialog = nullptr;
}

namespace
{
// The firmware screen's rule for a file's name: the part after its last "." is exactly "bin".
bool hasBinExtension (const juce::File& file)
{
    const auto name = file.getFileName();
    const auto dot = name.lastIndexOfChar ('.');
    // The comparison is case-sensitive and looks at the last dot only: "fw.v2.bin" passes, while
    // "fw.BIN", "fw.bin.old" and a plain "bin" fail.
    return dot >= 0 && name.substring (dot + 1) == "bin";
}

// Without a current device nothing is sent or logged; the library's result goes to the console
// line only.
void startUpdate (const juce::String& path)
{
    if (auto device = QZDeviceManager::getInstance().getCurrentDevice())
        consoleLine ("startUpdateFirmware " + path + " result:" + juce::String (device->startUpdateFirmware (path)));
}
} // namespace

// Reports through `done`: true after a cancel as well as after a start, false after a refused
// file. On false the loading dialog is still open and the caller must close it. If the page is
// gone by then, `done` is not called.
void ConnectPage::updateFirmware (std::function<void (bool accepted)> done)
{
    auto picked = [safe = SafePointer<ConnectPage> (this), done = std::move (done)] (const firmware_file::Picked& pick,
                                                                                     LoadingDialog& loading) {
        if (safe == nullptr)
            return;
        // The picker opened this dialog; keeping its pointer lets closeLoadingDialog() act on it.
        safe->loadingDialog = &loading;
        if (pick.cancelled())
        {
            safe->closeLoadingDialog();
            done (true);
            return;
        }
        // The name is tested before the marker, so each kind of refusal has its own message.
        if (! hasBinExtension (pick.file))
        {
            Toast::showToast (tr ("Please check the file you want to update and try again. "));
            done (false);
            return;
        }
        if (! pick.carriesMarker)
        {
            Toast::showToast (tr ("The firmware file is not compatible with your device. "));
            done (false);
            return;
        }
        startUpdate (pick.file.getFullPathName());
        safe->closeLoadingDialog();
        done (true);
    };
    firmware_file::pick (this, chooseFirmwareFile, std::move (picked));
}

// The file chosen in the firmware dialog is tested again now that the updater asks for it: it
// may have changed or gone since.
void ConnectPage::startPendingFirmware()
{
    if (! pendingFirmware)
        return;
    const auto path = *pendingFirmware;
    // Cleared before the test, so each remembered path is used once, even when refused; another
    // attempt needs a new jump event.
    pendingFirmware.reset();
    // The absolute-path test comes first because juce::File expects an absolute path.
    if (juce::File::isAbsolutePath (path) && firmware_file::carriesMarker (juce::File (path)))
        startUpdate (path);
    else
        Toast::showToast (tr ("The firmware file is not compatible with your device. "));
}

// ---- window events

void ConnectPage::onWindowResize()
{
    window.resized();
}

void ConnectPage::onWindowMaximize()
{
    window.maximised();
}

// Nothing of the screen runs after the window closed, and the library's late reports for the
// device are dropped (the device itself stays connected).
void ConnectPage::onWindowClose()
{
    // The first callback puts up the loading dialog and the second does the teardown. The
    // handshake is cancelled before the port closes, so its steps do not run on against a closed
    // port.
    window.closeRequested ([this] { showLoadingDialog(); },
                           [this] {
                               closeLoadingDialog();
                               handshake.cancel();
                               if (auto device = QZDeviceManager::getInstance().getCurrentDevice())
                                   device->getPort().close();
                           });
}
