// The insert-effect panel in the program as a user sees it: the window at the two sizes the
// console must read at, in English and Chinese, the MIC 1 page and, after a click on the channel
// switch where the layout says it is, the LINE/INST 2 page; a screenshot of each is kept.
#include "emulated_run.h"
#include "message_loop.h"
#include "x11_tools.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using emulated_testing::clickInWindow;
using emulated_testing::controlBounds;
using emulated_testing::EmulatedRun;
using testing_support::pumpFor;
using testing_support::pumpUntil;

namespace
{
// Whether a fresh layout dump names this control (it names only what is shown).
bool shown (const EmulatedRun& run, const juce::String& id)
{
    const auto count = [&] (const juce::String& control) { return run.waitForLogLines ("layout - " + control, 0, 0ms).size(); };
    const auto dumps = count ("window.close"), before = count (id);
    run.send ("layout");
    run.waitForLogLines ("layout - window.close", dumps + 1);
    pumpFor (50ms); // the rest of the dump
    return count (id) > before;
}
} // namespace

TEST (InsertEffectScreens, BothPagesAtBothSizesInBothLanguages)
{
    for (const auto* language : { "en_GB.UTF-8", "zh_CN.UTF-8" })
    {
        SCOPED_TRACE (language);
        EmulatedRun run ({}, language);
        const auto window = run.waitForWindow();
        ASSERT_NE (window, 0u) << run.consoleText();
        ASSERT_GE (run.waitForLogLines ("17 0x00000011").size(), 1) << run.consoleText();
        const auto name = juce::String (language).upToFirstOccurrenceOf (".", false, false);

        for (const auto& [width, height] : { std::pair { 791, 602 }, std::pair { 1107, 843 } })
        {
            x11_tools::run ({ "xdotool", "windowsize", juce::String (window), juce::String (width), juce::String (height) });
            pumpFor (800ms); // the new size stored and laid out
            ASSERT_TRUE (pumpUntil ([&] { return shown (run, "insert.tab.0"); }, 5s));
            EXPECT_FALSE (shown (run, "insert.tab.3"));
            EXPECT_GT (emulated_testing::screenshot (window, "insert_mic_" + name + "_" + juce::String (width)).getSize(), 0);

            for (const auto& [page, visibleTab, hiddenTab] : { std::tuple { "line", "insert.tab.3", "insert.tab.0" },
                                                               std::tuple { "mic", "insert.tab.0", "insert.tab.3" } })
            {
                const auto channel = controlBounds (run, "insert.channel");
                ASSERT_FALSE (channel.isEmpty()) << run.deviceLogLines().joinIntoString ("\n");
                clickInWindow (window, channel.getCentre());
                EXPECT_TRUE (pumpUntil ([&] { return shown (run, visibleTab); }, 5s)) << page;
                EXPECT_FALSE (shown (run, hiddenTab)) << page;
                if (juce::String (page) == "line")
                {
                    EXPECT_GT (emulated_testing::screenshot (window, "insert_line_" + name + "_" + juce::String (width)).getSize(), 0);
                }
            }
        }
    }
}
