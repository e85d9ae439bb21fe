/*
 * Stores the switch states as a vector of name and state pairs, searched from the front on every
 * access. Reading, setting and flipping all go through indexOf(), whose result equals the vector's
 * size for an unknown name, so each caller checks the range before touching an entry.
 */
#include "resource/buttonState.h"

#include <algorithm>

#include <juce_core/juce_core.h>

ButtonStateMap buttonStateMap;

// entries() hands out this order. Each 75 Hz corner starts on and its 100 Hz partner off; the map
// does not keep such a pair exclusive, so code that switches one has to set the other too.
ButtonStateMap::ButtonStateMap()
    : states {
          { SwitchKey::comp, false }, { SwitchKey::eq1, false }, { SwitchKey::hpf1, false },
          { SwitchKey::phantom48v, false }, { SwitchKey::mute1, false }, { SwitchKey::solo1, false },
          { SwitchKey::rev1, false }, { SwitchKey::inst, false }, { SwitchKey::eq2, false },
          { SwitchKey::hpf2, false }, { SwitchKey::rev2, false }, { SwitchKey::solo2, false },
          { SwitchKey::mute2, false }, { SwitchKey::dsprec, false }, { SwitchKey::dspmon, false },
          { SwitchKey::mute, false }, { SwitchKey::mono, false }, { SwitchKey::loopback1, false },
          { SwitchKey::loopback2, false }, { SwitchKey::mute3, false }, { SwitchKey::mute4, false },
          { SwitchKey::efx, false }, { SwitchKey::monitor, false }, { SwitchKey::onair, false },
          { SwitchKey::rate, false }, { SwitchKey::top, false }, { SwitchKey::hpf75sw1, true },
          { SwitchKey::hpf100sw1, false }, { SwitchKey::hpf75sw2, true }, { SwitchKey::hpf100sw2, false },
          { SwitchKey::compDefault, false }, { SwitchKey::instDefault, false }, { SwitchKey::eqDefault, false },
          { SwitchKey::revDefault, false }, { SwitchKey::reverb, false },
      }
{
}

size_t ButtonStateMap::indexOf (std::string_view key) const
{
    // Compares characters, not pointers, so an equal name held elsewhere matches too.
    const auto found = std::find_if (states.begin(), states.end(), [key] (const Entry& e) { return e.first == key; });
    jassert (found != states.end()); // not one of the 35 keys: use the names of SwitchKey
    return static_cast<size_t> (found - states.begin());
}

bool ButtonStateMap::operator[] (std::string_view key) const
{
    const auto i = indexOf (key);
    return i < states.size() && states[i].second;
}

void ButtonStateMap::set (std::string_view key, bool on)
{
    if (const auto i = indexOf (key); i < states.size())
        states[i].second = on;
}

bool ButtonStateMap::toggle (std::string_view key)
{
    const auto i = indexOf (key);
    // To the caller this false looks the same as a key just flipped off.
    if (i >= states.size())
        return false;
    states[i].second = ! states[i].second;
    return states[i].second;
}
