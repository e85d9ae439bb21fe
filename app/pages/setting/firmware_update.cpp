/*
 * Runs the dialog in which a firmware file is picked and handed over for the update. chooseFile()
 * opens the picker and its callback stores an accepted path through setChosenPath(), which also
 * shows it. update() checks that file once more, notifies the global model, fires an event with
 * the path and closes the dialog. An empty `path` means that no accepted file is chosen.
 */
#include "pages/setting/firmware_update.h"

#include "EventBus/global_event_bus.h"
#include "model/QZModelGlobal.h"
#include "pages/setting/firmware_update_layout.h"
#include "resource/messages.h"
#include "runtime/controller_container.h"
#include "style/palette.h"
#include "style/ui_scale.h"
#include "utils/navigator_key.h"
#include "widgets/asset_image.h"
#include "widgets/dialog_card.h"
#include "widgets/dialog_helper.h"
#include "widgets/qz_loading.h"
#include "widgets/toasat.h"

namespace
{
const juce::Colour panelColour (palette::panel), wellColour (palette::ground), dividerColour (palette::raised);
const juce::Colour titleColour (palette::light), textColour (palette::dimText);
constexpr double panelCorner = 8, border = 2, pathCorner = 4, helpCorner = 24;
constexpr double titleSize = 36, textSize = 28, helpTitleSize = 32, stepsLineHeight = 1.25;

constexpr const char* notCompatible = "The firmware file is not compatible with your device. ";
constexpr const char* noFileChosen = "Please check the file you want to update and try again. ";
// These strings are what tr() is given to look up, so a change of wording here has to be matched
// in the translations.
constexpr const char* steps[] = {
    "1.Press and hold the \"ON AIR/DIRECT\" button while revonnecting to USB",
    "2.Launch software and click \"Update\" button. Browse and choose your firmware file. Wait till it is finished,restart your device,and DONE!",
};

// The dialog's rule for a file's name: the last part after splitting it at every "." is exactly
// "bin" (so a file named plainly "bin" passes).
bool lastPartIsBin (const juce::String& name)
{
    // The comparison is case-sensitive: "fw.v2.bin" passes, while "fw.BIN" and "fw.bin.zip" do
    // not.
    return name.fromLastOccurrenceOf (".", false, false) == "bin";
}

TextStyle styleOf (juce::Colour colour, double designSize)
{
    return { colour, StSize::scaled (designSize), interfaceFontFamily() };
}

FirmwareUpdateLayout layoutOf (const juce::Component& c)
{
    return firmwareUpdateLayout (c.getLocalBounds().toFloat(), uiScale);
}
} // namespace

// Returns null when no navigator is found for the context. Otherwise the host owns the dialog, and
// the returned pointer is only valid as long as the host keeps it.
FirmwareUpdate* FirmwareUpdate::show (const juce::Component* context)
{
    auto* host = navigatorOf (context);
    if (host == nullptr)
        return nullptr;
    // a dialog like the others: the barrier dims, a tap outside or Escape closes it
    auto options = MyDialog::defaultRouteOptions();
    options.placement = runtime::RoutePlacement::fill; // the panel is centred by the dialog itself
    return static_cast<FirmwareUpdate*> (&host->push (std::make_unique<FirmwareUpdate>(), std::move (options)));
}

// The model is looked up with find(), so the pointer may be null; update() then skips the call on
// it and still fires the event.
FirmwareUpdate::FirmwareUpdate() : globalModel (runtime::ControllerContainer::instance().find<QZGlobalModel>())
{
    closer.setComponentID ("firmware.close");
    file.setComponentID ("firmware.file");
    pathText.setComponentID ("firmware.path");
    updater.setComponentID ("firmware.update");
    closer.onTap = [this] { close(); };
    file.onTap = [this] { chooseFile(); };
    updater.onPress = [this] { update(); };
    pathText.setJustification (juce::Justification::centredLeft);
    for (auto* child : std::initializer_list<juce::Component*> { &closer, &file, &pathText, &updater })
        addAndMakeVisible (child);
}

// Being open means sitting under an overlay host. A live pointer alone does not show that, which
// is why the picker's callback tests both.
bool FirmwareUpdate::isOpen() const
{
    return findParentComponentOfClass<runtime::OverlayHost>() != nullptr;
}

void FirmwareUpdate::close()
{
    closeRouteOf (*this);
}

// The one place that changes `path`, so that the text shown and the file update() would use stay
// the same.
void FirmwareUpdate::setChosenPath (const juce::String& newPath)
{
    path = newPath;
    pathText.setText (path);
}

void FirmwareUpdate::chooseFile()
{
    // The callback may run after the dialog is deleted. The SafePointer turns null in that case,
    // where a captured `this` would dangle.
    auto picked = [safe = SafePointer<FirmwareUpdate> (this)] (const firmware_file::Picked& pick, LoadingDialog& loading) {
        // a dialog that was closed meanwhile (a lost device closes every route) is left alone
        if (safe == nullptr || ! safe->isOpen())
            return;
        juce::String result;
        if (! pick.cancelled())
        {
            // Both the name and the marker must fit. If either fails `result` stays empty, so a
            // refused file clears an earlier choice just as cancelling does.
            if (lastPartIsBin (pick.file.getFileName()) && pick.carriesMarker)
                result = pick.file.getFullPathName();
            else
                Toast::showToast (tr (notCompatible));
        }
        safe->setChosenPath (result); // cancelling clears an earlier choice
        loading.close();
    };
    firmware_file::pick (this, chooseFirmwareFile, std::move (picked));
}

void FirmwareUpdate::update()
{
    if (path.isEmpty())
    {
        Toast::showToast (tr (noFileChosen));
        return;
    }
    // the file may have changed or gone since it was chosen: nothing is sent for it then
    if (! firmware_file::carriesMarker (juce::File (path)))
    {
        Toast::showToast (tr (notCompatible));
        // With the path cleared, another press on the button asks for a file instead of checking
        // the refused one again.
        setChosenPath ({});
        return;
    }
    if (globalModel != nullptr)
        globalModel->appJumpFirmware();
    GlobalEventBus::getInstance().event.fire (QZJumpFirmwareEvent { path.toStdString() });
    // Closing comes last because it can end the life of this object. The event was given its own
    // copy of the path, so it does not depend on the dialog.
    close();
}

// The dialog's route fills the whole host, so its bounds cover the barrier too. Refusing points
// outside the drawn panel lets those taps reach the barrier, which closes the dialog; without this
// the dialog itself would take them.
bool FirmwareUpdate::hitTest (int x, int y)
{
    return layoutOf (*this).panel.contains ((float) x, (float) y);
}

void FirmwareUpdate::resized()
{
    const auto l = layoutOf (*this);
    closer.setBounds (l.closeButton.toNearestInt());
    file.setBounds (l.fileButton.toNearestInt());
    pathText.setBounds (l.pathText.toNearestInt());
    updater.setBounds (l.updateButton.toNearestInt());
    // The style is fetched anew at each resize, so the path's text follows the scale as the
    // painted texts do.
    pathText.setStyle (StandardTextStyle::body());
}

void FirmwareUpdate::paint (juce::Graphics& g)
{
    const auto l = layoutOf (*this);
    const auto s = &StSize::scaled;
    dialog_card::paint (g, l.panel, s (panelCorner), s (border), panelColour);

    drawText (g, tr ("Firmware Update"), styleOf (titleColour, titleSize), l.title, juce::Justification::centredLeft, 1);
    g.setColour (dividerColour);
    g.fillRect (l.divider);
    drawText (g, tr ("Please select the firmware file(.bin) in location"), styleOf (textColour, textSize), l.instruction,
              juce::Justification::centred, 1);

    g.setColour (wellColour);
    g.fillRoundedRectangle (l.pathBox, s (pathCorner));

    drawText (g, tr ("Cannot update the firmware?"), styleOf (titleColour, helpTitleSize), l.helpTitle,
              juce::Justification::centredLeft, 1);
    g.setColour (wellColour);
    g.fillRoundedRectangle (l.helpBox, s (helpCorner));
    asset_image::draw (g, helpImage, l.picture);

    auto stepStyle = styleOf (textColour, textSize);
    // A line-height factor, set on this copy only; the single-line texts keep the style as
    // styleOf() returns it.
    stepStyle.height = static_cast<float> (stepsLineHeight);
    juce::String text;
    // Each step is translated separately and ends with a line break; trimEnd() below takes off the
    // last one, which would add an empty line.
    for (const auto* step : steps)
        text << tr (step) << "\n";
    drawText (g, text.trimEnd(), stepStyle, l.steps, juce::Justification::topLeft, 4);
}
