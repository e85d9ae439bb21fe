#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "pages/connect/firmware_file_pick.h"
#include "style/text.h"
#include "widgets/image_switch.h"
#include "widgets/update_button.h"

class QZGlobalModel;

// The firmware update dialog, opened from the settings menu while the mixer runs normally: the
// user picks a firmware file (a .bin file carrying the mixer's marker), sees its path, and
// "Update" asks the mixer to restart in its firmware updater and hands the path to the connect
// screen, which sends the file when the updater answers. Below, help for starting the updater
// by hand. A centred panel over a dimming barrier; a tap outside it, Escape or its close button
// closes it. Every opening starts with no file chosen.
//
// Controls: firmware.close, firmware.file, firmware.path (the path box), firmware.update.
// Message thread only.
class FirmwareUpdate : public juce::Component
{
public:
    static constexpr const char* closeImage = "assets/images/btn_close.png";
    static constexpr const char* fileImage = "assets/images/open_file.png";
    static constexpr const char* helpImage = "assets/images/img_update.png";

    // Opens a new dialog as a route of the navigator that holds `context` (the nearest overlay
    // host above it, else the application's). Gives the dialog, or nullptr when there is no
    // navigator.
    static FirmwareUpdate* show (const juce::Component* context);

    FirmwareUpdate();

    // The accepted file's path; empty while none is chosen.
    const juce::String& chosenPath() const noexcept { return path; }

    // The file button: the loading dialog, the file-open dialog, the checks.
    void chooseFile();
    // The "Update" button.
    void update();
    // Closes the dialog (and anything above it); nothing when it is not shown.
    void close();

    // The file-open dialog of chooseFile; the in-window file picker unless replaced.
    firmware_file::Picker chooseFirmwareFile;

    ImageSwitch& closeButton() noexcept { return closer; }
    ImageSwitch& fileButton() noexcept { return file; }
    StText& pathBox() noexcept { return pathText; }
    UpdateButton& updateButton() noexcept { return updater; }

    bool hitTest (int x, int y) override; // only the panel takes clicks; the rest is the barrier's
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    // Whether the dialog still stands in a route of the navigator.
    bool isOpen() const;
    void setChosenPath (const juce::String& newPath);

    QZGlobalModel* const globalModel;
    juce::String path;

    ImageSwitch closer { ImageSwitch::images (closeImage, closeImage) };
    ImageSwitch file { ImageSwitch::images (fileImage, fileImage) };
    StText pathText;
    UpdateButton updater;
};
