/*
 * Checks the overlay host and the services around it. The host tests push routes and entries over
 * a content component, then look at bounds, hit tests and closing callbacks; closed components are
 * destroyed later, so those tests pump the message loop and watch a SafePointer turn null. The
 * remaining tests follow the navigator key through a host's lifetime and send the support link
 * through a launcher that records it.
 */
#include <gtest/gtest.h>

#include "message_loop.h"
#include "runtime/plugins/url_launcher.h"
#include "utils/EmailService.h"
#include "utils/ServiceLocator.h"
#include "utils/navigator_key.h"

namespace
{
using runtime::OverlayHost;
using runtime::RouteOptions;
using runtime::RoutePlacement;
using testing_support::pumpUntil;

// Builds a plain component of the given size at (0, 0). It is not made visible here, yet tests
// find pushed boxes by hit test, so the host has to show them.
std::unique_ptr<juce::Component> box (int w, int h)
{
    auto c = std::make_unique<juce::Component>();
    c->setSize (w, h);
    return c;
}

// Gives each test a visible 800 x 600 host with content. The host gets only a pointer to the
// content, which the fixture owns; as `host` is declared last, it is destroyed first and never
// outlives its content.
struct Host : testing::Test
{
    Host()
    {
        host.setSize (800, 600);
        // getComponentAt finds visible components only, so the hit tests need this.
        host.setVisible (true);
        host.setContent (&content);
    }
    juce::Component content;
    OverlayHost host;
};

TEST_F (Host, ARouteBlocksTheContentAndClosesOnATapOutside)
{
    EXPECT_EQ (host.getComponentAt (100, 100), &content);

    int taps = 0, closed = 0;
    RouteOptions options;
    options.barrierColour = juce::Colour (0x80000000);
    options.dismissOnTapOutside = true;
    options.onTapOutside = [&] { ++taps; };
    options.onClosed = [&] { ++closed; };
    auto& dialog = host.push (box (200, 100), options);
    // (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250.
    EXPECT_EQ (dialog.getBounds(), juce::Rectangle<int> (300, 250, 200, 100)); // centred
    EXPECT_EQ (host.topRoute(), &dialog);

    // Clicks reach the dialog inside it, the barrier outside it, never the content.
    EXPECT_EQ (host.getComponentAt (400, 300), &dialog);
    auto* barrier = host.getComponentAt (100, 100);
    ASSERT_NE (barrier, &content);
    // The barrier is the dialog's parent, not its sibling, so closing the route takes both away.
    ASSERT_EQ (dialog.getParentComponent(), barrier);

    host.setSize (1000, 800); // stays centred
    // Half of the new 1000 x 800 size: the route is laid out again when the host is resized.
    EXPECT_EQ (dialog.getBounds().getCentre(), juce::Point<int> (500, 400));

    // Turns null once the dialog is deleted, so the test can watch for that without touching a
    // dangling reference.
    const juce::Component::SafePointer<juce::Component> watched (&dialog);
    const auto now = juce::Time::getCurrentTime();
    // A hand-made press at (10, 10) of the barrier, well outside the dialog. It is passed straight
    // to mouseDown, so no real window or pointer is needed.
    const juce::MouseEvent press (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 10.0f }, {}, 1.0f, 0.0f,
                                  0.0f, 0.0f, 0.0f, barrier, barrier, now, { 10.0f, 10.0f }, now, 1, false);
    barrier->mouseDown (press);
    EXPECT_EQ (taps, 1);
    EXPECT_EQ (closed, 1);
    // The route is gone from the host at once, although the barrier's own mouseDown caused it.
    // Only the deletion waits, since deleting the barrier inside its handler would pull the object
    // from under the running code.
    EXPECT_EQ (host.routeCount(), 0u);
    EXPECT_EQ (host.getComponentAt (100, 100), &content);
    ASSERT_TRUE (pumpUntil ([&] { return watched == nullptr; })); // destroyed after the event
}

TEST_F (Host, RoutesStackAndCloseTopFirst)
{
    std::vector<std::string> closed;
    RouteOptions first;
    first.onClosed = [&] { closed.push_back ("settings"); };
    auto& settings = host.push (box (400, 300), first);

    RouteOptions popup;
    popup.placement = RoutePlacement::asGiven;
    popup.onClosed = [&] { closed.push_back ("popup"); };
    auto list = box (176, 140);
    list->setTopLeftPosition (50, 60);
    auto& shown = host.push (std::move (list), popup);
    // asGiven keeps the position set before the push instead of centring the box.
    EXPECT_EQ (shown.getPosition(), juce::Point<int> (50, 60));

    RouteOptions full;
    full.placement = RoutePlacement::fill;
    full.onClosed = [&] { closed.push_back ("loading"); };
    auto& loading = host.push (box (10, 10), full);
    // fill replaces the box's own 10 x 10 size with the whole host area.
    EXPECT_EQ (loading.getBounds(), host.getLocalBounds());
    EXPECT_EQ (host.routeCount(), 3u);

    // From the stack settings, popup, loading this closes loading first and then popup, and leaves
    // settings on top.
    EXPECT_TRUE (host.popUntilBelow (shown)); // closes the popup and what lies above it
    EXPECT_EQ (host.topRoute(), &settings);
    host.popAll();
    // With no route left, pop reports false and calls no callback.
    EXPECT_FALSE (host.pop());
    EXPECT_EQ (closed, (std::vector<std::string> { "loading", "popup", "settings" }));
}

TEST_F (Host, ARouteMayCloseItselfFromItsOwnHandler)
{
    juce::TextButton* ok = nullptr;
    {
        auto button = std::make_unique<juce::TextButton> ("OK");
        button->setSize (100, 40);
        // The host takes ownership with the push, so the raw pointer is kept for setting the
        // handler afterwards.
        ok = button.get();
        host.push (std::move (button));
    }
    const juce::Component::SafePointer<juce::Component> watched (ok);
    // The handler closes the route that owns the button whose click is still running, so the
    // button must survive until the handler has returned.
    ok->onClick = [&] { host.pop(); };
    // triggerClick posts the click rather than running it here, which is why the route count is
    // awaited below.
    ok->triggerClick();
    ASSERT_TRUE (pumpUntil ([&] { return host.routeCount() == 0; }));
    ASSERT_TRUE (pumpUntil ([&] { return watched == nullptr; }));
}

TEST_F (Host, EntriesStayAboveRoutesAndTakeNoClicks)
{
    auto& toast = host.insertEntry (box (10, 10));
    host.push (box (200, 100));
    EXPECT_EQ (toast.getBounds(), host.getLocalBounds());
    // A higher child index lies further in front. The toast was inserted before the route and
    // still ends up above it.
    EXPECT_GT (host.getIndexOfChildComponent (&toast), host.getIndexOfChildComponent (host.topRoute()->getParentComponent()));
    // The toast covers this point too, but the hit passes through it to the route.
    EXPECT_EQ (host.getComponentAt (400, 300), host.topRoute());

    const juce::Component::SafePointer<juce::Component> watched (&toast);
    host.removeEntry (toast);
    EXPECT_EQ (host.entryCount(), 0u);
    ASSERT_TRUE (pumpUntil ([&] { return watched == nullptr; }));
}

TEST_F (Host, EscapeClosesOnlyRoutesThatAllowIt)
{
    RouteOptions loading;
    host.push (box (50, 50), loading);
    // dismissOnEscape is off by default: the route stays and the key is reported as unused.
    EXPECT_FALSE (host.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    RouteOptions dialog;
    dialog.dismissOnEscape = true;
    host.push (box (50, 50), dialog);
    EXPECT_TRUE (host.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // Escape closed only the top route; the loading route below it remains.
    EXPECT_EQ (host.routeCount(), 1u);
}

TEST (NavigatorKey, FindsTheAttachedHostWhileItLives)
{
    // Holds only while no other host is attached, as the key is shared by the whole process.
    EXPECT_EQ (navigatorContext(), nullptr);
    {
        OverlayHost host;
        host.setSize (1107, 843);
        navigatorKey().attach (&host);
        EXPECT_EQ (navigatorKey().currentState(), &host);
        EXPECT_EQ (navigatorContext()->getWidth(), 1107);
    }
    // The host was never detached by hand; the key notices its destruction and gives null instead
    // of a dangling pointer.
    EXPECT_EQ (navigatorKey().currentState(), nullptr);
}

// Records each address in place of opening it, and returns whatever `answer` holds, so a test can
// play a launch that fails.
struct RecordingLauncher : plugins::UrlLauncher
{
    bool canLaunch (const juce::String&) const override { return true; }
    bool launch (const juce::String& url) override
    {
        urls.add (url);
        return answer;
    }
    juce::StringArray urls;
    bool answer = true;
};

TEST (SendEmailService, HandsTheSupportLinkToTheUrlLauncher)
{
    plugins::PluginRegistry registry;
    // Created before a launcher is published, yet later calls find one: the service looks it up
    // when sending, not when constructed.
    SendEmailService service (registry);
    EXPECT_FALSE (service.sendEmail()); // no launcher registered

    auto launcher = std::make_shared<RecordingLauncher>();
    registry.registrarFor (plugins::UrlLauncher::pluginName).publish<plugins::UrlLauncher> (launcher);
    EXPECT_TRUE (service.sendEmail());
    launcher->answer = false;
    EXPECT_FALSE (service.sendEmail());
    // Both calls that reached the launcher are recorded, including the one it answered with false;
    // the first sendEmail had no launcher to reach.
    EXPECT_EQ (launcher->urls, juce::StringArray ("mailto:" MIRAVEL_SUPPORT_EMAIL, "mailto:" MIRAVEL_SUPPORT_EMAIL));
}

TEST (ServiceLocator, SetupRegistersTheEmailService)
{
    ServiceLocator::setupLocator();
    EXPECT_TRUE (locator().isRegistered<SendEmailService>());
    // Two lookups give the same object, so the service is shared rather than made anew for each
    // caller.
    EXPECT_EQ (&locator().get<SendEmailService>(), &locator().get<SendEmailService>());
}
} // namespace
