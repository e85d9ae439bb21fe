/*
 * Edits the instrument EQ with one fader per band, and draws the scales between the faders and the
 * band names below them. showModel sets each fader's range and visibility, showValues then moves
 * the faders to the preset's values, and a fader change is written back to the preset. viewLayout
 * computes every position for both layoutControls and paint, so the painted parts line up with the
 * fader components. hasView guards each use of a model's parameters.
 */
#include "pages/insert_effect/inst_eq_widget.h"

#include <cmath>

#include "model/QZModelPreset.h"
#include "resource/buttonState.h"
#include "style/text.h"
#include "utils/console_line.h"
#include "widgets/asset_image.h"

namespace
{
// Every view needs a full set of bands; a shorter catalogue list arrives empty, and hasView then
// hides the faders.
constexpr std::array<EffectModel, 3> eqModels { {
    { "EQ 1", "Guitar EQ 1", InstEqWidget::bands },
    { "EQ 2", "Guitar EQ 2", InstEqWidget::bands },
    { "EQ 3", "Bass EQ 2", InstEqWidget::bands },
} };

const ModelEditor::Design eqDesign {
    3, eqModels, SwitchKey::eq2, "insteq",
    { 40, 12, 20, 564, { 564, 302 } },
    250, 210, 564, { 0, 38 }, 260,
};

// The spaces between the six names of each view, and after the last one.
const std::array<std::vector<float>, 3> nameSpaces { {
    { 40, 36, 32, 29, 40, 14 },
    { 34, 43, 46, 43, 43, 14 },
    { 36, 36, 31, 26, 36 },
} };

// A position in eqModels, so it has to follow that entry if the table is reordered.
constexpr size_t loggedView = 1; // "EQ 2" writes its first band's default to the console
constexpr float scaleTop = 24, scaleHeight = 156, outerScale = 18, innerScale = 40, nameHeight = 24;

const char* scaleImage (size_t n)
{
    // There is one scale more than there are bands: the first and last have images of their own,
    // and those between share one.
    if (n == 0)
        return "assets/images/module_eq_scale1.png";
    return n == InstEqWidget::bands ? "assets/images/module_eq_scale3.png" : "assets/images/module_eq_scale2.png";
}

// A real as the debug console shows it: a whole number keeps one decimal ("-2.0").
juce::String realText (double v)
{
    // The magnitude limit keeps very large whole numbers out of the fixed one-decimal form; they
    // and non-finite values use the default conversion.
    return std::isfinite (v) && v == std::floor (v) && std::abs (v) < 1e15 ? juce::String (v, 1) : juce::String (v);
}

juce::String nameOf (const Alg& param) { return param.name.isVoid() ? juce::String() : param.name.toString(); }
} // namespace

InstEqWidget::InstEqWidget (QZPresetModel& p, QZModuleManager& m) : ModelEditor (eqDesign, p, m)
{
    for (size_t k = 0; k < bands; ++k)
    {
        // The range is empty until showModel sets the real one, so the fader starts hidden.
        auto& f = *(faders[k] = std::make_unique<EqSlider> (0.0, 0.0, 0.0, 0.0));
        f.setComponentID ("insteq.fader." + juce::String (k));
        f.getValueBox().setComponentID (f.getComponentID() + ".value");
        f.onChanged = [this, k] (double v) {
            if (! hasView())
                return;
            const auto& model = *shownModel();
            preset.setFxParaVal (eqDesign.module, model.params[k].algId, v);
            if (k == 0 && model.position == loggedView)
                consoleLine ("125hz: " + realText (controlDefault (model.params[0])));
        };
        addControl (f);
        f.setVisible (false);
    }
}

bool InstEqWidget::hasView() const noexcept
{
    // A model can be present with an empty parameter list, so the pointer check alone is not
    // enough.
    return shownModel() != nullptr && shownModel()->params.size() >= bands;
}

void InstEqWidget::showModel()
{
    for (size_t k = 0; k < bands; ++k)
    {
        if (hasView())
        {
            const auto& param = shownModel()->params[k];
            faders[k]->setParameter (param.min, param.max, controlDefault (param));
            // setParameter has just put the fader on the default. Forgetting the last shown value
            // makes showValues apply the preset's value again, even when it equals the one shown
            // before.
            shown[k] = {};
        }
        faders[k]->setVisible (hasView());
    }
    // Scales and names are painted rather than being child components, so hiding the faders would
    // not remove them.
    repaint();
}

void InstEqWidget::showValues()
{
    if (! hasView())
        return;
    for (size_t k = 0; k < bands; ++k)
    {
        const auto value = fxParam (k);
        // Moves a fader only when its value is new since the last time, so repeated updates leave
        // it alone.
        if (shown[k].take (value))
            faders[k]->setValue (value);
    }
}

InstEqWidget::ViewLayout InstEqWidget::viewLayout() const
{
    const auto s = StSize::scaled (1.0);
    ViewLayout l;
    const auto area = controlsArea.toFloat();
    const auto faderSize = faders[0]->getPreferredBounds().toFloat();
    float x = area.getX();
    for (size_t n = 0; n <= bands; ++n)
    {
        // Scales and faders alternate from the left. At scale 1 the first scale covers 0 to 18,
        // the first fader starts at 18, and the next scale, 40 wide, starts where that fader ends.
        const auto width = (n == 0 || n == bands ? outerScale : innerScale) * s;
        l.scales[n] = { x, area.getY() + scaleTop * s, width, scaleHeight * s };
        x += width;
        if (n < bands)
        {
            l.faders[n] = faderSize.withPosition (x, area.getY());
            x += faderSize.getWidth();
        }
    }

    if (hasView())
    {
        const auto& model = *shownModel();
        std::array<float, bands> widths {};
        for (size_t k = 0; k < bands; ++k)
            widths[k] = textWidth (nameOf (model.params[k]), StandardTextStyle::small());
        std::vector<float> spaces;
        // Chosen by the model's position, so nameSpaces must keep the order of eqModels. The third
        // list has no space after the last name, which spacedAroundPositions allows.
        for (const auto space : nameSpaces[model.position])
            spaces.push_back (space * s);
        const auto xs = insert_effect_layout::spacedAroundPositions (area.getWidth(), widths, spaces);
        const auto top = l.faders[0].getBottom();
        // Positions are relative to the row, hence the added left edge; the extra pixel gives the
        // measured text some room.
        for (size_t k = 0; k < bands; ++k)
            l.names[k] = { area.getX() + xs[k], top, widths[k] + 1, nameHeight * s };
    }
    return l;
}

void InstEqWidget::layoutControls (juce::Rectangle<int> area)
{
    // Kept because paint computes the layout again later without being given the area.
    controlsArea = area;
    const auto l = viewLayout();
    for (size_t k = 0; k < bands; ++k)
        faders[k]->setBounds (l.faders[k].toNearestInt());
}

void InstEqWidget::paint (juce::Graphics& g)
{
    // The base class paints first, so the scales and names end up on top of it.
    ModelEditor::paint (g);
    if (! hasView())
        return;
    const auto l = viewLayout();
    for (size_t n = 0; n <= bands; ++n)
        asset_image::draw (g, scaleImage (n), l.scales[n]);
    for (size_t k = 0; k < bands; ++k)
        drawText (g, nameOf (shownModel()->params[k]), StandardTextStyle::small(), l.names[k], juce::Justification::centredLeft, 1);
}
