/*
 * Draws the filled part of a bar with its shadow inside a component that has a margin on every
 * side. boundsForBarAt and barArea use the same margin, so the bar lands within a pixel of the
 * point the parent asked for. The progress is clamped only when the bar is measured.
 */
#include "widgets/progress_widget.h"

#include <cmath>

#include "style/palette.h"
#include "style/size.h"
#include "widgets/soft_shadow.h"

namespace
{
const juce::Colour barColour (palette::light), shadowColour (palette::progressShadow);
}

ProgressWidget::ProgressWidget (double fullWidth, double initialProgress)
    : width (std::isfinite (fullWidth) ? juce::jmax (0.0, fullWidth) : 0.0), progress (initialProgress)
{
    setInterceptsMouseClicks (false, false);
    setBounds (boundsForBarAt ({}));
}

double ProgressWidget::clampedProgress (double p) noexcept { return std::isfinite (p) ? juce::jlimit (0.0, 1.0, p) : 0.0; }

void ProgressWidget::setProgress (double p)
{
    // A NaN never equals itself, so setting it again repaints again.
    if (p == progress)
        return;
    progress = p;
    repaint();
}

float ProgressWidget::margin() const { return std::ceil (soft_shadow::reach (shadowBlur)); }

juce::Rectangle<int> ProgressWidget::boundsForBarAt (juce::Point<float> topLeft) const
{
    const auto m = margin();
    return juce::Rectangle<float> (topLeft.x - m, topLeft.y - m, StSize::scaled (width) + 2 * m, StSize::scaled (barHeight) + 2 * m)
        .getSmallestIntegerContainer();
}

juce::Rectangle<float> ProgressWidget::barArea() const
{
    const auto m = margin();
    return { m, m, StSize::scaled (width * clampedProgress (progress)), StSize::scaled (barHeight) };
}

void ProgressWidget::paint (juce::Graphics& g)
{
    const auto bar = barArea();
    if (bar.getWidth() <= 0 || bar.getHeight() <= 0)
        return;
    // At a uiScale of 1, a bar 4 high caps the corner of 6 to 2, and one only 1 wide caps it to
    // 0.5.
    const auto radius = juce::jmin (StSize::scaled (corner), bar.getHeight() / 2, bar.getWidth() / 2);
    soft_shadow::draw (g, bar, radius, shadowColour, {}, shadowBlur);
    g.setColour (barColour);
    g.fillRoundedRectangle (bar, radius);
}
