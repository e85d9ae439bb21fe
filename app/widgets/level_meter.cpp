/*
 * Shows two channel levels as animated bars with clip LEDs and a mute cover. New values pass
 * through step(), which takes each bar on by the time elapsed and sets up its animation, then
 * through build(), which updates the LEDs and the mute state and asks for a repaint. The timer
 * runs while a bar is animating and only triggers repaints; paint() reads the clock itself to find
 * the current height.
 */
#include "widgets/level_meter.h"

#include "resource/buttonState.h"
#include "runtime/model_provider.h"
#include "style/ui_scale.h"
#include "widgets/meter_painting.h"
#include "widgets/selected_value_provider.h"

namespace
{
constexpr int animationHz = 60;
}

std::int64_t LevelMeter::systemClock() { return juce::Time::currentTimeMillis(); }

LevelMeter::LevelMeter (double leftValue, double rightValue, double barAreaHeight, std::string key, Clock c)
    : clock (c ? std::move (c) : Clock (systemClock)), areaHeight (barAreaHeight), muteKey (std::move (key))
{
    setInterceptsMouseClicks (false, false);
    left.target = left.shown = meter::sanitize (leftValue);
    right.target = right.shown = meter::sanitize (rightValue);
    // The first step runs from the epoch: every bar that is not at full scale starts empty and
    // rises to its value at the next step.
    step();
    // This has to be the whole-meter build: repaintMovingParts() calls barArea() and its siblings,
    // which are still pure virtual while this constructor runs.
    build();
}

LevelMeter::~LevelMeter() { stopTimer(); }

void LevelMeter::setValues (double leftValue, double rightValue)
{
    const auto l = meter::sanitize (leftValue), r = meter::sanitize (rightValue);
    // A bar is at rest when its new value equals both its target and what it shows. The step is
    // then skipped, but the build below still runs so that the clip LEDs keep up with the time.
    const bool atRest = l == left.target && l == left.shown && r == right.target && r == right.shown;
    left.target = l;
    right.target = r;
    if (! atRest)
        step();
    build (false);
}

void LevelMeter::setHeight (double barAreaHeight)
{
    if (! std::isfinite (barAreaHeight))
        return;
    areaHeight = barAreaHeight;
    repaint();
}

void LevelMeter::refresh() { build(); }

void LevelMeter::followMute()
{
    if (isMuted() != builtMuted)
        build();
}

bool LevelMeter::isMuted() const { return buttonStateMap[muteKey]; }

double LevelMeter::litHeight (const Bar& bar) const noexcept { return meter::barHeight (bar.shown, areaHeight, uiScale); }

double LevelMeter::shownLitHeight (const Bar& bar) const
{
    return meter::barHeight (1 - bar.animation.at (now()), areaHeight, uiScale);
}

void LevelMeter::step()
{
    const auto t = now();
    // Milliseconds to seconds: 50 ms between two steps gives 0.05.
    const double dt = static_cast<double> (t - lastStep) / 1000.0;
    for (auto* bar : { &left, &right })
    {
        const auto next = meter::stepBar (bar->shown, bar->target, dt);
        // The new animation starts from the height the old one has reached at t, so a bar
        // interrupted halfway does not jump. It ends at the lit fraction: a shown value of 0.25
        // lights 0.75 of the height.
        bar->animation = { bar->animation.at (t), 1 - next.shown, t, next.durationMs };
        bar->shown = next.shown;
        bar->durationMs = next.durationMs;
    }
    lastStep = t;
    if (! left.animation.finishedAt (t) || ! right.animation.finishedAt (t))
        startTimerHz (animationHz);
}

void LevelMeter::build (bool wholeMeter)
{
    // Comes first because it sets choice, from which the hold time below is taken.
    listenToProvider();
    const auto t = now();
    const auto holdMs = meter::clipHoldMs (choice);
    left.ledLit = left.clip.build (left.target, t, holdMs);
    right.ledLit = right.clip.build (right.target, t, holdMs);
    builtMuted = isMuted();
    if (wholeMeter)
        repaint();
    else
        repaintMovingParts();
}

void LevelMeter::repaintMovingParts()
{
    for (const bool rightChannel : { false, true })
        for (const auto& area : { barArea (rightChannel), ledArea (rightChannel), coverArea (rightChannel) })
            repaint (area.getSmallestIntegerContainer().expanded (1));
}

// Follows the clip-hold choice of the nearest SelectedValueProvider above the meter.
void LevelMeter::listenToProvider()
{
    auto* provider = runtime::findModel<SelectedValueProvider> (*this);
    // build() comes through here each time, so the subscription is renewed only when a different
    // provider, or none, is found. The choice itself is read again on every call.
    if (provider != listenedTo)
    {
        listenedTo = provider;
        providerListener = provider != nullptr ? provider->addListener ([this] { build(); })
                                               : runtime::ChangeNotifier::Listener {};
    }
    choice = provider != nullptr ? provider->selectedValue() : SelectedValueProvider::defaultChoice;
}

void LevelMeter::timerCallback()
{
    // Repainting before the finish test lets the last tick still draw the bars at their final
    // height.
    repaintMovingParts();
    const auto t = now();
    if (left.animation.finishedAt (t) && right.animation.finishedAt (t))
        stopTimer();
}

// A move in the component tree can put another provider above the meter, or none.
void LevelMeter::parentHierarchyChanged() { build(); }

void LevelMeter::paint (juce::Graphics& g)
{
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // The key holds what the cached artwork depends on; a change in any part of it redraws the
    // cache. A subclass adds its own dependencies through artworkVariant().
    const auto key = juce::String (getWidth()) + "x" + juce::String (getHeight()) + "@" + juce::String (uiScale) + "/"
                     + juce::String (pixelScale) + "/" + juce::String (areaHeight) + artworkVariant();
    if (key != artworkKey)
    {
        artworkKey = key;
        // The cache is sized in physical pixels: a width of 100 at a pixel scale of 2 makes an
        // image 200 wide. A side of zero or above 8192 leaves a null image, and the artwork is
        // skipped.
        const auto w = juce::roundToInt (getWidth() * pixelScale), h = juce::roundToInt (getHeight() * pixelScale);
        artwork = w > 0 && h > 0 && w <= 8192 && h <= 8192 ? juce::Image (juce::Image::ARGB, w, h, true) : juce::Image();
        if (artwork.isValid())
        {
            juce::Graphics cache (artwork);
            cache.addTransform (juce::AffineTransform::scale (pixelScale));
            paintArtwork (cache);
        }
    }
    // The inverse scale puts cached pixels one to one on physical pixels.
    if (artwork.isValid())
        g.drawImageTransformed (artwork, juce::AffineTransform::scale (1.0f / pixelScale));

    for (const bool rightChannel : { false, true })
    {
        const auto& bar = rightChannel ? right : left;
        meter_painting::paintBar (g, barArea (rightChannel), shownLitHeight (bar), meter::barColoursFor (bar.target), barCorner());
        if (bar.ledLit)
            meter_painting::paintLed (g, ledArea (rightChannel));
    }
    if (isMuted())
        for (const bool rightChannel : { false, true })
            meter_painting::paintMuteCover (g, coverArea (rightChannel), coverCorner());
}
