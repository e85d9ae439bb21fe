// The program's window as the desktop sees it: the icon that taskbars and task switchers show,
// and the size hints that keep a resize or a maximise made by the window manager itself within
// the console's limits, read back with xprop and tried with xdotool and wmctrl.
#include "message_loop.h"
#include "program_run.h"
#include "x11_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

using namespace std::chrono_literals;

namespace
{
const auto programFile = juce::File (MIRAVEL_BINARY_DIR).getChildFile ("bin/miravel-mix");
constexpr double consoleRatio = 1582.0 / 1204.0;

// The two numbers after `label` in xprop's WM_NORMAL_HINTS ("…: 799 by 636", "…: 113/86"); none
// when the line is missing.
std::optional<juce::Point<int>> hintField (const juce::String& hints, const juce::String& label)
{
    if (! hints.contains (label + ":"))
        return std::nullopt;
    const auto text = hints.fromFirstOccurrenceOf (label + ":", false, false).upToFirstOccurrenceOf ("\n", false, false);
    juce::StringArray numbers;
    numbers.addTokens (text.replace ("by", " ").replace ("/", " "), " ", {});
    numbers.removeEmptyStrings();
    if (numbers.size() != 2)
        return std::nullopt;
    return juce::Point<int> (numbers[0].getIntValue(), numbers[1].getIntValue());
}

juce::String sizeHints (unsigned long window)
{
    return x11_tools::run ({ "xprop", "-id", juce::String (window), "WM_NORMAL_HINTS" });
}

// The pictures of _NET_WM_ICON by their width, as xprop reads them.
std::map<int, juce::Image> windowIcons (unsigned long window)
{
    const auto text = x11_tools::run ({ "xprop", "-id", juce::String (window), "-len", "2000000", "-notype",
                                        "-f", "_NET_WM_ICON", "32c", "=$0+\\n", "_NET_WM_ICON" });
    juce::StringArray fields;
    fields.addTokens (text.fromFirstOccurrenceOf ("=", false, false), ",", {});
    fields.trim();
    std::vector<juce::uint32> values;
    for (const auto& field : fields)
        values.push_back ((juce::uint32) field.getLargeIntValue());
    std::map<int, juce::Image> icons;
    for (size_t at = 0; at + 2 <= values.size();)
    {
        const auto width = (int) values[at], height = (int) values[at + 1];
        at += 2;
        if (width <= 0 || height <= 0 || at + (size_t) (width * height) > values.size())
            break;
        juce::Image icon (juce::Image::ARGB, width, height, true);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                icon.setPixelAt (x, y, juce::Colour (values[at++]));
        icons[width] = icon;
    }
    return icons;
}

// The mean difference of two pictures of one size, over their four channels (0..255).
double meanDifference (const juce::Image& a, const juce::Image& b)
{
    double sum = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            sum += std::abs (p.getAlpha() - q.getAlpha()) + std::abs (p.getRed() - q.getRed())
                   + std::abs (p.getGreen() - q.getGreen()) + std::abs (p.getBlue() - q.getBlue());
        }
    return sum / (4.0 * a.getWidth() * a.getHeight());
}

class DesktopWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (run.processId(), 0);
        window = run.waitForWindow();
        ASSERT_NE (window, 0u) << "no window of the program appeared";
        // The UI library has taken the window over once it has asked for the aspect ratio.
        ASSERT_TRUE (testing_support::pumpUntil ([&] { return sizeHints (window).contains ("aspect ratio"); }, 5s))
            << sizeHints (window);
        const auto base = hintField (sizeHints (window), "program specified base size");
        ASSERT_TRUE (base.has_value()) << sizeHints (window);
        border = *base;
    }

    juce::Point<int> content() const
    {
        const auto frame = x11_tools::screenFrame (window);
        return { frame.getWidth() - border.x, frame.getHeight() - border.y };
    }

    // Asks the window manager for a size, as another program may, and waits for the window's answer.
    juce::Point<int> resizedTo (int width, int height) const
    {
        const auto before = x11_tools::screenFrame (window);
        x11_tools::run ({ "xdotool", "windowsize", juce::String (window), juce::String (width), juce::String (height) });
        testing_support::pumpUntil ([&] { return x11_tools::screenFrame (window) != before; }, 2s);
        testing_support::pumpFor (200ms);
        return content();
    }

    testing_support::ProgramRun run { programFile };
    unsigned long window = 0;
    juce::Point<int> border;
};
} // namespace

TEST_F (DesktopWindow, CarriesTheProgramsIconAtTheSizesDesktopsShow)
{
    const auto icons = windowIcons (window);
    std::vector<int> sizes;
    for (const auto& [width, icon] : icons)
    {
        sizes.push_back (width);
        EXPECT_EQ (icon.getHeight(), width);
    }
    EXPECT_EQ (sizes, (std::vector<int> { 16, 24, 32, 48, 64, 128, 256 }));

    // The picture installed into the icon theme (drawn from the same file by the build), not
    // JUCE's: the same at 48 and 256 pixels up to the smoothing of two renderers.
    for (const auto size : { 48, 256 })
    {
        const auto installed = juce::ImageFileFormat::loadFrom (juce::File (MIRAVEL_BINARY_DIR).getChildFile (
            "packaging/icons/" + juce::String (size) + "x" + juce::String (size) + "/miravel-mix.png"));
        ASSERT_TRUE (installed.isValid());
        ASSERT_EQ (icons.count (size), 1u);
        EXPECT_LT (meanDifference (icons.at (size), installed), 3.0) << size;
        // transparent corners, the dark tile inside, the amber arc of the knob
        EXPECT_EQ (icons.at (size).getPixelAt (0, 0).getAlpha(), 0);
        EXPECT_EQ (icons.at (size).getPixelAt (size / 2, size * 30 / 256).withAlpha ((juce::uint8) 255), juce::Colour (0xFF1B1C1D));
    }
}

TEST_F (DesktopWindow, TellsTheWindowManagerTheConsolesLimitsWithTheTitleBarAsTheBase)
{
    const auto hints = sizeHints (window);
    EXPECT_GT (border.y, 20) << hints; // the title bar drawn in the window (and its border)
    EXPECT_EQ (hintField (hints, "program specified minimum size"), border + juce::Point<int> (791, 602)) << hints;
    EXPECT_EQ (hintField (hints, "program specified maximum size"), border + juce::Point<int> (1107, 843)) << hints;
    // The start size (916 × 722) is off the ratio: the aspect range reaches from it to the ratio,
    // so the window stays as the program placed it.
    const auto narrowest = hintField (hints, "program specified minimum aspect ratio");
    const auto widest = hintField (hints, "program specified maximum aspect ratio");
    ASSERT_TRUE (narrowest && widest) << hints;
    EXPECT_EQ (*widest, juce::Point<int> (113, 86)); // 1582 / 1204
    EXPECT_EQ (*narrowest, juce::Point<int> (458, 361)); // 916 / 722
    EXPECT_EQ (content(), juce::Point<int> (916, 722));
    EXPECT_TRUE (hints.contains ("user specified location")) << hints; // the place the program chose stays its own
}

TEST_F (DesktopWindow, AResizeOrAMaximiseByTheWindowManagerKeepsTheConsoleWhole)
{
    // The program moves its window itself first (a drag of its title bar), so that JUCE has
    // written the window's hints again: they must still hold.
    const auto frame = x11_tools::screenFrame (window);
    const auto grip = juce::Point<int> (frame.getX() + 200, frame.getY() + border.y / 2);
    x11_tools::run ({ "xdotool", "mousemove", juce::String (grip.x - 5), juce::String (grip.y), "mousemove",
                      juce::String (grip.x), juce::String (grip.y) });
    testing_support::pumpFor (200ms);
    x11_tools::run ({ "xdotool", "mousedown", "1", "mousemove", juce::String (grip.x - 40), juce::String (grip.y + 30),
                      "mousemove", juce::String (grip.x - 80), juce::String (grip.y + 60), "mouseup", "1" });
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return x11_tools::screenFrame (window).getPosition() != frame.getPosition(); }, 2s));
    EXPECT_TRUE (hintField (sizeHints (window), "program specified minimum size").has_value()) << sizeHints (window);

    const auto small = resizedTo (100, 100);
    EXPECT_GE (small.x, 791);
    EXPECT_GE (small.y, 602);
    EXPECT_NEAR ((double) small.x / small.y, consoleRatio, 0.005);

    const auto large = resizedTo (3000, 3000);
    EXPECT_LE (large.x, 1107);
    EXPECT_LE (large.y, 843);
    EXPECT_NEAR ((double) large.x / large.y, consoleRatio, 0.005);

    // A size wider than the ratio keeps the ratio, within the limits.
    const auto wide = resizedTo (border.x + 1000, border.y + 640);
    EXPECT_NEAR ((double) wide.x / wide.y, consoleRatio, 0.005) << wide.toString();

    x11_tools::run ({ "wmctrl", "-i", "-r", juce::String (window), "-b", "add,maximized_vert,maximized_horz" });
    EXPECT_TRUE (testing_support::pumpUntil ([&] { return x11_tools::hasWindowState (window, "_NET_WM_STATE_MAXIMIZED_VERT"); }, 2s));
    testing_support::pumpFor (300ms);
    const auto maximised = content();
    EXPECT_LE (maximised.x, 1107);
    EXPECT_LE (maximised.y, 843);
    EXPECT_GE (maximised.x, 791);
}
