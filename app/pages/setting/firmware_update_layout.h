#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the firmware dialog's parts stand, in pixels: a panel of 1364 x 1198 design units times
// `scale`, centred in the dialog's bounds, holding from the top the header (title and close
// button), a divider, the instruction, the path box with the file button, "Update", the help
// title and the help box with its picture and steps. Pure.
struct FirmwareUpdateLayout
{
    juce::Rectangle<float> panel, title, closeButton, divider, instruction, pathBox, pathText, fileButton, updateButton,
        helpTitle, helpBox, picture, steps;
};

FirmwareUpdateLayout firmwareUpdateLayout (juce::Rectangle<float> bounds, double scale);
