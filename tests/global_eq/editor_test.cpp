// The EQ editor on the real preset model (no mixer connected: what it stores, and what it stores in
// the preset image, which only a send does) and the real catalogue: handles at the model's values,
// the curve and the fader following the model, the writes of a drag, a wheel step and the fader.
#include "editor_fixture.h"

#include "widgets/global_eq/eq_handles.h"

namespace
{
using namespace global_eq_test;
using global_eq::Translation;
constexpr size_t eqSlot (int index) { return static_cast<size_t> (16 + index); }

void expectNear (Translation a, Translation b, double tolerance = 1e-6)
{
    EXPECT_NEAR (a.x, b.x, tolerance);
    EXPECT_NEAR (a.y, b.y, tolerance);
}

TEST_F (EditorTest, HandlesAndFaderShowTheModel)
{
    start();
    expectNear (handle (QZGlobalEQ::mid).getTranslation(), { 286.56, 103.66 }, 0.005); // 1000 Hz, 0 dB
    expectNear (handle (QZGlobalEQ::low).getTranslation(), { 0, 103.66 }, 0.005);      // 20 Hz
    EXPECT_EQ (editor->getHandleArea().getBounds(), juce::Rectangle<int> (21, 20, 531, 237));
    EXPECT_EQ (handle (QZGlobalEQ::high).getBounds(), juce::Rectangle<int> (0, 0, 28, 28));
    EXPECT_EQ (editor->getLevelFader().getX(), 565);
    EXPECT_EQ (editor->getLevelFader().getValue(), -50.0); // level slot 0 shows -50

    // the device changes the preset: the page refreshes the same editor
    preset->eqHighFreq = 20000;
    preset->eqHighGain = 35;
    preset->presetData.fxParams[eqSlot (7)] = 62;
    editor->refresh();
    expectNear (handle (QZGlobalEQ::high).getTranslation(), { 506, 0 }); // limited to +20 dB
    EXPECT_EQ (editor->getLevelFader().getValue(), 12.0);

    // values no filter can use leave the handles at their limits
    preset->eqMidFreq = std::numeric_limits<double>::quiet_NaN();
    preset->eqMidGain = -std::numeric_limits<double>::infinity();
    preset->presetData.fxParams[eqSlot (7)] = std::numeric_limits<double>::infinity();
    editor->refresh();
    expectNear (handle (QZGlobalEQ::mid).getTranslation(), { 0, 207.32 });
    EXPECT_EQ (editor->getLevelFader().getValue(), 50.0);
}

TEST_F (EditorTest, DraggingStoresAndOnlyTheEndWritesThePresetImage)
{
    start();
    const auto before = preset->presetData.fxParams;
    const auto startAt = handle (QZGlobalEQ::mid).getTranslation();
    dragHandle (QZGlobalEQ::mid, { 60, -40 }, 6);
    const auto expected = global_eq::bandAtTranslation (startAt + Translation (60, -40), 550, 292);
    EXPECT_NEAR (preset->eqMidFreq, expected.frequency, 1e-6);
    EXPECT_NEAR (preset->eqMidGain, expected.gain, 1e-6);
    EXPECT_GT (preset->eqMidGain, 7.0);
    EXPECT_EQ (preset->presetData.fxParams, before); // nothing sent while dragging
    expectNear (handle (QZGlobalEQ::mid).getTranslation(), startAt + Translation (60, -40));

    releaseHandle();
    auto after = before;
    after[eqSlot (2)] = expected.frequency;
    after[eqSlot (4)] = expected.gain;
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_NEAR (preset->presetData.fxParams[i], after[i], 1e-6) << i;
    EXPECT_EQ (preset->eqLowFreq, 20.0);
    EXPECT_EQ (preset->eqHighFreq, 5000.0);
    EXPECT_EQ (preset->eqMidQ, 0.71);
}

TEST_F (EditorTest, DraggingPastTheAreaKeepsTheValuesInRange)
{
    start();
    dragHandle (QZGlobalEQ::high, { 900, 900 }, 5);
    releaseHandle();
    // the handle area's right and bottom edges (531 x 237, the handle 28 x 28)
    EXPECT_NEAR (preset->eqHighFreq, global_eq::bandAtTranslation ({ 503, 0 }, 550, 292).frequency, 1e-6);
    EXPECT_NEAR (preset->eqHighFreq, 19197, 1);
    EXPECT_EQ (preset->eqHighGain, -20.0); // limited from -20.4
    EXPECT_NEAR (preset->presetData.fxParams[eqSlot (5)], preset->eqHighFreq, 1e-9);
    EXPECT_EQ (preset->presetData.fxParams[eqSlot (6)], -20.0);
    expectNear (handle (QZGlobalEQ::high).getTranslation(), global_eq::handleTranslation ({ preset->eqHighFreq, -20 }, 550, 292));
}

TEST_F (EditorTest, TheWheelStepsOnlyTheMidQ)
{
    start();
    window->wheel (handle (QZGlobalEQ::mid), handleCentre (QZGlobalEQ::mid), 100);
    EXPECT_NEAR (preset->eqMidQ, 0.96, 1e-12);
    EXPECT_NEAR (preset->presetData.fxParams[eqSlot (3)], 0.96, 1e-12);
    for (int i = 0; i < 50; ++i)
        window->wheel (handle (QZGlobalEQ::mid), handleCentre (QZGlobalEQ::mid), 100);
    EXPECT_EQ (preset->eqMidQ, 10.0);
    for (int i = 0; i < 60; ++i)
        window->wheel (handle (QZGlobalEQ::mid), handleCentre (QZGlobalEQ::mid), -100);
    EXPECT_EQ (preset->eqMidQ, 0.1);
    EXPECT_EQ (preset->presetData.fxParams[eqSlot (3)], 0.1);

    const auto before = preset->presetData.fxParams;
    for (int band : { QZGlobalEQ::low, QZGlobalEQ::high })
        window->wheel (handle (band), handleCentre (band), 100);
    EXPECT_EQ (preset->presetData.fxParams, before);
    EXPECT_EQ (preset->eqMidQ, 0.1);
}

TEST_F (EditorTest, TheFaderWritesTheLevelAtOnce)
{
    start();
    preset->presetData.fxParams[eqSlot (7)] = 50;
    editor->refresh();
    auto& fader = editor->getLevelFader();
    window->wheel (fader, fader.getLocalBounds().toFloat().getCentre(), 300);
    EXPECT_EQ (fader.getValue(), -3.0);
    EXPECT_EQ (preset->presetData.fxParams[eqSlot (7)], 47.0);
}

// The fader's default (a double-click) comes from the catalogue's eighth "Global EQ" parameter,
// minus 50; without one the default is 0 and the editor works on.
struct CatalogueCase
{
    const char* name;
    std::optional<std::string> json; // none: the shipped catalogue
    double stored;                   // the level a double-click on the fader stores
};

std::string alg (int id, const std::string& defaultValue)
{
    return R"({"name": "p", "algId": )" + std::to_string (id) + R"(, "defaultValue": )" + defaultValue
           + R"(, "min": 0, "max": 100, "step": 1})";
}

std::string catalogue (const char* title, int count, const std::string& eighthDefault)
{
    std::string list;
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + alg (i, i == 7 ? eighthDefault : "\"0\"");
    return R"({"modules": [{"name": "marker", "moduleId": 99, "module": [{"fxid": 7, "fxtitle": "marker", "alg": []}]},
                           {"name": "MIC 1 EQ", "moduleId": 1, "module": [{"fxid": 0, "fxtitle": ")"
           + std::string (title) + R"(", "alg": [)" + list + "]}]}]}";
}

class LevelDefault : public EditorTest, public testing::WithParamInterface<CatalogueCase>
{
};

TEST_P (LevelDefault, IsTheCataloguesOrOurs)
{
    const auto& c = GetParam();
    const bool broken = c.json && c.json->front() != '{';
    start (c.json, [&] { return broken ? ! modules->moduleModel() : ! modules->getAlgsByModuleId (99).empty(); });
    preset->presetData.fxParams[eqSlot (7)] = 10;
    editor->refresh();
    auto& slider = editor->getLevelFader().getSlider();
    const auto at = slider.getLocalBounds().toFloat().getCentre().translated (0, -60);
    window->click (slider, at);
    EXPECT_NE (preset->presetData.fxParams[eqSlot (7)], 10.0); // a tap on the track moves the fader
    window->click (slider, at);
    EXPECT_EQ (preset->presetData.fxParams[eqSlot (7)], c.stored);
    EXPECT_EQ (editor->getLevelFader().getValue(), c.stored - 50);
}

INSTANTIATE_TEST_SUITE_P (
    Catalogues, LevelDefault,
    testing::Values (CatalogueCase { "shipped", std::nullopt, 50 },
                     CatalogueCase { "sixty", catalogue ("Global EQ", 8, "\"60\""), 60 },
                     CatalogueCase { "numeric", catalogue ("Global EQ", 8, "35"), 35 },
                     CatalogueCase { "noGlobalEq", catalogue ("Other EQ", 8, "\"60\""), 50 },
                     CatalogueCase { "sevenParameters", catalogue ("Global EQ", 7, "\"60\""), 50 },
                     CatalogueCase { "notANumber", catalogue ("Global EQ", 8, "\"loud\""), 50 },
                     CatalogueCase { "failedToLoad", std::string ("not json"), 50 }),
    [] (const auto& p) { return std::string (p.param.name); });
} // namespace

namespace
{
// A tap on the editor where no control takes it ends typing in the fader's value box.
TEST_F (EditorTest, ATapElsewhereEndsTypingInTheFadersBox)
{
    start();
    ASSERT_TRUE (window->takeFocus());
    auto& box = editor->getLevelFader().getValueBox();
    window->click (box, box.getLocalBounds().toFloat().getCentre());
    ASSERT_TRUE (pumpUntil ([&box] { return box.getField() != nullptr && box.getField()->hasKeyboardFocus (false); }));
    box.setFieldText ("20");
    window->click (*editor, { 300, 280 }); // the background, below the handle area
    ASSERT_TRUE (pumpUntil ([&box] { return ! box.isEditing(); }));
    EXPECT_EQ (preset->presetData.fxParams[eqSlot (7)], 70.0);
}
} // namespace
