/*
 * Keeps named on/off states in a fixed list that is searched from the front. Reading, setting and
 * flipping all go through indexOf and compare its result with the list's size, so an unknown name
 * never adds an entry.
 */
#include "resource/buttonState.h"

#include <algorithm>

// Built during static initialisation, whose order across source files is not fixed, so
// constructors of globals elsewhere must not rely on it.
ButtonStateMap buttonStateMap;

// All keys start off except "hpf75sw1" and "hpf75sw2".
ButtonStateMap::ButtonStateMap()
    : states {
          { "comp", false },       { "eq1", false },         { "hpf1", false },        { "48v", false },
          { "mute1", false },      { "solo1", false },       { "rev1", false },        { "inst", false },
          { "eq2", false },        { "hpf2", false },        { "rev2", false },        { "solo2", false },
          { "mute2", false },      { "dsprec", false },      { "dspmon", false },      { "mute", false },
          { "mono", false },       { "loopback1", false },   { "loopback2", false },   { "mute3", false },
          { "mute4", false },      { "efx", false },         { "monitor", false },     { "onair", false },
          { "rate", false },       { "top", false },         { "hpf75sw1", true },     { "hpf100sw1", false },
          { "hpf75sw2", true },    { "hpf100sw2", false },   { "compDefault", false }, { "instDefault", false },
          { "eqDefault", false },  { "revDefault", false },  { "reverb", false },
      }
{
}

size_t ButtonStateMap::indexOf (std::string_view key) const
{
    const auto found = std::find_if (states.begin(), states.end(), [key] (const Entry& e) { return e.first == key; });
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

// A false result has two meanings, switched off or unknown key, and the caller cannot tell them
// apart.
bool ButtonStateMap::toggle (std::string_view key)
{
    const auto i = indexOf (key);
    if (i >= states.size())
        return false;
    states[i].second = ! states[i].second;
    return states[i].second;
}
