/*
 * Keeps a fader position and converts it to and from dB through one shared mapper: mapXtoY() turns
 * a level into a position, mapYtoX() turns it back. Moving the fader changes the position alone;
 * the owner's level changes only in setOwnerValue(). Typed text goes to typed_entry::commit()
 * together with that level.
 */
#include "widgets/level_fader_model.h"

#include "widgets/typed_entry.h"
#include "widgets/value_rules.h"

namespace
{
const juce::String minusInfinity = juce::CharPointer_UTF8 ("-\xe2\x88\x9e");

juce::String roundedText (double level)
{
    return value_rules::integerText (value_rules::roundHalfAway (level));
}
}

const ValueMapper& LevelFaderModel::mapper()
{
    // Built at the first call, then shared by all faders.
    static const ValueMapper instance { xData, yData };
    return instance;
}

LevelFaderModel::LevelFaderModel (double level) { setOwnerValue (level); }

void LevelFaderModel::setOwnerValue (double level)
{
    owner = value_rules::sanitise (level, lowest, highest);
    pos = mapper().mapXtoY (owner);
}

double LevelFaderModel::sliderUpdate (double position)
{
    pos = value_rules::sanitise (position, lowest, highest);
    return mapper().mapYtoX (pos);
}

double LevelFaderModel::doubleTap()
{
    // Level 0 is the sixth point of xData, so the position becomes -7.42857145.
    pos = mapper().mapXtoY (0.0);
    return 0.0;
}

juce::String LevelFaderModel::boxText() const
{
    return pos < infinityBelow ? minusInfinity : roundedText (mapper().mapYtoX (pos));
}

juce::String LevelFaderModel::typingText() const
{
    const auto level = mapper().mapYtoX (pos);
    return level < infinityBelow ? minusInfinity : roundedText (level);
}

std::optional<double> LevelFaderModel::commit (const juce::String& text)
{
    // The infinity text is not a number, so it is swapped for the lowest level first.
    const auto committed = typed_entry::commit (text == minusInfinity ? juce::String ("-51") : text,
                                                typed_entry::Integer::round, owner, lowest, highest);
    if (! committed)
        return std::nullopt;
    if (committed->clamped)
        pos = committed->value;
    return committed->value;
}
