// The pure parts of the sections: the reverb models read from a catalogue (and what a short or
// odd catalogue gives), and the section layouts, which keep every part inside its panel and
// apart from the others at the window sizes the console is used at.
#include "model/QZModuleModel.h"
#include "pages/bus_controller/bus_controller_layout.h"
#include "pages/playback_channel/playback_strip_layout.h"
#include "pages/reverb/reverb_layout.h"
#include "pages/reverb/reverb_models.h"
#include "pages/status_bar/status_bar_layout.h"

#include <gtest/gtest.h>

namespace
{
// Runs the given models through the real catalogue parser as the only module, id 4. A parse
// failure is reported but not fatal: the caller then gets an empty model.
QZModuleModel catalogue (const std::string& reverbModels)
{
    const auto json = R"({"modules":[{"name":"Reverb","moduleId":4,"module":[)" + reverbModels + "]}]}";
    auto result = parseModuleCatalogue (json);
    EXPECT_TRUE (result.model.has_value()) << result.error;
    return result.model.value_or (QZModuleModel {});
}

std::string model (int fxid, const std::string& title, const std::string& params)
{
    return R"({"fxid":)" + std::to_string (fxid) + R"(,"fxtitle":")" + title + R"(","alg":[)" + params + "]}";
}

// The default is inserted as raw JSON, so the caller brings the quotes: a quoted x is valid JSON
// yet not a number.
std::string param (int algId, const std::string& defaultValue, double min = 0, double max = 100)
{
    return R"({"name":"P","algId":)" + std::to_string (algId) + R"(,"defaultValue":)" + defaultValue + R"(,"min":)"
           + std::to_string (min) + R"(,"max":)" + std::to_string (max) + R"(,"step":1})";
}

// The fxids 7, 9 and 11 differ from the positions 0, 1 and 2, so a mix-up of id and index shows,
// and the fourth model must be dropped.
TEST (ReverbModels, TheFirstThreeModelsPairTheirFxidWithTheirTitlesParametersAndDefaults)
{
    const auto models = reverb_models::read (catalogue (model (7, "Room", param (0, "\"0.5\"") + "," + param (2, "\"30\"")) + ","
                                                        + model (9, "Hall", param (1, "\"2\"") + "," + param (3, "\"35\"")) + ","
                                                        + model (11, "Large Plate", param (0, "\"1\"") + "," + param (2, "\"x\"")) + ","
                                                        + model (13, "Spring", param (0, "\"1\""))));
    ASSERT_EQ (models.size(), 3u);
    EXPECT_EQ (models[1].label, "Hall");
    // The label is the panel's own short name, not the catalogue's title Large Plate.
    EXPECT_EQ (models[2].label, "Plate");
    EXPECT_EQ (reverb_models::indexOf (models, 9), 1u);
    EXPECT_EQ (reverb_models::indexOf (models, 13), std::nullopt);

    // Two entries for each model in list order, so parameter p of model m is at 2 * m + p: Hall's
    // second default is at 2 * 1 + 1 = 3 and Plate's at 5.
    const auto defaults = reverb_models::defaults (models);
    EXPECT_EQ (defaults[0], 0.5);
    EXPECT_EQ (defaults[3], 35.0);
    EXPECT_EQ (defaults[5], std::nullopt); // "x" is not a number

    using Writes = std::vector<std::pair<int, double>>;
    // Each pair is algId and value: Hall's locations 1 and 3 come from the catalogue, not from the
    // parameters' positions 0 and 1.
    EXPECT_EQ (reverb_models::defaultWrites (models[1]), (Writes { { 1, 2.0 }, { 3, 35.0 } }));
    // A default that is not a number stops the writes there.
    EXPECT_EQ (reverb_models::defaultWrites (models[2]), (Writes { { 0, 1.0 } }));
    ASSERT_NE (reverb_models::knobParameter (models[0]), nullptr);
    EXPECT_EQ (reverb_models::knobParameter (models[0])->algId, 2);
}

TEST (ReverbModels, ACatalogueThatGivesTooLittleGivesNoKnobAndNoDefaultWrites)
{
    // A missing title, a model with one parameter, a parameter 1 with an empty range, a second
    // fxid that is not an integer (the list stops there).
    auto models = reverb_models::read (catalogue (model (0, "Chamber", param (0, "\"1\"") + "," + param (2, "\"3\"")) + ","
                                                  + model (1, "Hall", param (0, "\"1\""))));
    ASSERT_EQ (models.size(), 2u);
    // Chamber has two good parameters, but they are not taken under a title the panel does not
    // expect; the model still keeps its place in the list.
    EXPECT_TRUE (models[0].params.empty());
    EXPECT_EQ (reverb_models::knobParameter (models[0]), nullptr);
    EXPECT_TRUE (reverb_models::defaultWrites (models[0]).empty());
    EXPECT_EQ (reverb_models::knobParameter (models[1]), nullptr);
    // One parameter is too few for any write, even though its default 1 is a number; Plate above,
    // with two parameters, still gave its first.
    EXPECT_TRUE (reverb_models::defaultWrites (models[1]).empty());

    // Minimum and maximum are both 5, which leaves a knob no range to turn through.
    models = reverb_models::read (catalogue (model (0, "Room", param (0, "\"1\"") + "," + param (2, "\"3\"", 5, 5))));
    EXPECT_EQ (reverb_models::knobParameter (models[0]), nullptr);

    auto odd = catalogue (model (0, "Room", "") + "," + model (1, "Hall", ""));
    odd.modules[0].module[1].fxid = "one";
    EXPECT_EQ (reverb_models::read (odd).size(), 1u);
    EXPECT_TRUE (reverb_models::read (QZModuleModel {}).empty());
}

// Every rectangle inside `panel` and no two of them overlapping.
void expectInsideAndApart (const std::vector<std::pair<const char*, juce::Rectangle<float>>>& parts, juce::Rectangle<float> panel)
{
    // Pairs start at i + 1, so each is tested once. The panel grows by 0.01 to absorb float
    // rounding at scales such as 0.7; rectangles that only share an edge count as apart.
    for (size_t i = 0; i < parts.size(); ++i)
    {
        EXPECT_TRUE (panel.expanded (0.01f).contains (parts[i].second)) << parts[i].first << " " << parts[i].second.toString();
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE (parts[i].second.intersects (parts[j].second)) << parts[i].first << " and " << parts[j].first;
    }
}

class Layouts : public ::testing::TestWithParam<double>
{
};

TEST_P (Layouts, PartsStayInsideTheirPanelAndApart)
{
    const auto s = (float) GetParam();
    const juce::Rectangle<float> strip (0, 0, 232 * s, 660 * s);
    const auto p = playbackStripLayout (strip, s, { 100 * s, 497 * s }, { 96 * s, 318 * s });
    expectInsideAndApart ({ { "loopback", p.loopback }, { "text", p.loopbackText }, { "fader", p.fader }, { "mute", p.mute },
                            { "well", p.meterWell }, { "separator", p.separator }, { "name", p.name } },
                          strip);
    // The meter lies inside its well, so it is checked here and kept out of the list above, where
    // it would count as an overlap.
    EXPECT_TRUE (p.meterWell.contains (p.meter));
    // A gap of 98 at the design size, thus 49 at scale 0.5.
    EXPECT_NEAR (p.meterWell.getY() - p.mute.getBottom(), 98 * s, 0.01);

    const juce::Rectangle<float> reverb (0, 0, 304 * s, 660 * s);
    const auto r = reverbLayout (reverb, s, { 250 * s, 30 * s }, { 90 * s, 170 * s });
    expectInsideAndApart ({ { "title", r.title }, { "box", r.menuBox }, { "knob", r.knob } }, reverb);
    // Shrunk by half a unit on each side, so the menu may stick out of its box by up to that much.
    EXPECT_TRUE (r.menuBox.contains (r.menu.reduced (0.5f)));

    const juce::Rectangle<float> bus (0, 0, 248 * s, 1072 * s);
    const auto b = busControllerLayout (bus, s, { 191 * s, 616.5f * s }, 603 * s);
    expectInsideAndApart ({ { "logo1", b.logo1 }, { "logo2", b.logo2 }, { "well", b.meterWell }, { "dsp", b.dspBox },
                            { "mute", b.mute }, { "mono", b.mono } },
                          bus);
    EXPECT_TRUE (b.dspBox.contains (b.dspRec) && b.dspBox.contains (b.dspMon));
    EXPECT_FALSE (b.dspRec.intersects (b.dspMon));
    // The meter's own height is replaced by the full length given to the layout, 603 at scale 1
    // and 301.5 at 0.5, to show that the well has room for it.
    EXPECT_TRUE (b.meterWell.contains (b.meter.withHeight (603 * s)));

    const juce::Rectangle<float> bar (0, 0, 1342 * s, 80 * s);
    const auto st = statusBarLayout (bar, s, { 40 * s, 100 * s, 80 * s });
    expectInsideAndApart ({ { "efx", st.lamps[0] }, { "efx text", st.texts[0] }, { "monitor", st.lamps[1] },
                            { "monitor text", st.texts[1] }, { "onair", st.lamps[2] }, { "onair text", st.texts[2] } },
                          bar);
}

// 791 x 602 and 1107 x 843 windows, and the design size.
INSTANTIATE_TEST_SUITE_P (WindowSizes, Layouts, ::testing::Values (0.5, 0.7, 1.0));

TEST (Layouts, AScaleOrWidthThatIsNotANumberGivesEmptyPartsNotGarbage)
{
    // Every ordered comparison with NaN is false, so a check such as scale <= 0 alone would let it
    // through.
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE (playbackStripLayout ({ 0, 0, 10, 10 }, nan, {}, {}).mute.isEmpty());
    EXPECT_TRUE (busControllerLayout ({ 0, 0, 10, 10 }, -1, {}, std::numeric_limits<float>::infinity()).mono.isEmpty());
    // The scale is valid and only the first text's width is NaN, so the result need only be
    // finite, not empty.
    const auto st = statusBarLayout ({ 0, 0, 10, 10 }, 1, { (float) nan, 1, 1 });
    EXPECT_TRUE (std::isfinite (st.texts[0].getWidth()));
}
} // namespace
