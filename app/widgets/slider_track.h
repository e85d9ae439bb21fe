#pragma once

// Geometry of the console's sliders, the way a toolkit slider lays out its track. Each slider has its
// own frame: x along the track (min at the left), y across it, width W along and height H across.
// A vertical fader is that frame turned by three quarter turns clockwise, so min is at the bottom.
// Pure; any thread.

#include <juce_graphics/juce_graphics.h>

struct TrackFrame
{
    juce::Rectangle<float> box; // where the slider lies on its component
    bool vertical = false;

    float width() const { return vertical ? box.getHeight() : box.getWidth(); }
    float height() const { return vertical ? box.getWidth() : box.getHeight(); }
    // Maps frame coordinates onto the component.
    juce::AffineTransform toComponent() const;
    juce::Point<float> toFrame (juce::Point<float> componentPoint) const;
};

struct TrackRect
{
    float left = 0, right = 0, top = 0, bottom = 0;

    float thickness() const { return bottom - top; }
    float centreY() const { return (top + bottom) / 2; }
    // The thumb centre for a value fraction, and the fraction (0..1) under a frame x.
    float thumbX (double fraction) const;
    double fractionAt (float x) const;
};

// A track `length` long (already scaled) centred along the frame and `thickness` thick centred across.
TrackRect centredTrack (const TrackFrame& frame, float length, float thickness);
// A track `length` long centred along the frame whose top lies `top` below the frame's top edge.
TrackRect trackAt (const TrackFrame& frame, float length, float top, float thickness);

// The fraction of a value in lo..hi (0 for an empty range), and the value of a fraction.
double fractionOf (double value, double lo, double hi);
double valueAt (double fraction, double lo, double hi);
