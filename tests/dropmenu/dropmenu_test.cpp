// The drop-down in a real window with the window's overlay host: its label for the page's value,
// the pop-up list inside the window under the button, the entries' looks, choosing and dismissing.
#include "widgets/dropmenu.h"

#include <gtest/gtest.h>

#include "component_search.h"
#include "message_loop.h"
#include "runtime/overlay_host.h"
#include "style/fonts.h"
#include "style/ui_scale.h"
#include "ui_driver.h"
#include "utils/component_layout.h"

namespace
{
using testing_support::pumpUntil;
// Values are one higher than positions, so a mix-up of value and index shows up in the tests.
const std::vector<DropMenuItem> clipItems { { "1s", 1 }, { "3.5s", 2 }, { "10s", 3 } };
// CharPointer_UTF8 is needed because a juce::String made from a plain char pointer expects ASCII
// and would garble these bytes.
const juce::String chinese = juce::CharPointer_UTF8 ("\xe4\xb8\xad\xe6\x96\x87");

// The page under the menu.
struct Page : juce::Component
{
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xFF2B2C2E)); }
};

// Puts a menu on a page, the page in an overlay host and the host in a window. Clicks go through
// that window, and the values the menu reports are collected in order.
class DropMenuInWindow : public testing::Test
{
protected:
    // Builds the scene at the given scale. uiScale is set first, before the widget is constructed.
    // The list is 200 x 160 and opens 44 below the menu's top, all multiplied by the scale; a
    // value of -1 means that nothing is chosen.
    void open (std::vector<DropMenuItem> items, int value, double scale = 1.0)
    {
        uiScale = scale;
        host.setSize (800, 600);
        content.setSize (host.getWidth(), host.getHeight());
        menu = std::make_unique<DropMenuWidget> (std::move (items), 20, 160 * scale, 200 * scale,
                                                 juce::Point<float> (0, static_cast<float> (44 * scale)), value);
        menu->onChanged = [this] (int v) { reported.push_back (v); };
        menu->setTopLeftPosition (juce::roundToInt (100 * scale), juce::roundToInt (80 * scale));
        content.addAndMakeVisible (*menu);
        host.setContent (&content);
        window = std::make_unique<testing_support::TestWindow> (host);
    }

    // The window goes first because it shows the host. The menu goes while the host still exists,
    // since destroying it closes an open list there. The scale is reset for later tests. Running
    // this twice does no harm, which the first test relies on.
    void TearDown() override
    {
        window = nullptr;
        menu = nullptr;
        host.setContent (nullptr);
        uiScale = 1.0;
    }

    void tapButton() { window->click (*menu, menu->getLocalBounds().toFloat().getCentre()); }

    // The entries belong to the open pop-up, so these pointers are good only until it closes. No
    // pop-up and an empty pop-up both give an empty list; tests that care check getPopup() first.
    std::vector<CustomPopupMenuItem*> entries() const
    {
        if (auto* popup = menu->getPopup())
            return testing_support::findAll<CustomPopupMenuItem> (*popup);
        return {};
    }

    // Tells which entries are marked, and checks on the way that the mark is visible: an entry has
    // the body text colour exactly when it is selected.
    std::vector<bool> brightEntries() const
    {
        std::vector<bool> bright;
        for (auto* e : entries())
        {
            EXPECT_EQ (e->isSelected(), e->textStyle().color == StandardTextStyle::body().color);
            bright.push_back (e->isSelected());
        }
        return bright;
    }

    runtime::OverlayHost host;
    Page content;
    std::unique_ptr<DropMenuWidget> menu;
    std::unique_ptr<testing_support::TestWindow> window;
    std::vector<int> reported;
};

TEST_F (DropMenuInWindow, LabelAndMarkedEntryFollowThePagesValue)
{
    struct Case { int value; juce::String label; std::vector<bool> bright; };
    // 7 matches no item, so the first label shows but nothing is marked; -1 also shows the first
    // label and marks that entry.
    for (const auto& c : { Case { 2, "3.5s", { false, true, false } }, Case { 7, "1s", { false, false, false } },
                           Case { -1, "1s", { true, false, false } } })
    {
        open (clipItems, c.value);
        EXPECT_EQ (menu->getLabel(), c.label) << c.value;
        tapButton();
        ASSERT_NE (menu->getPopup(), nullptr);
        EXPECT_EQ (brightEntries(), c.bright) << c.value;
        menu->closePopup();
        // Called by hand so that the next case starts from a fresh scene. The test framework calls
        // it once more after the test.
        TearDown();
    }
}

TEST_F (DropMenuInWindow, ThePopUpOpensInsideTheWindowUnderTheButton)
{
    open (clipItems, 2);
    tapButton();
    auto* popup = menu->getPopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (host.routeCount(), 1u);
    EXPECT_FALSE (popup->isOnDesktop());
    // Together with the check above, this shows that the list is a component in the same window
    // and not a desktop window of its own.
    EXPECT_EQ (popup->getTopLevelComponent(), menu->getTopLevelComponent());
    // The menu is at (100, 80) and the list opens 44 lower, at y = 124.
    EXPECT_EQ (host.getLocalArea (popup, popup->getLocalBounds()), juce::Rectangle<int> (100, 124, 200, 160));
    const auto list = entries();
    ASSERT_EQ (list.size(), 3u);
    // Three entries of 48 take 144 of the list's 160, so they all fit and use its full width.
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ (popup->getLocalArea (list[i], list[i]->getLocalBounds()), juce::Rectangle<int> (0, 48 * int (i), 200, 48));
    testing_support::savePng (testing_support::snapshot (host).getClippedImage ({ 80, 60, 260, 240 }), "dropmenu", "open_menu");
}

TEST_F (DropMenuInWindow, ChoosingReportsTheEntryAndTheLabelWaitsForThePage)
{
    open (clipItems, 2);
    tapButton();
    // Fetched before the click and not to be used after it, because choosing an entry closes the
    // pop-up that owns it.
    auto* third = entries().at (2);
    window->click (*third, third->getLocalBounds().toFloat().getCentre());
    EXPECT_EQ (reported, (std::vector<int> { 3 }));
    EXPECT_EQ (menu->getPopup(), nullptr);
    EXPECT_EQ (host.routeCount(), 0u);
    EXPECT_EQ (menu->getLabel(), "3.5s"); // until the page gives the new value
    // Setting the value updates the label but does not call onChanged: the list of reports further
    // down holds only the two clicks.
    menu->setValue (3);
    EXPECT_EQ (menu->getLabel(), "10s");

    // the selected entry chosen again is reported again
    tapButton();
    // Reopening creates a new pop-up, so the entry has to be looked up again.
    auto* same = entries().at (2);
    ASSERT_TRUE (same->isSelected());
    window->click (*same, same->getLocalBounds().toFloat().getCentre());
    EXPECT_EQ (reported, (std::vector<int> { 3, 3 }));
}

TEST_F (DropMenuInWindow, ATapOutsideClosesAndReportsNothing)
{
    open ({ { "Room", 0 }, { "Hall", 1 } }, 1);
    tapButton();
    ASSERT_NE (menu->getPopup(), nullptr);
    // The list covers x from 100 to 300 and y from 124 to 284, so this point is well outside it.
    window->click (host, { 600, 500 });
    EXPECT_EQ (menu->getPopup(), nullptr);
    EXPECT_EQ (host.routeCount(), 0u);
    EXPECT_TRUE (reported.empty());

    // an item's value may be 0
    tapButton();
    auto* room = entries().at (0);
    window->click (*room, room->getLocalBounds().toFloat().getCentre());
    EXPECT_EQ (reported, (std::vector<int> { 0 }));
}

TEST_F (DropMenuInWindow, AnEmptyListShowsNothingAndOffersNothing)
{
    open ({}, -1);
    EXPECT_EQ (menu->getLabel(), "");
    tapButton();
    // A menu without items still opens its pop-up, just with no entries in it, and a tap outside
    // closes it as usual.
    ASSERT_NE (menu->getPopup(), nullptr);
    EXPECT_TRUE (entries().empty());
    window->click (host, { 600, 500 });
    EXPECT_TRUE (reported.empty());
    // The value is still -1, so as soon as there are items the label becomes the first one.
    menu->setItems (clipItems);
    EXPECT_EQ (menu->getLabel(), "1s");
}

TEST_F (DropMenuInWindow, ChineseIsDrawnInItsOwnFontInEveryLanguage)
{
    open ({ { "English", 1 }, { chinese, 2 } }, 2, 0.5);
    EXPECT_EQ (menu->getLabel(), chinese);
    // The font follows the characters in the label, not the program's language: the Chinese label
    // gets its own family, and the English one below goes back to the body font.
    EXPECT_EQ (menu->getLabelStyle().fontFamily, fonts::sourceHanSansCN);
    EXPECT_EQ (menu->getLabelStyle().color, juce::Colour (0xFFF5F7FA));
    EXPECT_FLOAT_EQ (menu->getLabelStyle().fontSize, 14.0f);
    EXPECT_EQ (menu->getPreferredBounds(), juce::Rectangle<int> (0, 0, 85, 15)); // (12 + 110 + 20 + 28) x 30 at 0.5
    tapButton();
    ASSERT_EQ (entries().size(), 2u);
    EXPECT_EQ (entries()[0]->getHeight(), 48); // entries are 48 high at every scale
    // Compares the typeface actually resolved for this text, which would expose a silent fallback
    // to another font.
    EXPECT_EQ (entries()[1]->textStyle().fontFor (chinese).getTypefaceName(),
               fonts::font (fonts::sourceHanSansCN, 14).getTypefaceName());
    testing_support::savePng (testing_support::snapshot (host).getClippedImage ({ 40, 30, 160, 140 }), "dropmenu", "open_menu_chinese_half");
    menu->closePopup();

    menu->setValue (1);
    EXPECT_EQ (menu->getLabel(), "English");
    EXPECT_EQ (menu->getLabelStyle().fontFamily, StandardTextStyle::body().fontFamily);
    EXPECT_FLOAT_EQ (menu->getLabelStyle().fontSize, 14.0f);
}

TEST_F (DropMenuInWindow, TheEntriesOfAMenuWithAnIdAreLayoutTargetsWhileTheyShow)
{
    // five entries of 48 in a list of 160: the fourth shows in part, the fifth not at all
    open ({ { "a", 10 }, { "b", 11 }, { "c", 12 }, { "d", 13 }, { "e", 14 } }, 10);
    // Entries are named after this ID plus their position, not their value: clip.item.2 is the
    // third entry, whose value is 12.
    menu->setComponentID ("clip");
    tapButton();
    ASSERT_NE (menu->getPopup(), nullptr);
    struct Case { const char* id; juce::Rectangle<int> bounds; };
    // Bounds are in the host's coordinates and cut to what is visible. Entry 3 starts at 124 + 3 *
    // 48 = 268 and the list ends at 284, so 16 remain. Entries are 192 wide here, against 200 when
    // they all fit.
    for (const auto& c : { Case { "clip", { 100, 80, menu->getWidth(), menu->getHeight() } },
                           Case { "clip.item.0", { 100, 124, 192, 48 } }, Case { "clip.item.2", { 100, 220, 192, 48 } },
                           Case { "clip.item.3", { 100, 268, 192, 16 } } })
    {
        const auto target = findLayoutTarget (host, c.id);
        ASSERT_TRUE (target.has_value()) << c.id;
        EXPECT_EQ (target->bounds, c.bounds) << c.id;
    }
    // The fifth entry would start at 316, below the list's end at 284, so there is nothing to
    // click and no target.
    EXPECT_FALSE (findLayoutTarget (host, "clip.item.4").has_value());

    // a click at a target's centre chooses that entry
    window->click (host, findLayoutTarget (host, "clip.item.2")->bounds.getCentre().toFloat());
    EXPECT_EQ (reported, (std::vector<int> { 12 }));
    EXPECT_FALSE (findLayoutTarget (host, "clip.item.0").has_value());
}

TEST_F (DropMenuInWindow, AMenuGoneWithItsListOpenClosesIt)
{
    open (clipItems, 1);
    tapButton();
    ASSERT_EQ (host.routeCount(), 1u);
    // Destroying the menu must take the list along; otherwise the list would stay open with no
    // menu left to report to.
    menu = nullptr;
    EXPECT_EQ (host.routeCount(), 0u);
}
} // namespace
