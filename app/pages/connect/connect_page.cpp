#include "pages/connect/connect_page.h"

#include "UsbTool/QZDevice.h"
#include "UsbTool/QZDeviceManager.h"
#include "style/palette.h"
#include "utils/screen_globals.h"
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "resource/messages.h"
#include "runtime/controller_container.h"
#include "runtime/plugins/plugin_registry.h"
#include "utils/console_line.h"
#include "utils/navigator_key.h"
#include "widgets/qz_loading.h"
#include "widgets/toasat.h"

namespace
{
constexpr uint32_t softStateAnswer = 0x10013;
constexpr uint32_t presetBlock = 0x10;
constexpr uint32_t globalBlock = 0x11;
constexpr uint32_t firmwareAnswer = 0x12000000;
constexpr int resizeSettleMs = 500;
constexpr int maximiseSettleMs = 500;
constexpr int closeDelayMs = 1000;

// The window manager while the host has it (it goes before the screens at the end of the run).
plugins::WindowManager* windowManager()
{
    return plugins::PluginRegistry::instance().find<plugins::WindowManager>();
}

runtime::OverlayHost* navigator()
{
    return navigatorKey().currentState();
}
} // namespace

ConnectPage::ConnectPage()
    : presetModel (runtime::ControllerContainer::instance().get<QZPresetModel>()),
      statusController (runtime::ControllerContainer::instance().put (std::make_unique<ConnectionStatusController>()))
{
    setOpaque (true);
    for (auto* screen : { &noDevice, &deviceConnected, &firmwareMode })
        addChildComponent (*screen);
    addChildComponent (console);
    firmwareMode.onUpdatePressed = [this] {
        updateFirmware ([safe = SafePointer<ConnectPage> (this)] (bool accepted) {
            if (! accepted && safe != nullptr)
                safe->closeLoadingDialog();
        });
    };
    statusListener = statusController.status.listen ([this] (const ConnectionStatus&) { rebuild(); });

    if (auto* windows = windowManager())
        windows->addListener (this);
    QZDeviceManager::getInstance().startScanTimer();
    if (auto* windows = windowManager())
        windows->setPreventClose (true);
    listenEvent();
    rebuild();
}

ConnectPage::~ConnectPage()
{
    if (auto* windows = windowManager())
        windows->removeListener (this);
    statusListener.reset();
    auto& container = runtime::ControllerContainer::instance();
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

void ConnectPage::onDeviceState (const QZDeviceStateChangeEvent& event)
{
    consoleLine ("QZDeviceStateChangeEvent status:" + juce::String (toString (event.status)));
    statusController.status = event.status;
    if (event.status == ConnectionStatus::connecting)
    {
        presetModel.setDeviceCompress();
        handshakeTimer.startProbes ([this] { presetModel.requestSoftState (true); },
                                    [this] { presetModel.requestSoftState (false); });
    }
    else if (event.status == ConnectionStatus::notConnected)
    {
        consoleLine ("Disconnect");
        handshakeTimer.cancel();
        firmware = 0.0;
        if (auto* host = navigator())
            host->popAll();
        rebuild();
    }
}

void ConnectPage::onNotice (const QZMessageNoticeEvent& event)
{
    switch (event.address)
    {
        case softStateAnswer:
            handshakeTimer.cancel();
            handshake = 0.33;
            handshakeTimer.startRequests ([this] { presetModel.reqPresetData(); });
            break;
        case presetBlock:
            handshakeTimer.cancel();
            handshake = 0.66;
            handshakeTimer.startRequests ([] {
                if (auto* global = runtime::ControllerContainer::instance().find<QZGlobalModel>())
                    global->reqGlobalData();
            });
            break;
        case globalBlock:
            handshakeTimer.cancel();
            handshake = 0.0;
            statusController.status = ConnectionStatus::connected;
            break;
        case firmwareAnswer:
            handshakeTimer.cancel();
            statusController.status = ConnectionStatus::connectedFirmware;
            startPendingFirmware();
            break;
        default:
            break;
    }
    rebuild();
}

void ConnectPage::onProcess (const QZMessageProcessEvent& event)
{
    if (event.kind == 1 || event.kind == 0)
    {
        // a packet went out, or the transfer finished: the finish report counts every packet, so
        // the bar ends full
        if (event.total == 0)
            return;
        firmware = static_cast<double> (event.done) / static_cast<double> (event.total);
        if (event.kind == 1)
            consoleLine ("progress:" + juce::String (firmware));
    }
    else
        firmware = 0.0;
    rebuild();
}

void ConnectPage::onJumpFirmware (const QZJumpFirmwareEvent& event)
{
    pendingFirmware = juce::String::fromUTF8 (event.path.c_str());
    rebuild();
}

void ConnectPage::rebuild()
{
    const auto shown = status();
    const bool consoleNow = shown == ConnectionStatus::connected;
    const bool consoleBefore = console.isVisible();
    noDevice.setVisible (shown == ConnectionStatus::notConnected);
    deviceConnected.setVisible (shown == ConnectionStatus::connecting);
    console.setVisible (consoleNow);
    firmwareMode.setVisible (shown == ConnectionStatus::connectedFirmware);
    deviceConnected.setProgress (handshake);
    firmwareMode.setProgress (firmware);
    if (! consoleNow)
        return;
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
    return firmwareMode;
}

void ConnectPage::relayout()
{
    resized();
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
    return dot >= 0 && name.substring (dot + 1) == "bin";
}

void startUpdate (const juce::String& path)
{
    if (auto device = QZDeviceManager::getInstance().getCurrentDevice())
        consoleLine ("startUpdateFirmware " + path + " result:" + juce::String (device->startUpdateFirmware (path)));
}
} // namespace

void ConnectPage::updateFirmware (std::function<void (bool accepted)> done)
{
    auto picked = [safe = SafePointer<ConnectPage> (this), done = std::move (done)] (const firmware_file::Picked& pick,
                                                                                     LoadingDialog& loading) {
        if (safe == nullptr)
            return;
        safe->loadingDialog = &loading;
        if (pick.cancelled())
        {
            safe->closeLoadingDialog();
            done (true);
            return;
        }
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
    pendingFirmware.reset();
    if (juce::File::isAbsolutePath (path) && firmware_file::carriesMarker (juce::File (path)))
        startUpdate (path);
    else
        Toast::showToast (tr ("The firmware file is not compatible with your device. "));
}

// ---- window events

void ConnectPage::onWindowResize()
{
    if (resizeTimer.isPending())
    {
        resizeTimer.cancel();
        consoleLine (juce::String::fromUTF8 ("窗口大小发生变化,重复执行"));
    }
    resizeTimer.start (resizeSettleMs, [this] { storeWindowSize(); });
}

void ConnectPage::storeWindowSize()
{
    consoleLine (juce::String::fromUTF8 ("窗口大小发生变化，执行操作"));
    auto* windows = windowManager();
    if (windows == nullptr || prefs == nullptr)
        return;
    const auto size = windows->getSize();
    prefs->setDouble ("window_width", size.width);
    prefs->setDouble ("window_height", size.height);
}

void ConnectPage::onWindowMaximize()
{
    auto* windows = windowManager();
    const bool maximised = windows != nullptr && windows->isMaximized();
    consoleLine (juce::String::fromUTF8 ("窗口已最大:") + (maximised ? "true" : "false"));
    if (maximised)
        maximiseDelay.start (maximiseSettleMs, [this] { storeMaximisedSize(); });
}

void ConnectPage::storeMaximisedSize()
{
    auto* windows = windowManager();
    if (windows == nullptr)
        return;
    const auto size = windows->getSize();
    if (size.width >= 1071 && prefs != nullptr)
    {
        prefs->setDouble ("window_width", 1071);
        prefs->setDouble ("window_height", 843);
    }
    consoleLine (juce::String::fromUTF8 ("窗口width") + juce::String (size.width));
    consoleLine (juce::String::fromUTF8 ("窗口height") + juce::String (size.height));
}

void ConnectPage::onWindowClose()
{
    consoleLine (juce::String::fromUTF8 ("应用退出"));
    if (closing)
        return;
    closing = true;
    showLoadingDialog();
    closeDelay.start (closeDelayMs, [this] { finishClose(); });
}

void ConnectPage::finishClose()
{
    closeLoadingDialog();
    // Nothing of the screen runs after the window closed, and the library's late reports for the
    // device are dropped (the device itself stays connected).
    handshakeTimer.cancel();
    resizeTimer.cancel();
    maximiseDelay.cancel();
    if (auto device = QZDeviceManager::getInstance().getCurrentDevice())
        device->getPort().close();
    if (auto* windows = windowManager())
    {
        windows->setPreventClose (false);
        windows->close();
    }
}
