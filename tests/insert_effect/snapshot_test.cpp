// The whole console with the insert-effect panel at the two window sizes the controls must read
// at, on both pages, in English and Chinese: written as PNGs under the build tree for a look, and
// probed for the panel's own marks (the lit tab's marker, the lit lamps, the covers).
#include "insert_effect_console.h"

namespace
{
using namespace testing_support;

// Renders the console or its panel at chosen window sizes and checks the result by pixel colours
// and by the bounds of the controls. Each test sets size, page, tab, model or key state, lets
// messages run, and only then takes its snapshot. The size is shared state: resizeTo changes
// uiScale together with the bounds, and TearDown puts both back before the base class takes the
// console down. Control bounds are converted to panel coordinates so that they match the pixels of
// a panel snapshot.
class InsertEffectSnapshots : public InsertEffectConsole
{
protected:
    void resizeTo (int width, int height)
    {
        // Set before the bounds, so that a layout run by the resize already uses the new scale.
        // Only the width counts: 791 gives 0.5 and 1107 about 0.7.
        uiScale = width / 1582.0;
        app->models.setBounds (0, 0, width, height);
        pumpFor (std::chrono::milliseconds (30));
    }

    void TearDown() override
    {
        resizeTo (juce::roundToInt (1582 * scale), juce::roundToInt (1204 * scale));
        InsertEffectConsole::TearDown();
    }

    juce::Rectangle<int> inPanel (juce::Component& c) { return panel().getLocalArea (&c, c.getLocalBounds()); }
};

TEST_F (InsertEffectSnapshots, TheConsoleAtBothSizesOnBothPagesInBothLanguages)
{
    const juce::Colour accent (0xFFE2AA50);
    struct Page
    {
        const char* name;
        bool micPage;
        int tab;
    };
    for (const auto& [width, height] : { std::pair { 791, 602 }, std::pair { 1107, 843 } })
        for (const auto* locale : { "en_US", "zh_CN" })
            for (const auto& shown : { Page { "mic_comp", true, 0 }, Page { "mic_eq", true, 1 }, Page { "mic_hpf", true, 2 },
                                      Page { "line_inst", false, 3 }, Page { "line_eq", false, 4 }, Page { "line_hpf", false, 5 } })
            {
                const juce::String name = juce::String (shown.name) + "_" + locale + "_" + juce::String (width);
                SCOPED_TRACE (name);
                translations().setLocale (runtime::Locale::parse (locale));
                resizeTo (width, height);
                show (shown.micPage, shown.tab);
                savePng (snapshot (app->root()), "insert_effect", "console_" + name);

                const auto image = snapshot (panel());
                EXPECT_TRUE (hasColourNear (image, inPanel (panel().tabButton (shown.tab)), accent, 30)) << "the lit tab's marker";
                for (int n = 0; n < InsertEffect::tabCount; ++n)
                {
                    // Hidden buttons are left out because the two pages put their tabs at nearly
                    // the same place, so the area of a hidden button can contain the marker of the
                    // lit one.
                    const bool other = n != shown.tab && panel().tabButton (n).isVisible();
                    EXPECT_FALSE (other && hasColourNear (image, inPanel (panel().tabButton (n)), accent, 30)) << n;
                }
                // At width 791 this is 792 * 0.5 = 396 pixels, at 1107 it is 554.2, rounded to
                // 554.
                EXPECT_EQ (panel().getWidth(), juce::roundToInt (792 * uiScale));
            }
}

TEST_F (InsertEffectSnapshots, EveryAmplifierAndCompressorModelFitsItsEditorAtTheSmallSize)
{
    resizeTo (791, 602);
    struct Editor
    {
        bool micPage;
        int tab, module, models;
    };
    // Module 0 is the compressor on tab 0 with fxids 0 and 1, module 2 the amplifier on tab 3 with
    // fxids 0 to 5.
    for (const auto& e : { Editor { true, 0, 0, 2 }, Editor { false, 3, 2, 6 } })
        for (int fxid = 0; fxid < e.models; ++fxid)
        {
            SCOPED_TRACE (testing::Message() << "module " << e.module << " model " << fxid);
            show (e.micPage, e.tab);
            sendBlock ([&] (deck::PresetImage& p) { setFxid (p, e.module, fxid); });
            auto& row = e.module == 0 ? panel().comp().knobs() : panel().inst().knobs();
            auto& editor = *panel().shownEditor();
            // Without a knob the loop below would check nothing and pass.
            ASSERT_GT (row.knobCount(), 0u);
            for (size_t i = 0; i < row.knobCount(); ++i)
            {
                const auto bounds = editor.getLocalArea (&row.knob (i), row.knob (i).getLocalBounds());
                EXPECT_TRUE (editor.getLocalBounds().contains (bounds)) << "knob " << i;
                EXPECT_TRUE (row.getLocalBounds().contains (row.knob (i).getBounds())) << "knob " << i;
                // Neighbours may touch but not overlap; the first knob is compared with the row's
                // left edge, 0.
                EXPECT_LE (i > 0 ? row.knob (i - 1).getRight() : 0, row.knob (i).getX()) << "knob " << i;
            }
            // Applies to amplifier model 1 alone: its knob row must end at or before the left edge
            // of the switch. For the other models the condition is false and the check passes.
            EXPECT_FALSE (e.module == 2 && fxid == 1 && row.getRight() > panel().inst().cool().getX()) << "the switch beside the knobs";
            savePng (snapshot (panel()), "insert_effect", "models_" + juce::String (e.module) + "_" + juce::String (fxid));
        }
}

TEST_F (InsertEffectSnapshots, SwitchedOffModulesAreDimmed)
{
    for (const auto& [key, micPage, tab] : { std::tuple { "comp", true, 0 }, std::tuple { "eq2", false, 4 } })
    {
        show (micPage, tab);
        const auto lit = snapshot (panel());
        // Changes only the console's key map, not the mixer's preset; the message that follows
        // makes the panel pick the new state up.
        buttonStateMap.set (key, false);
        anyMessage();
        const auto dimmed = snapshot (panel());
        savePng (dimmed, "insert_effect", juce::String ("covered_") + key);
        const auto menu = panel().getLocalArea (micPage ? &panel().comp().menu() : &panel().instEq().menu(),
                                                (micPage ? panel().comp().menu() : panel().instEq().menu()).getLocalBounds());
        // One pixel at the centre of the model menu is enough, as it lies under the cover and must
        // change when the cover appears.
        const auto probe = menu.getCentre();
        EXPECT_NE (lit.getPixelAt (probe.x, probe.y), dimmed.getPixelAt (probe.x, probe.y)) << key;
        // Switched on again so that the next round starts with its modules lit.
        buttonStateMap.set (key, true);
        anyMessage();
    }
}
} // namespace
