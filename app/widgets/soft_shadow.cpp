/*
 * Draws a shadow by tinting a blurred grey mask of the box. A mask is built on first use by
 * filling the shape, blurring its rows and then its columns, and writing the result back. It is
 * then cached by size, corner and blur, while colour and offset are applied at draw time, so they
 * need no masks of their own. The cache is a plain static map without a lock, which ties drawing
 * to one thread.
 */
#include "widgets/soft_shadow.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace soft_shadow
{
namespace
{
float sigmaFor (float blurRadius) { return blurRadius > 0 ? blurRadius * 0.57735f + 0.5f : 0.0f; }

// One pass of a box blur of half-width r over a line of n values (edges read as 0).
void boxBlurLine (const float* in, float* out, int n, int r)
{
    const float scale = 1.0f / static_cast<float> (2 * r + 1);
    float sum = 0;
    // Starts with the part of the window around index 0 that lies inside the line; the loop then
    // slides it by adding one value and dropping one, so the cost does not grow with r.
    for (int i = 0; i <= r && i < n; ++i)
        sum += in[i];
    for (int i = 0; i < n; ++i)
    {
        out[i] = sum * scale;
        if (i + r + 1 < n)
            sum += in[i + r + 1];
        if (i - r >= 0)
            sum -= in[i - r];
    }
}

// Three box blurs in each direction, close to a Gaussian of `sigma`.
void blur (std::vector<float>& values, int width, int height, float sigma)
{
    const int r = juce::jmax (1, juce::roundToInt (std::sqrt (4.0f * sigma * sigma / 3.0f + 1.0f) / 2.0f));
    // Sized for the longer side, so the same two buffers serve rows and columns.
    std::vector<float> line (static_cast<size_t> (juce::jmax (width, height))), out (line.size());
    for (int y = 0; y < height; ++y)
    {
        auto* row = values.data() + static_cast<size_t> (y) * static_cast<size_t> (width);
        for (int pass = 0; pass < 3; ++pass)
        {
            boxBlurLine (row, out.data(), width, r);
            // The result goes back into the row because the next pass reads from there.
            std::copy (out.begin(), out.begin() + width, row);
        }
    }
    for (int x = 0; x < width; ++x)
    {
        // A column's values lie a whole row apart, so they are gathered into a continuous line for
        // the blur and scattered back afterwards.
        for (int y = 0; y < height; ++y)
            line[static_cast<size_t> (y)] = values[static_cast<size_t> (y * width + x)];
        for (int pass = 0; pass < 3; ++pass)
        {
            boxBlurLine (line.data(), out.data(), height, r);
            std::copy (out.begin(), out.begin() + height, line.begin());
        }
        for (int y = 0; y < height; ++y)
            values[static_cast<size_t> (y * width + x)] = line[static_cast<size_t> (y)];
    }
}

// The blurred mask of a box of w × h with a corner, with room for the blur around it.
juce::Image makeMask (int w, int h, float corner, float blurRadius)
{
    // draw() repeats this calculation to place the mask, so the two must stay equal. A blur of 20
    // gives a sigma of 12.05, a reach of 36.14 and a margin of 37; a 200 × 100 box then gets a 274
    // × 174 mask.
    const int margin = static_cast<int> (std::ceil (reach (blurRadius)));
    const int width = w + 2 * margin, height = h + 2 * margin;
    juce::Image shape (juce::Image::SingleChannel, width, height, true);
    {
        // The scope ends the drawing before the pixels are read below.
        juce::Graphics g (shape);
        g.setColour (juce::Colours::white);
        g.fillRoundedRectangle (juce::Rectangle<float> ((float) margin, (float) margin, (float) w, (float) h), corner);
    }
    // Floats keep the fractions between passes, so rounding happens once, at the end.
    std::vector<float> values (static_cast<size_t> (width * height));
    {
        const juce::Image::BitmapData data (shape, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                values[static_cast<size_t> (y * width + x)] = *data.getPixelPointer (x, y);
    }
    blur (values, width, height, sigmaFor (blurRadius));
    const juce::Image::BitmapData data (shape, juce::Image::BitmapData::writeOnly);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *data.getPixelPointer (x, y) = static_cast<juce::uint8> (juce::jlimit (0, 255, juce::roundToInt (values[static_cast<size_t> (y * width + x)])));
    return shape;
}

using MaskKey = std::tuple<int, int, int, int>; // width, height, corner and blur in 1/8 pixels
constexpr size_t maxMasks = 32;
}

float reach (float blurRadius) noexcept { return 3.0f * sigmaFor (blurRadius); }

void draw (juce::Graphics& g, juce::Rectangle<float> box, float corner, juce::Colour colour, juce::Point<float> offset,
           float blurRadius)
{
    if (! box.isFinite() || box.isEmpty() || ! offset.isFinite() || ! std::isfinite (blurRadius) || ! std::isfinite (corner))
        return;
    const int w = juce::roundToInt (box.getWidth()), h = juce::roundToInt (box.getHeight());
    if (w <= 0 || h <= 0 || w > 8192 || h > 8192)
        return;
    static std::map<MaskKey, juce::Image> masks;
    // Nearly equal shapes share a mask: corners of 4.1 and 4.15 both give 33.
    const MaskKey key { w, h, juce::roundToInt (corner * 8), juce::roundToInt (blurRadius * 8) };
    auto found = masks.find (key);
    if (found == masks.end())
    {
        // A full cache is emptied as a whole; masks still in use are rebuilt when next drawn.
        if (masks.size() >= maxMasks)
            masks.clear();
        found = masks.emplace (key, makeMask (w, h, corner, blurRadius)).first;
    }
    const auto margin = std::ceil (reach (blurRadius));
    // Steps back by the margin so that the shape inside the mask, not the mask's edge, meets the
    // box. A box at (100, 50) with offset (0, 4) and margin 37 puts the mask at (63, 17).
    const auto at = box.getPosition() + offset - juce::Point<float> (margin, margin);
    g.setColour (colour);
    // The last argument makes the mask act as a stencil for the current colour, which therefore
    // has to be set first.
    g.drawImageTransformed (found->second, juce::AffineTransform::translation (at.x, at.y), true);
}
}
