/*
 * Keeps a pool of knobs that only grows: setParameters reuses those it has, creates the ones it
 * lacks and hides the surplus. setValues and resized stop at used, so hidden knobs are neither set
 * nor placed. The shown list runs parallel to knobs and must grow with it.
 */
#include "pages/insert_effect/knob_row.h"

#include "pages/insert_effect/effect_models.h"
#include "style/size.h"

namespace
{
constexpr float faceSize = 80;

std::optional<juce::String> captionOf (const Alg& param)
{
    if (param.name.isVoid())
        return std::nullopt;
    return param.name.toString();
}
} // namespace

KnobRow::KnobRow (juce::String idPrefix) : prefix (std::move (idPrefix))
{
    setInterceptsMouseClicks (false, true);
}

void KnobRow::setParameters (std::span<const Alg* const> params, Cells newCells)
{
    cells = newCells;
    used = params.size();
    const auto face = StSize::scaled (faceSize);
    for (size_t i = 0; i < params.size(); ++i)
    {
        const auto& p = *params[i];
        // i grows by one and each creation adds one knob, so this finds each missing knob in turn:
        // with 4 knobs and 6 parameters, 0 to 3 are reused, 4 and 5 created.
        if (i == knobs.size())
        {
            auto& k = *knobs.emplace_back (std::make_unique<Knob> (controlDefault (p), p.min, p.max, controlDefault (p), captionOf (p), face, face));
            k.setComponentID (prefix + "." + juce::String (i));
            k.getValueBox().setComponentID (k.getComponentID() + ".value");
            // The captured index stays right because knobs are never removed or reordered.
            k.onChanged = [this, i] (double v) {
                if (onChanged)
                    onChanged (i, v);
            };
            addChildComponent (k);
            shown.emplace_back();
        }
        else
            knobs[i]->setParameter (p.min, p.max, controlDefault (p), captionOf (p));
        shown[i] = {};
    }
    for (size_t i = 0; i < knobs.size(); ++i)
        knobs[i]->setVisible (i < used);
    // Called directly, because another model can need other positions while the bounds stay the
    // same, and setBounds alone would not lay out again.
    resized();
}

void KnobRow::setValues (std::span<const double> values)
{
    for (size_t i = 0; i < used && i < values.size(); ++i)
        if (shown[i].take (values[i]))
            knobs[i]->setValue (values[i]);
}

void KnobRow::resized()
{
    const auto face = StSize::scaled (faceSize);
    std::vector<float> widths;
    for (size_t i = 0; i < used; ++i)
    {
        // Set before the preferred width is read, so that the width belongs to the current scale.
        knobs[i]->setFaceSize (face, face);
        widths.push_back (static_cast<float> (knobs[i]->getPreferredBounds().getWidth()));
    }
    const auto xs = insert_effect_layout::rowPositions (static_cast<float> (getWidth()), widths, StSize::scaled (cells.lead),
                                                        StSize::scaled (cells.trail), cells.flow);
    for (size_t i = 0; i < used; ++i)
        knobs[i]->setBounds (knobs[i]->getPreferredBounds().withPosition (juce::roundToInt (xs[i]), 0));
}
