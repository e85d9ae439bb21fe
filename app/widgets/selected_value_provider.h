#pragma once

#include <cstdint>

#include "runtime/listener_list.h"

namespace plugins
{
class PreferencesStore;
}

// The level meters' clip-hold choice: 1, 2 or 3 for a hold of 1 s, 3.5 s or 10 s, kept in the
// user's preferences under "clip_time" (1 when unset). The entry point offers one to the whole
// tree; the display settings change it, and every meter on screen follows. Message thread only.
class SelectedValueProvider : public runtime::ChangeNotifier
{
public:
    static constexpr const char* preferenceKey = "clip_time";
    static constexpr int defaultChoice = 1;

    // Reads the stored choice at once. Any stored integer is taken (the meters hold 1 s for a
    // choice that is not 1, 2 or 3); an unset key, or one of another type, gives 1.
    explicit SelectedValueProvider (plugins::PreferencesStore& prefs);

    int selectedValue() const noexcept { return choice; }

    // Stores `value` under "clip_time", takes it and notifies every listener.
    void setSelectedValue (int value);

private:
    plugins::PreferencesStore& prefs;
    int choice = defaultChoice;
};
