// The overlay host in a real window: the barrier of an open route keeps clicks from the content,
// the route's own controls work, and a closed route gives the content back.
#include <gtest/gtest.h>

#include "message_loop.h"
#include "runtime/overlay_host.h"
#include "ui_driver.h"

namespace
{
struct Counter : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (panel); }
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    const juce::Colour panel { 0xFF3D3F42 };
    int presses = 0;
};

TEST (OverlayWindow, TheBarrierKeepsClicksFromTheContent)
{
    runtime::OverlayHost host;
    host.setSize (800, 600);
    Counter content;
    host.setContent (&content);
    testing_support::TestWindow window (host);

    window.click (content, { 100, 100 });
    ASSERT_EQ (content.presses, 1);

    int outside = 0, ok = 0;
    auto button = std::make_unique<juce::TextButton> ("OK");
    button->setSize (176, 52);
    button->onClick = [&] { ++ok; };
    runtime::RouteOptions options;
    options.barrierColour = juce::Colour (0x80000000);
    options.onTapOutside = [&] { ++outside; };
    auto& dialog = host.push (std::move (button), options);

    window.click (content, { 100, 100 }); // on the barrier
    window.click (dialog, { 88, 26 });     // on the dialog's button
    EXPECT_EQ (content.presses, 1);
    EXPECT_EQ (outside, 1);
    EXPECT_EQ (ok, 1);

    const auto shot = testing_support::snapshot (host);
    testing_support::savePng (shot, "overlay_window", "dialog_over_content");
    const auto dimmed = content.panel.interpolatedWith (juce::Colours::black, 0x80 / 255.0f);
    EXPECT_TRUE (testing_support::hasColourNear (shot, { 0, 0, 50, 50 }, dimmed, 4));
    EXPECT_FALSE (testing_support::hasColourNear (shot, { 0, 0, 50, 50 }, content.panel, 4));

    host.popAll();
    window.click (content, { 100, 100 });
    EXPECT_EQ (content.presses, 2);
    EXPECT_EQ (outside, 1);
}
} // namespace
