// A catalogue that lacks what the editors expect: models missing from a module, a title it does
// not hold, too few parameters, a default that is not a number, an fxid that is not a whole
// number. The editors show what they can, send the selection and the defaults up to the first one
// that is not a number, and nothing more.
#include "insert_effect_console.h"

#include "model/QZModuleManager.h"

namespace
{
using namespace testing_support;

const char* const shortCatalogue = R"({ "modules": [
  { "name": "Compressor", "moduleId": 0, "module": [
    { "fxid": 0, "fxtitle": "Squelmo", "alg": [
      { "name": "Squeeze", "algId": 0, "defaultValue": "35", "min": 0, "max": 100, "step": 1 },
      { "name": "Output", "algId": 1, "defaultValue": "loud", "min": -12, "max": 12, "step": 1 } ] },
    { "fxid": 1.5, "fxtitle": "Pressiva 4", "alg": [] } ] },
  { "name": "Instrument", "moduleId": 2, "module": [
    { "fxid": 0, "fxtitle": "Amberline", "alg": [
      { "name": "Gain", "algId": 0, "defaultValue": "x", "min": 0, "max": 10, "step": 1 },
      { "name": "Bass", "algId": 1, "defaultValue": "5", "min": 0, "max": 10, "step": 1 } ] },
    { "fxid": 7, "fxtitle": "KARST 50", "alg": [
      { "name": "Drive", "algId": 0, "defaultValue": "5", "min": 0, "max": 10, "step": 1 } ] } ] },
  { "name": "Instrument EQ", "moduleId": 3, "module": [
    { "fxid": 0, "fxtitle": "Not an EQ", "alg": [] } ] }
] })";

class CatalogueFaults : public InsertEffectConsole
{
protected:
    void SetUp() override
    {
        InsertEffectConsole::SetUp();
        if (HasFatalFailure())
            return;
        auto& modules = runtime::ControllerContainer::instance().get<QZModuleManager>();
        modules.load (shortCatalogue);
        ASSERT_TRUE (pumpUntil ([&] { return modules.moduleModel() && modules.moduleModel()->modules.size() == 3; }));
        console().consoleShown(); // a new connection reads the catalogue again
        anyMessage();
    }
};

TEST_F (CatalogueFaults, TheCompressorStopsAtADefaultThatIsNotANumberAndOffersOnlyWholeFxids)
{
    auto& comp = panel().comp();
    EXPECT_EQ (comp.knobs().knobCount(), 2u);
    EXPECT_EQ (comp.defaultValue()[1], -12.0) << "a default that is not a number gives the knob its min";
    const auto from = mark();
    ASSERT_TRUE (choose (comp.menu(), 0));
    EXPECT_EQ (writesSince (from), (std::vector<std::string> { selectionWrite (0, 0), fxWrite (0, 0, 35) }));
    EXPECT_EQ (comp.knobs().knob (1).getValue(), -12.0);

    // "Comp 2" has an fxid that is no whole number: the list has one entry only
    tap (comp.menu());
    ASSERT_TRUE (pumpUntil ([&] { return comp.menu().getPopup() != nullptr; }));
    EXPECT_EQ (findAll<CustomPopupMenuItem> (*comp.menu().getPopup()).size(), 1u);
    comp.menu().closePopup();
}

TEST_F (CatalogueFaults, AmplifierAndEqModelsWithTooFewParametersShowTheDropDownAlone)
{
    // the models selected before (OVERDRIVE, EQ 3) are not in this catalogue: no controls left over
    show (false, 3);
    auto& inst = panel().inst();
    EXPECT_EQ (inst.knobs().knobCount(), 0u);
    EXPECT_FALSE (inst.cool().isVisible());
    show (false, 4);
    for (size_t k = 0; k < InstEqWidget::bands; ++k)
        EXPECT_FALSE (panel().instEq().fader (k).isVisible());

    show (false, 3);
    auto from = mark();
    ASSERT_TRUE (choose (inst.menu(), 0)); // CLEAN: its first default is not a number
    EXPECT_EQ (writesSince (from), std::vector<std::string> { selectionWrite (2, 0) });
    EXPECT_EQ (inst.knobs().knobCount(), 2u);

    from = mark();
    ASSERT_TRUE (choose (inst.menu(), 1)); // OVERDRIVE with one parameter: no switch, nothing more sent
    EXPECT_EQ (writesSince (from), std::vector<std::string> { selectionWrite (2, 7) });
    EXPECT_EQ (inst.knobs().knobCount(), 0u);
    EXPECT_FALSE (inst.cool().isVisible());
    tap (inst.hot());
    EXPECT_EQ (writesSince (from), std::vector<std::string> { selectionWrite (2, 7) });

    show (false, 4);
    auto& eq = panel().instEq();
    from = mark();
    ASSERT_TRUE (choose (eq.menu(), 0)); // a title the catalogue does not hold
    EXPECT_EQ (writesSince (from), std::vector<std::string> { selectionWrite (3, 0) });
    for (size_t k = 0; k < InstEqWidget::bands; ++k)
        EXPECT_FALSE (eq.fader (k).isVisible());
}
} // namespace
