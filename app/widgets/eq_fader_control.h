#pragma once

// What the two EQ faders share: a vertical fader on its background images, a value box with typed
// entry, the wheel while hovered, a double-click back to the default, and the report of every value
// to the owner. EqSlider and QzglobalEqSlider give the design (sizes, images, text look). UI thread.

#include "style/palette.h"
#include "widgets/eq_fader_model.h"
#include "widgets/hover_watcher.h"
#include "widgets/image_slider.h"
#include "widgets/value_box.h"
#include "widgets/value_control.h"

#include <functional>

// The EQ faders' track: `length` long (156 or 238), 6 * uiScale^2 thick, filled up to the thumb.
struct EqTrackShape
{
    float length;

    TrackRect preferredRect (const TrackFrame& frame, float scale) const;
    static void paint (juce::Graphics& g, const TrackRect& track, float thumbX, juce::Colour active);
};

class EqFaderControl : public ValueControl
{
public:
    // Design sizes (multiplied by uiScale).
    struct Design
    {
        float width, height;
        juce::Rectangle<float> faderBox, valueBox;
        const char* background;
        const char* overlay;
        const char* thumb;
        const char* valueBackground; // or nullptr
        TextStyle (*textStyle)();
        EqTrackShape track;
    };

    // Owner refresh: the owner's value, without a report (also mid-drag or typing).
    void setValue (double value);
    double getValue() const { return model.value(); }
    // Owner refresh of the parameter (another EQ model chosen).
    void setParameter (double min, double max, double defaultValue);
    bool isHovered() const { return hover.isHovered(); }
    juce::Rectangle<int> getPreferredBounds() const;
    ImageSlider& getSlider() { return slider; }
    ValueBox& getValueBox() { return box; }

    // onChanged hears every slider update (rounded), every wheel event while hovered, the default at
    // a double-click, the typed value (and, for the global EQ level, ceil(value) when typing starts).

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

protected:
    EqFaderControl (const Design& design, EqFaderModel::Kind kind, double value, double min, double max, double defaultValue);

private:
    juce::Rectangle<float> scaled (juce::Rectangle<float> r) const;
    void refresh();
    void showOwnerValue() override { setValue (model.ownerValue()); }

    const Design& design;
    EqFaderModel model;
    juce::Colour activeTrackColour { palette::lightAt60 };
    ImageSlider slider;
    ValueBox box { typed_entry::Filter::numberCharacters };
    HoverWatcher hover { *this, [this] { repaint(); } };
};
