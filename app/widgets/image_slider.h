#pragma once

// The continuous slider under the console's faders: a track shape painted by its control, a thumb
// drawn from an image, and the pointer rules of a toolkit slider: a press on the track jumps the
// value to the pointer and a drag follows it, reporting each new value (an unchanged one is not a
// slider update); a press starts a change and the release ends it; a double-click is a double-tap.
// It lies over its whole control and takes the pointer only inside its frame box. UI thread.

#include "UsbTool/drag_write.h"
#include "widgets/slider_track.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A thumb drawn from an image: the whole image scaled into `size` centred on the thumb centre, in the
// slider's own frame (it turns with a vertical fader). Nothing is drawn while the image is missing.
struct ImageSliderThumb
{
    juce::String image;        // asset name
    juce::Point<float> size;   // along x across, in the slider's frame

    void paint (juce::Graphics& g, juce::Point<float> centre) const;
};

class ImageSlider : public juce::Component
{
public:
    // The track rectangle in the frame, as the control's track shape lays it out.
    using TrackLayout = std::function<TrackRect (const TrackFrame&)>;
    // Paints the track in frame coordinates (g is already turned), given the thumb centre x.
    using TrackPainter = std::function<void (juce::Graphics&, const TrackFrame&, const TrackRect&, float thumbX)>;

    ImageSlider (TrackLayout layout, TrackPainter painter);

    void setFrame (const TrackFrame& frame);
    const TrackFrame& getFrame() const { return frame; }
    TrackRect getTrack() const { return layout (frame); }
    void setRange (double lo, double hi);
    void setThumb (const ImageSliderThumb& thumb);
    // Owner value (no notification).
    void setValue (double v);
    double getValue() const { return value; }
    // The slider value under a point of this component.
    double valueAt (juce::Point<float> p) const;

    std::function<void()> onChangeStart, onChangeEnd, onDoubleTap;
    std::function<void (double)> onChanged;
    // The drag of the value being reported: a new identity from the first move after a press to
    // the release; none for the press itself (a tap on the track jumps exactly).
    DragId currentDrag() const noexcept { return drag; }

    void paint (juce::Graphics&) override;
    bool hitTest (int x, int y) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

private:
    void moveTo (juce::Point<float> p);

    TrackLayout layout;
    TrackPainter painter;
    TrackFrame frame;
    ImageSliderThumb thumb;
    double lo = 0, hi = 1, value = 0;
    bool changing = false;
    DragId drag;
};
