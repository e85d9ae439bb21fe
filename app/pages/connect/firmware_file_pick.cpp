/*
 * Runs a firmware pick asynchronously: the loading dialog opens first, and the picker's callback
 * tests the file and calls done only while that dialog is still in place.
 */
#include "pages/connect/firmware_file_pick.h"

#include "UsbTool/QZDevice.h"
#include "resource/messages.h"
#include "widgets/file_picker_dialog.h"
#include "widgets/qz_loading.h"

namespace firmware_file
{
bool carriesMarker (const juce::File& file)
{
    // The size test comes first, so an oversized file is never opened.
    return file.getSize() <= maxFileSize && QZDevice::isDeviceFirmware (file);
}

void pick (const juce::Component* context, const Picker& picker, Done done)
{
    auto* loading = LoadingDialog::show (std::make_unique<LoadingDialog> ("", 180.0f, 300.0f), context);
    if (loading == nullptr)
        return;

    // The pointer turns null once the dialog is deleted; the parent search also catches one that
    // still exists but has left its overlay.
    auto chosen = [waiting = juce::Component::SafePointer<LoadingDialog> (loading), done = std::move (done)] (const juce::File& file) {
        // The dialog closed (and with it the pick) when it no longer stands in a route.
        if (waiting == nullptr || waiting->findParentComponentOfClass<runtime::OverlayHost>() == nullptr)
            return;
        done (Picked { file, file != juce::File() && carriesMarker (file) }, *waiting);
    };
    if (picker)
        picker (std::move (chosen));
    else
        FilePickerDialog::show ({ tr ("Firmware Update"), "*.bin" }, loading, std::move (chosen));
}
} // namespace firmware_file
