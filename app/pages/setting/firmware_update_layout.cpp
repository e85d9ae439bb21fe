/*
 * Stacks the dialog's parts from top to bottom, each placed at the bottom of an earlier one plus a
 * gap, so changing one height or gap moves what follows. With the present numbers the help box
 * ends 919 design units below the panel's top, leaving 277 inside the border. The panel keeps its
 * size even in smaller bounds and then reaches beyond them.
 */
#include "pages/setting/firmware_update_layout.h"

namespace
{
// design units
constexpr double panelWidth = 1364, panelHeight = 1198, border = 2, rowWidth = 1284;
constexpr double headerTop = 35, headerHeight = 40, closeSize = 40, dividerGap = 25, dividerHeight = 2;
// The path row must add up: 1012 for the path, 20 for the gap and 60 for the file button make its
// width of 1092.
constexpr double instructionGap = 65, instructionHeight = 28, pathRowGap = 20, pathRowWidth = 1092, pathWidth = 1012;
constexpr double pathHeight = 60, pathPadding = 16, fileGap = 20, fileSize = 60, updateGap = 20, updateWidth = 166;
constexpr double updateHeight = 68, helpTitleGap = 80, helpTitleWidth = 700, helpTitleHeight = 32, helpBoxGap = 20;
// The help box's content takes 35 + 204 + 35 + 108 = 382 of its 422 units, so 40 remain below the
// steps.
constexpr double helpBoxWidth = 1204, helpBoxHeight = 422, pictureGap = 35, pictureWidth = 1092, pictureHeight = 204;
constexpr double stepsGap = 35, stepsWidth = 1092, stepsHeight = 108;
} // namespace

FirmwareUpdateLayout firmwareUpdateLayout (juce::Rectangle<float> bounds, double scale)
{
    const auto s = [scale] (double designUnits) { return static_cast<float> (designUnits * scale); };
    FirmwareUpdateLayout l;
    l.panel = juce::Rectangle<float> (s (panelWidth), s (panelHeight)).withCentre (bounds.getCentre());
    const auto inner = l.panel.reduced (s (border));
    // a box of design size w x h centred across the panel, at y
    const auto centred = [&] (float y, double w, double h) {
        // Units are mixed: `y` is already in pixels, while `w` and `h` are design units scaled
        // here. Passing a scaled size would scale it twice.
        return juce::Rectangle<float> (inner.getCentreX() - s (w) / 2, y, s (w), s (h));
    };

    const auto header = centred (inner.getY() + s (headerTop), rowWidth, headerHeight);
    // Title and close button share the header without overlap: 1244 units for the title, the last
    // 40 for the button.
    l.closeButton = header.withLeft (header.getRight() - s (closeSize));
    l.title = header.withTrimmedRight (s (closeSize));
    l.divider = centred (header.getBottom() + s (dividerGap), rowWidth, dividerHeight);
    l.instruction = centred (l.divider.getBottom() + s (instructionGap), rowWidth, instructionHeight);

    auto pathRow = centred (l.instruction.getBottom() + s (pathRowGap), pathRowWidth, pathHeight);
    l.pathBox = pathRow.removeFromLeft (s (pathWidth));
    l.pathText = l.pathBox.reduced (s (pathPadding), 0);
    pathRow.removeFromLeft (s (fileGap));
    // removeFromLeft has shrunk pathRow to what lies right of the gap, so its left edge is where
    // the button starts.
    l.fileButton = pathRow.withSizeKeepingCentre (s (fileSize), s (fileSize)).withX (pathRow.getX());

    // "Update" stands right of centre: at the right end of the path row
    const auto updateTop = l.pathBox.getBottom() + s (updateGap);
    l.updateButton = { l.fileButton.getRight() - s (updateWidth), updateTop, s (updateWidth), s (updateHeight) };

    l.helpTitle = centred (l.updateButton.getBottom() + s (helpTitleGap), helpTitleWidth, helpTitleHeight);
    l.helpBox = centred (l.helpTitle.getBottom() + s (helpBoxGap), helpBoxWidth, helpBoxHeight);
    l.picture = centred (l.helpBox.getY() + s (pictureGap), pictureWidth, pictureHeight);
    l.steps = centred (l.picture.getBottom() + s (stepsGap), stepsWidth, stepsHeight);
    return l;
}
