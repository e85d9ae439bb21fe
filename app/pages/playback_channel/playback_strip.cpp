/*
 * Builds one playback strip from its kind, places its controls and draws what has no component of
 * its own: the LOOPBACK caption, the well behind the meter, the separator and the name. resized()
 * and paint() both go through layoutOf(), so the drawn parts and the child controls stay aligned
 * at the current scale. Switch and fader state comes in through update(), meter levels separately
 * through setMeterValues().
 */
#include "pages/playback_channel/playback_strip.h"

#include "pages/playback_channel/playback_strip_layout.h"
#include "resource/buttonState.h"
#include "resource/messages.h"
#include "style/palette.h"
#include "style/text.h"
#include "widgets/asset_image.h"
#include "widgets/section_panel.h"

namespace
{
constexpr double meterDesignHeight = 304;

PlaybackStripLayout layoutOf (const PlaybackStrip& strip)
{
    return playbackStripLayout (strip.getLocalBounds().toFloat(), uiScale, strip.fader.fader().getPreferredBounds().toFloat(),
                                strip.meter.getPreferredBounds().toFloat());
}
} // namespace

// `what` keeps a reference to `kind`, and paint() reads the name through it each time, so the kind
// must outlive the strip. The constants in playback_strip do; a temporary would not.
PlaybackStrip::PlaybackStrip (const PlaybackStripKind& kind)
    : loopback (kind.loopbackKey, ImageSwitch::images ("assets/images/playback ch_btn_loopback on.png",
                                                       "assets/images/playback ch_btn_loopback off.png")),
      mute (kind.muteKey, ImageSwitch::images ("assets/images/in ch_btn_mute on.png", "assets/images/in ch_btn_mute off.png")),
      fader (kind.faderIndex, kind.id),
      meter (1.0, 1.0, meterDesignHeight * uiScale, kind.muteKey),
      what (kind)
{
    const juce::String id (kind.id);
    loopback.setComponentID (id + ".loopback");
    mute.setComponentID (id + ".mute");
    meter.setComponentID (id + ".meter");
    for (auto* c : std::initializer_list<juce::Component*> { &loopback, &fader, &mute, &meter })
        addAndMakeVisible (c);
}

void PlaybackStrip::update()
{
    loopback.update();
    mute.update();
    fader.update();
    meter.followMute();
}

void PlaybackStrip::setMeterValues (double left, double right)
{
    meter.setValues (left, right);
}

void PlaybackStrip::silenceMeter()
{
    meter.setValues (1.0, 1.0);
}

void PlaybackStrip::paint (juce::Graphics& g)
{
    const auto layout = layoutOf (*this);
    section_panel::paint (g, getLocalBounds().toFloat());

    const auto font = interfaceFontFamily();
    drawText (g, tr ("LOOPBACK"), TextStyle { juce::Colour (palette::caption), StSize::scaled (28), font }, layout.loopbackText,
              juce::Justification::centredLeft, 1);

    g.setColour (juce::Colour (palette::ground));
    g.fillRoundedRectangle (layout.meterWell, StSize::scaled (4));

    asset_image::draw (g, "assets/images/spit_line.png", layout.separator);
    drawText (g, tr (what.name), TextStyle { juce::Colour (palette::light), StSize::scaled (28), font }, layout.name,
              juce::Justification::centred, 1);
}

void PlaybackStrip::resized()
{
    // The height is set before the layout is computed, because layoutOf() asks the meter for its
    // preferred size. In the other order the meter would be placed with the height of the previous
    // scale.
    meter.setHeight (meterDesignHeight * uiScale);
    const auto layout = layoutOf (*this);
    loopback.setBounds (layout.loopback.toNearestInt());
    mute.setBounds (layout.mute.toNearestInt());
    fader.setBounds (layout.fader.toNearestInt());
    meter.setBounds (layout.meter.toNearestInt());
}
