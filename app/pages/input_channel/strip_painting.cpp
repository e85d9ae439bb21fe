/*
 * Paints the fixed parts of a strip from back to front: the panel goes first, as it would
 * otherwise cover the meter well, the separator and the name.
 */
#include "pages/input_channel/strip_painting.h"

#include "style/palette.h"
#include "style/text.h"
#include "widgets/asset_image.h"
#include "widgets/section_panel.h"

namespace input_strip
{
void paintStrip (juce::Graphics& g, const Layout& layout, const juce::String& name)
{
    section_panel::paint (g, layout.panel);
    g.setColour (juce::Colour (palette::ground));
    g.fillRoundedRectangle (layout.meterWell, 4.0f * layout.scale);
    asset_image::draw (g, "assets/images/spit_line.png", layout.separator);
    drawText (g, name, StandardTextStyle::body(), layout.name, juce::Justification::centred, 1);
}
} // namespace input_strip
