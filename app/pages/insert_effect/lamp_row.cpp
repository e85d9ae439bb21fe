/*
 * Lays out a lamp and its text and sends a tap on the chosen target to onTap. The constructor
 * fixes which component takes the mouse, and preferredWidth and resized use the same sizes, so an
 * owner can reserve the width before placing the row.
 */
#include "pages/insert_effect/lamp_row.h"

#include <cmath>

#include "runtime/action_scope.h"

namespace
{
constexpr float lampSize = 52;
}

LampRow::LampRow (juce::String text, float spaceBeforeText, TextStyle (*textStyle)(), Target tapTarget)
    : space (spaceBeforeText), style (textStyle), target (tapTarget),
      lamp (ImageSwitch::images ("assets/images/module_hpf_light lit.png", "assets/images/module_hpf_light unlit.png")),
      label (std::move (text), textStyle())
{
    label.setJustification (juce::Justification::centredLeft);
    if (target == Target::lamp)
        lamp.onTap = [this] {
            // Looked up at tap time, so the owner can set onTap after construction.
            if (onTap)
                onTap();
        };
    else
        lamp.setInterceptsMouseClicks (false, false);
    // Either the row takes the clicks itself or it leaves them to its children, never both.
    setInterceptsMouseClicks (target == Target::row, target == Target::lamp);
    addAndMakeVisible (lamp);
    addAndMakeVisible (label);
}

juce::Component& LampRow::tapTarget() noexcept
{
    return target == Target::lamp ? static_cast<juce::Component&> (lamp) : *this;
}

int LampRow::preferredWidth() const
{
    return (int) std::ceil (StSize::scaled (lampSize + space) + textWidth (label.getText(), style()));
}

void LampRow::resized()
{
    const auto side = StSize::scaled (lampSize);
    lamp.setBounds (juce::Rectangle<float> (0, (getHeight() - side) / 2, side, side).toNearestInt());
    label.setStyle (style());
    label.setBounds (getLocalBounds().withLeft (juce::roundToInt (side + StSize::scaled (space))));
}

void LampRow::mouseUp (const juce::MouseEvent& e)
{
    // JUCE sends the release to the pressed component even when the pointer has left it.
    if (target == Target::row && onTap && getLocalBounds().toFloat().contains (e.position))
        runtime::runAction (*this, onTap);
}
