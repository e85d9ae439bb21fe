/*
 * Keeps a window whose size rules apply to the content while JUCE moves and sizes the outer frame,
 * so sizes are converted through getContentComponentBorder() on the way in and out. One
 * constrainer holds the limits that drags, maximising and the window manager's hints share;
 * limitsChanged() sends the hints out again after a change. Maximising is a flag plus a saved
 * frame, and resized() drops the flag once the size no longer fits it. The view exists only after
 * awakeFromNib(), which has to run before rootView() is used.
 */
#include "main_ui_window.h"

#include "plugins/x11_window_icon.h"
#include "program_icon.h"
#include "register_runner_plugins.h"

namespace runner
{
// The last base argument puts the window on the desktop inside the base constructor, where this
// class's overrides cannot run yet. The body therefore names the buttons and sets the icons and
// hints itself.
MainUiWindow::MainUiWindow (const WindowDescription& description, plugins::PluginRegistry& pluginRegistry)
    : juce::DocumentWindow (description.title, description.background, description.titleBarButtons, true),
      registry (pluginRegistry), icons (programIcons())
{
    setUsingNativeTitleBar (false);
    nameTitleBarButtons();
    // The amounts are for top, left, bottom and right. The top one exceeds any usual window
    // height, so the title bar cannot be dragged off the upper edge.
    constrainer.setMinimumOnscreenAmounts (0x10000, 16, 24, 16);
    setConstrainer (&constrainer);
    setResizable (description.resizable, false);
    setBounds (description.frameOn (juce::Desktop::getInstance().getDisplays(), getContentComponentBorder()));
    setWindowIcons (*this, icons);
    limitsChanged();
}

MainUiWindow::~MainUiWindow()
{
    // The base class does not own `root`, which as a member is destroyed before the base;
    // detaching it first keeps the base from handling a view that is going away.
    clearContentComponent();
}

void MainUiWindow::awakeFromNib()
{
    root = std::make_unique<app::RootView>();
    const auto frame = getBounds();
    setContentNonOwned (root.get(), true); // this takes the view's size...
    setBounds (frame);                     // ...and the frame from the description comes back
    registerRunnerPlugins (registry, *this);
}

juce::Rectangle<int> MainUiWindow::frameForContent (juce::Rectangle<int> content)
{
    return getContentComponentBorder().addedTo (content);
}

juce::Rectangle<int> MainUiWindow::contentForFrame (juce::Rectangle<int> frame)
{
    return getContentComponentBorder().subtractedFrom (frame);
}

// Clamps width and height separately and does not apply the aspect ratio, unlike
// largestContentWithin.
juce::Rectangle<int> MainUiWindow::clampedFrame (juce::Rectangle<int> frame)
{
    const auto content = contentForFrame (frame);
    const auto clamped = content.withSize (juce::jlimit (constrainer.getMinimumWidth(), constrainer.getMaximumWidth(), content.getWidth()),
                                           juce::jlimit (constrainer.getMinimumHeight(), constrainer.getMaximumHeight(), content.getHeight()));
    return frameForContent (clamped).withPosition (frame.getPosition());
}

void MainUiWindow::setMaximised (bool shouldBeMaximised)
{
    // A repeated request must stop here: it would save the maximised frame as the one to return
    // to.
    if (shouldBeMaximised == maximised)
        return;
    if (! shouldBeMaximised)
    {
        // Cleared before setBounds, so that resized() does not compare the restored frame with the
        // maximised size.
        maximised = false;
        setBounds (frameBeforeMaximised);
        return;
    }
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getBounds());
    if (display == nullptr)
        return;
    frameBeforeMaximised = getBounds();
    const auto content = largestContentWithin (contentForFrame (display->userArea), constrainer);
    // Set before setBounds, so an onResized handler called from it already sees isMaximised() as
    // true.
    maximised = true;
    setBounds (frameForContent (content).withCentre (display->userArea.getCentre()));
    if (onMaximised)
        onMaximised();
}

void MainUiWindow::closeWindow()
{
    setVisible (false);
    if (onClosed)
        onClosed();
}

void MainUiWindow::paintOverChildren (juce::Graphics& g)
{
    juce::DocumentWindow::paintOverChildren (g);
    // Painting over the children comes last in a paint, so the content has been drawn by the time
    // `refresh` is told.
    refresh.painted();
}

void MainUiWindow::closeButtonPressed()
{
    // With a handler set, the window stays open unless the handler closes it.
    if (onCloseRequest)
        onCloseRequest();
    else
        closeWindow();
}

void MainUiWindow::maximiseButtonPressed()
{
    setMaximised (! maximised);
}

void MainUiWindow::resized()
{
    juce::DocumentWindow::resized();
    if (maximised && frameBeforeMaximised.getWidth() > 0)
    {
        const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (getBounds());
        const auto zoomed = display == nullptr ? juce::Rectangle<int>()
                                               : frameForContent (largestContentWithin (contentForFrame (display->userArea), constrainer));
        // Only the size counts, so moving a maximised window keeps the flag. After any other
        // resize the next press of the button maximises again instead of restoring. Without a
        // display `zoomed` is empty, which clears the flag too.
        if (getBounds().getWidth() != zoomed.getWidth() || getBounds().getHeight() != zoomed.getHeight())
            maximised = false;
    }
    limitsChanged(); // a size the window manager chose narrows the aspect range to the ratio
    if (onResized)
        onResized();
}

void MainUiWindow::parentHierarchyChanged()
{
    juce::DocumentWindow::parentHierarchyChanged();
    setWindowIcons (*this, icons);
    limitsChanged();
}

void MainUiWindow::limitsChanged()
{
    sizeHints.update();
}

// Worked out afresh whenever `sizeHints` asks through its lambda, so no copy of the limits can go
// stale. Without a native window the scale is 1.
FrameSizeHints MainUiWindow::sizeHintsNow()
{
    const auto* peer = getPeer();
    const auto frame = juce::Desktop::getInstance().getDisplays().logicalToPhysical (getScreenBounds());
    return frameSizeHints (frame, getContentComponentBorder(), constrainer, isResizable(),
                           peer == nullptr ? 1.0 : peer->getPlatformScaleFactor());
}

void MainUiWindow::lookAndFeelChanged()
{
    juce::DocumentWindow::lookAndFeelChanged();
    // Has to follow the base call: IDs set earlier would be lost with the buttons it replaces.
    nameTitleBarButtons();
}

void MainUiWindow::nameTitleBarButtons()
{
    const std::pair<juce::Button*, const char*> buttons[] { { getCloseButton(), "window.close" },
                                                            { getMaximiseButton(), "window.maximise" },
                                                            { getMinimiseButton(), "window.minimise" } };
    for (const auto& [button, id] : buttons)
        if (button != nullptr)
            button->setComponentID (id);
}

// Runs while the window's own members are still being made, so it may only store the reference.
MainUiWindow::ContentConstrainer::ContentConstrainer (MainUiWindow& owner) : window (owner) {}

void MainUiWindow::ContentConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                                    const juce::Rectangle<int>& limits, bool isStretchingTop,
                                                    bool isStretchingLeft, bool isStretchingBottom, bool isStretchingRight)
{
    const auto border = window.getContentComponentBorder();
    auto content = border.subtractedFrom (bounds);
    const auto contentLimits = limits.isEmpty() ? limits : border.subtractedFrom (limits);
    // Checks the content in place of the frame. With a 26 pixel title bar and a 4 : 3 ratio, a
    // frame of 800 x 626 passes as 800 x 600; checked whole, it would be taken for 1.28 : 1 and
    // changed.
    juce::ComponentBoundsConstrainer::checkBounds (content, border.subtractedFrom (previousBounds), contentLimits,
                                                   isStretchingTop, isStretchingLeft, isStretchingBottom, isStretchingRight);
    bounds = border.addedTo (content);
}

juce::Rectangle<int> largestContentWithin (juce::Rectangle<int> available, const juce::ComponentBoundsConstrainer& constrainer)
{
    auto width = (double) juce::jlimit (constrainer.getMinimumWidth(), constrainer.getMaximumWidth(), available.getWidth());
    auto height = (double) juce::jlimit (constrainer.getMinimumHeight(), constrainer.getMaximumHeight(), available.getHeight());
    if (const auto ratio = constrainer.getFixedAspectRatio(); ratio > 0.0)
    {
        // Shortens whichever side is too long for the ratio. At 1.5, an area of 1000 x 600 would
        // need a height of 667, so the width drops to 900. A ratio of 0 means none is fixed.
        if (width / ratio > height)
            width = height * ratio;
        else
            height = width / ratio;
    }
    return available.withSizeKeepingCentre (juce::roundToInt (width), juce::roundToInt (height));
}
} // namespace runner
