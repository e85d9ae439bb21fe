/*
 * Turns presses and drags into slider values and paints the track with its thumb. Pointer
 * positions pass through the frame into a track fraction and then into lo..hi; painting goes the
 * opposite way, from value to thumb centre. The changing flag spans a change from mouseDown to
 * mouseUp, and moveTo reports the values in between.
 */
#include "widgets/image_slider.h"

#include "widgets/asset_image.h"

void ImageSliderThumb::paint (juce::Graphics& g, juce::Point<float> centre) const
{
    asset_image::draw (g, image, juce::Rectangle<float> (size.x, size.y).withCentre (centre));
}

ImageSlider::ImageSlider (TrackLayout l, TrackPainter p) : layout (std::move (l)), painter (std::move (p))
{
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

void ImageSlider::setFrame (const TrackFrame& f)
{
    frame = f;
    repaint();
}

void ImageSlider::setRange (double low, double high)
{
    lo = low;
    // An upper end that is below the lower one, or NaN, collapses the range to the single value
    // low.
    hi = high > low ? high : low;
    repaint();
}

void ImageSlider::setThumb (const ImageSliderThumb& t)
{
    thumb = t;
    repaint();
}

void ImageSlider::setValue (double v)
{
    if (v == value)
        return;
    value = v;
    repaint();
}

double ImageSlider::valueAt (juce::Point<float> p) const
{
    return ::valueAt (getTrack().fractionAt (frame.toFrame (p).x), lo, hi);
}

void ImageSlider::paint (juce::Graphics& g)
{
    const auto track = getTrack();
    const auto thumbX = track.thumbX (fractionOf (value, lo, hi));
    g.addTransform (frame.toComponent());
    if (painter)
        painter (g, frame, track, thumbX);
    thumb.paint (g, { thumbX, track.centreY() });
}

bool ImageSlider::hitTest (int x, int y) { return frame.box.contains ((float) x, (float) y); }

void ImageSlider::mouseDown (const juce::MouseEvent& e)
{
    // changing stays false for this press, so its drag and release report nothing either.
    if (e.getNumberOfClicks() > 1)
        return; // the second press of a double-tap
    changing = true;
    drag = {};
    if (onChangeStart)
        onChangeStart();
    moveTo (e.position);
}

void ImageSlider::mouseDrag (const juce::MouseEvent& e)
{
    if (! changing)
        return;
    // Set before moveTo, so onChanged already sees the new identity; later moves keep it until the
    // release.
    if (! drag)
        drag = DragId::next();
    moveTo (e.position);
}

void ImageSlider::mouseUp (const juce::MouseEvent&)
{
    if (! changing)
        return;
    changing = false;
    drag = {};
    if (onChangeEnd)
        onChangeEnd();
}

void ImageSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    if (onDoubleTap)
        onDoubleTap();
}

void ImageSlider::moveTo (juce::Point<float> p)
{
    const auto v = valueAt (p);
    if (v == value)
        return;
    // Stored before the callback, so getValue() agrees with the reported number there.
    value = v;
    repaint();
    if (onChanged)
        onChanged (v);
}
