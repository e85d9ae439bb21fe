#include "widgets/level_meter.h"

#include "resource/buttonState.h"
#include "runtime/model_provider.h"
#include "style/palette.h"
#include "style/ui_scale.h"
#include "widgets/meter_painting.h"
#include "widgets/selected_value_provider.h"

#include <cmath>

namespace
{
// A move of a bar's top smaller than this (pixels) draws no frame.
constexpr double unseenMove = 0.05;
}

// A bar and its LED: opaque, so that nothing under it paints when it repaints. Draws a slice of
// the meter's artwork over the well (the ground the pages set every meter on), cut once per size,
// then the bar, the LED and the cover.
class LevelMeter::Column : public juce::Component
{
public:
    Column (LevelMeter& m, bool right) : rightChannel (right), meter (m)
    {
        setOpaque (true);
        setInterceptsMouseClicks (false, false);
    }

    void paint (juce::Graphics& g) override
    {
        const auto bar = meter.barArea (rightChannel).getSmallestIntegerContainer() - getPosition();
        meter.paintColumn (g, *this, g.getClipBounds().contains (bar));
    }

    // The artwork under the column over the well, at the size it has on the output.
    const juce::Image& slice (float pixelScale)
    {
        const SliceKey key { getBounds(), pixelScale, uiScale, meter.areaHeight };
        if (! (key == sliceKey))
        {
            sliceKey = key;
            const auto w = juce::roundToInt (getWidth() * pixelScale), h = juce::roundToInt (getHeight() * pixelScale);
            image = w > 0 && h > 0 && w <= 8192 && h <= 8192 ? juce::Image (juce::Image::RGB, w, h, false) : juce::Image();
            if (image.isValid())
            {
                juce::Graphics cut (image);
                cut.fillAll (juce::Colour (palette::ground));
                cut.addTransform (juce::AffineTransform::translation ((float) -getX(), (float) -getY()).scaled (pixelScale));
                meter.paintArtwork (cut);
            }
        }
        return image;
    }

    const bool rightChannel;

private:
    struct SliceKey
    {
        juce::Rectangle<int> bounds;
        float pixelScale = 0;
        double scale = 0, areaHeight = 0;
        bool operator== (const SliceKey& o) const
        {
            return bounds == o.bounds && pixelScale == o.pixelScale && scale == o.scale && areaHeight == o.areaHeight;
        }
    };

    LevelMeter& meter;
    SliceKey sliceKey;
    juce::Image image;
};

std::int64_t LevelMeter::systemClock() { return juce::Time::currentTimeMillis(); }

LevelMeter::LevelMeter (double leftValue, double rightValue, double barAreaHeight, std::string key, Clock c)
    : clock (c ? std::move (c) : Clock (systemClock)), areaHeight (barAreaHeight), muteKey (std::move (key))
{
    setInterceptsMouseClicks (false, false);
    for (const bool rightChannel : { false, true })
    {
        auto& column = columns[rightChannel ? 1 : 0];
        column = std::make_unique<Column> (*this, rightChannel);
        addAndMakeVisible (*column);
    }
    left.target = left.shown = meter::sanitize (leftValue);
    right.target = right.shown = meter::sanitize (rightValue);
    // The first step runs from the epoch: every bar that is not at full scale starts empty and
    // rises to its value at the next step.
    step();
    build();
}

LevelMeter::~LevelMeter() { MeterFrames::shared().remove (*this); }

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
    layOutColumns();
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

bool LevelMeter::moving() const
{
    const auto t = now();
    return ! left.animation.finishedAt (t) || ! right.animation.finishedAt (t);
}

void LevelMeter::step()
{
    const auto t = now();
    const double dt = static_cast<double> (t - lastStep) / 1000.0;
    for (auto* bar : { &left, &right })
    {
        const auto next = meter::stepBar (bar->shown, bar->target, dt);
        bar->animation = { bar->animation.at (t), 1 - next.shown, t, next.durationMs };
        bar->shown = next.shown;
        bar->durationMs = next.durationMs;
    }
    lastStep = t;
}

void LevelMeter::build (bool wholeMeter)
{
    listenToProvider();
    const auto t = now();
    const auto holdMs = meter::clipHoldMs (choice);
    const bool wasMuted = builtMuted;
    builtMuted = isMuted();
    // Nothing is repainted while the window is minimised; the first build after it shows again
    // repaints the columns whole (the window system may keep the old picture and expose nothing).
    const bool hidden = ! wholeMeter && MeterFrames::shared().windowMinimised (*this);
    const bool repaintChanges = ! wholeMeter && ! hidden && ! missedRepaints;
    if (! wholeMeter && ! hidden && missedRepaints)
        for (auto& column : columns)
            column->repaint();
    missedRepaints = hidden;
    for (const bool rightChannel : { false, true })
    {
        auto& bar = rightChannel ? right : left;
        const bool lit = bar.clip.build (bar.target, t, holdMs);
        if (! repaintChanges)
        {
            bar.ledLit = lit;
            continue;
        }
        auto& column = *columns[rightChannel ? 1 : 0];
        if (lit != bar.ledLit)
            column.repaint (ledArea (rightChannel).getSmallestIntegerContainer().expanded (1) - column.getPosition());
        bar.ledLit = lit;
        if (meter::barColoursFor (bar.target) != bar.drawnColours)
            repaintBar (rightChannel, bar, shownLitHeight (bar));
    }
    if (wholeMeter || wasMuted != builtMuted)
        repaint();
    followFrames();
}

// A meter on a page that is not muted and has a bar in motion draws frames until the motion ends.
void LevelMeter::followFrames()
{
    if (getParentComponent() != nullptr && ! builtMuted && moving())
        MeterFrames::shared().add (*this);
    else
        MeterFrames::shared().remove (*this);
}

MeterFrames::Frame LevelMeter::drawFrame()
{
    if (builtMuted)
        return {};
    bool drew = false;
    for (const bool rightChannel : { false, true })
    {
        auto& bar = rightChannel ? right : left;
        drew = repaintBar (rightChannel, bar, shownLitHeight (bar)) || drew;
    }
    return { drew, moving() };
}

void LevelMeter::framesStarted()
{
    for (const bool rightChannel : { false, true })
    {
        const auto& bar = rightChannel ? right : left;
        const auto area = barArea (rightChannel);
        const auto top = area.getBottom() - static_cast<float> (std::min<double> (bar.drawnHeight, area.getHeight()));
        auto& column = *columns[rightChannel ? 1 : 0];
        column.repaint (area.withTop (top - 1.0f).withHeight (2.0f).getSmallestIntegerContainer() - column.getPosition());
    }
}

bool LevelMeter::repaintBar (bool rightChannel, Bar& bar, double height)
{
    const auto colours = meter::barColoursFor (bar.target);
    if (colours == bar.drawnColours && std::abs (height - bar.drawnHeight) < unseenMove)
        return false;
    const auto area = barArea (rightChannel);
    const auto topOf = [&area] (double h) { return area.getBottom() - static_cast<float> (std::min<double> (h, area.getHeight())); };
    juce::Rectangle<float> changed;
    if (colours == bar.drawnColours && colours == meter::BarColours::normal)
    {
        // A solid bar changes only between its old and its new top (and the rounding of its corners).
        const auto a = topOf (bar.drawnHeight), b = topOf (height);
        const auto pad = barCorner() + 1.0f;
        changed = area.withTop (std::min (a, b) - pad).withBottom (std::max (a, b) + pad).getIntersection (area);
    }
    else
    {
        // A gradient spans the lit bar: all of it changes with its length.
        changed = area.withTop (std::min (topOf (bar.drawnHeight), topOf (height)));
    }
    bar.drawnHeight = height;
    bar.drawnColours = colours;
    auto& column = *columns[rightChannel ? 1 : 0];
    const auto inColumn = changed.getSmallestIntegerContainer().getIntersection (column.getBounds()) - column.getPosition();
    if (inColumn.isEmpty())
        return false;
    column.repaint (inColumn);
    return true;
}

juce::Rectangle<int> LevelMeter::columnArea (bool rightChannel) const
{
    return barArea (rightChannel).getUnion (ledArea (rightChannel)).getSmallestIntegerContainer().getIntersection (getLocalBounds());
}

void LevelMeter::resized() { layOutColumns(); }

void LevelMeter::layOutColumns()
{
    for (auto& column : columns)
        column->setBounds (columnArea (column->rightChannel));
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

// A move in the component tree can put another provider above the meter, or none.
void LevelMeter::parentHierarchyChanged() { build(); }

void LevelMeter::paint (juce::Graphics& g)
{
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto key = juce::String (getWidth()) + "x" + juce::String (getHeight()) + "@" + juce::String (uiScale) + "/"
                     + juce::String (pixelScale) + "/" + juce::String (areaHeight) + artworkVariant();
    if (key != artworkKey)
    {
        artworkKey = key;
        const auto w = juce::roundToInt (getWidth() * pixelScale), h = juce::roundToInt (getHeight() * pixelScale);
        artwork = w > 0 && h > 0 && w <= 8192 && h <= 8192 ? juce::Image (juce::Image::ARGB, w, h, true) : juce::Image();
        if (artwork.isValid())
        {
            juce::Graphics cache (artwork);
            cache.addTransform (juce::AffineTransform::scale (pixelScale));
            paintArtwork (cache);
        }
    }
    if (artwork.isValid())
        g.drawImageTransformed (artwork, juce::AffineTransform::scale (1.0f / pixelScale));
    if (isMuted())
        for (const bool rightChannel : { false, true })
            meter_painting::paintMuteCover (g, coverArea (rightChannel), coverCorner());
}

// In the column's coordinates; `wholeBar`: the bar is repainted whole (not for a frame), so it
// shows the height of the moment.
void LevelMeter::paintColumn (juce::Graphics& g, Column& column, bool wholeBar)
{
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& slice = column.slice (pixelScale);
    // Only the part of the slice that the repaint shows, and a pixel around it for the resampling at
    // a fractional scale: the renderer goes through every row of an image it draws, shown or not.
    const auto part = (g.getClipBounds().toFloat() * pixelScale).getSmallestIntegerContainer().expanded (1).getIntersection (slice.getBounds());
    if (! part.isEmpty())
        g.drawImageTransformed (slice.getClippedImage (part), juce::AffineTransform::translation ((float) part.getX(), (float) part.getY()).scaled (1.0f / pixelScale));
    else if (! slice.isValid())
        g.fillAll (juce::Colour (palette::ground));

    g.addTransform (juce::AffineTransform::translation ((float) -column.getX(), (float) -column.getY()));
    auto& bar = column.rightChannel ? right : left;
    if (wholeBar)
    {
        bar.drawnHeight = shownLitHeight (bar);
        bar.drawnColours = meter::barColoursFor (bar.target);
    }
    meter_painting::paintBar (g, barArea (column.rightChannel), bar.drawnHeight, bar.drawnColours, barCorner());
    if (bar.ledLit)
        meter_painting::paintLed (g, ledArea (column.rightChannel));
    if (isMuted())
        meter_painting::paintMuteCover (g, coverArea (column.rightChannel), coverCorner());
}
