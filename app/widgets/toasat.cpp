/*
 * Shows a short message in a pill over the window, one at a time. A request finds the navigator's
 * overlay and hands the message to a single keeper, which swaps out the previous toast and starts
 * the timer that removes the new one. The widget runs its own animation from the time it was
 * created: each tick asks for a repaint, and painting works out opacity and position from the
 * elapsed time. The animation and the removal use separate timers.
 */
#include "widgets/toasat.h"

#include <cmath>

#include "resource/messages.h"
#include "runtime/overlay_host.h"
#include "style/text.h"
#include "utils/navigator_key.h"
#include "widgets/asset_image.h"

namespace
{
constexpr double widthShare = 0.85;
constexpr int frameHz = 60;

// Expects t in 0..1, rising fast and then levelling off: 0.5 already gives 0.866.
double easeOutCirc (double t) { return std::sqrt (1 - (t - 1) * (t - 1)); }

TextStyle messageStyle() { return { juce::Colours::white, ToastWidget::textSize, interfaceFontFamily() }; }
float maxPillWidth (float windowWidth) { return static_cast<float> (widthShare * windowWidth) + ToastWidget::sidePadding; }

// The one toast of the application and the timer that removes it.
class ToastKeeper : private juce::Timer, private juce::DeletedAtShutdown
{
public:
    void show (runtime::OverlayHost& overlay, const juce::String& message, float windowWidth)
    {
        // Clearing the old toast first also stops its timer, which could otherwise cut the new one
        // short.
        remove();
        host = &overlay;
        // The overlay receives the widget itself; the keeper holds only a safe pointer, which
        // turns null if the widget is deleted elsewhere.
        entry = &overlay.insertEntry (std::make_unique<ToastWidget> (message, windowWidth));
        startTimer (Toast::lifetimeMs);
    }

    ToastWidget* current() const { return dynamic_cast<ToastWidget*> (entry.getComponent()); }

    // Shutdown deletes this object directly, so it has to clear the singleton pointer itself.
    ~ToastKeeper() override { clearSingletonInstance(); }
    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (ToastKeeper)

private:
    void timerCallback() override { remove(); }

    void remove()
    {
        stopTimer();
        // Either one may have been destroyed before the timer fires, for example when the window
        // closes, so both are checked.
        if (host != nullptr && entry != nullptr)
            host->removeEntry (*entry);
        host = nullptr;
        entry = nullptr;
    }

    juce::Component::SafePointer<runtime::OverlayHost> host;
    juce::Component::SafePointer<juce::Component> entry;
};
JUCE_IMPLEMENT_SINGLETON (ToastKeeper)
} // namespace

void Toast::showToast (const juce::String& message)
{
    auto* overlay = navigatorKey().currentState();
    const auto* context = navigatorContext();
    if (overlay == nullptr || context == nullptr)
        return;
    ToastKeeper::getInstance()->show (*overlay, message, static_cast<float> (context->getWidth()));
}

ToastWidget* Toast::current()
{
    // Asking for the toast must not create a keeper as a side effect.
    auto* keeper = ToastKeeper::getInstanceWithoutCreating();
    return keeper != nullptr ? keeper->current() : nullptr;
}

ToastWidget::Frame ToastWidget::frameAt (double elapsedMs) noexcept
{
    // the controller runs forward for a second, then back
    const double t = std::isfinite (elapsedMs) ? juce::jlimit (0.0, 2.0 * animationMs, elapsedMs) / animationMs : 0.0;
    // Folds the second half back onto the first. At 1.5 times animationMs, t is 1.5 and value 0.5,
    // which eases to an opacity of 0.866 and an alignment of 0.827.
    const double value = t <= 1 ? t : 2 - t;
    const double eased = easeOutCirc (value);
    return { static_cast<float> (eased), static_cast<float> (1.0 + (0.8 - 1.0) * eased) };
}

float ToastWidget::textRoom (float windowWidth) noexcept
{
    return juce::jmax (0.0f, maxPillWidth (windowWidth) - 2 * sidePadding - iconSize - iconGap);
}

juce::Rectangle<float> ToastWidget::pillArea (const juce::String& text, juce::Rectangle<float> area, float windowWidth, float alignmentY)
{
    const auto content = iconSize + iconGap + textWidth (text, messageStyle());
    const auto width = juce::jmin (content + 2 * sidePadding, maxPillWidth (windowWidth));
    const auto height = juce::jmin (pillHeight, area.getHeight());
    // Alignment runs from -1 at the top to 1 at the bottom. At 0.8, 90 of 100 spare pixels lie
    // above the pill.
    const auto y = area.getY() + (area.getHeight() - height) * (1 + alignmentY) / 2;
    return { area.getCentreX() - width / 2, y, juce::jmax (0.0f, width), height };
}

ToastWidget::ToastWidget (juce::String text, float width)
    : message (std::move (text)), windowWidth (std::isfinite (width) ? juce::jmax (0.0f, width) : 0.0f),
      shownAt (juce::Time::getMillisecondCounterHiRes())
{
    // Clicks pass through to whatever lies under the toast.
    setInterceptsMouseClicks (false, false);
    startTimerHz (frameHz);
}

ToastWidget::~ToastWidget() { stopTimer(); }

double ToastWidget::elapsedMs() const { return juce::Time::getMillisecondCounterHiRes() - shownAt; }

void ToastWidget::timerCallback()
{
    // Comes before the stop, so the last tick still asks for the final, fully faded frame.
    repaint();
    if (elapsedMs() >= 2 * animationMs)
        stopTimer();
}

void ToastWidget::paint (juce::Graphics& g)
{
    const auto frame = frameAt (elapsedMs());
    if (frame.opacity <= 0)
        return;
    const auto pill = pillArea (message, getLocalBounds().toFloat(), windowWidth, frame.alignmentY);
    // The layer fades pill, icon and text as one picture; faded separately, the pill would show
    // through the others. The early return above comes before it, so begin and end stay paired.
    g.beginTransparencyLayer (frame.opacity);
    g.setColour (pillColour());
    g.fillRoundedRectangle (pill, pill.getHeight() / 2);

    // the icon and the message, centred as one row; a message too long for one line ends in "..."
    auto row = pill.reduced (sidePadding, 0);
    const auto style = messageStyle();
    const auto textW = juce::jmin (textWidth (message, style), juce::jmax (0.0f, row.getWidth() - iconSize - iconGap));
    // Shrinks the row to its content before the icon and the gap are cut from its left; what
    // remains is the text's place, so the order of the cuts matters.
    row = row.withSizeKeepingCentre (iconSize + iconGap + textW, row.getHeight());
    asset_image::draw (g, iconImage, row.removeFromLeft (iconSize).withSizeKeepingCentre (iconSize, iconSize));
    row.removeFromLeft (iconGap);
    g.setColour (style.color);
    g.setFont (style.fontFor (message));
    g.drawText (message, row, juce::Justification::centredLeft, true);
    g.endTransparencyLayer();
}
