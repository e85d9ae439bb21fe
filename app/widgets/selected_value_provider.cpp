/*
 * Keeps a copy of one stored preference, so reads need no trip to the store, and tells listeners
 * when it is set.
 */
#include "widgets/selected_value_provider.h"

#include <algorithm>
#include <limits>

#include "runtime/plugins/preferences_store.h"

namespace
{
int storedChoice (const plugins::PreferencesStore& prefs)
{
    const auto stored = prefs.getInt (SelectedValueProvider::preferenceKey);
    if (! stored.has_value())
        return SelectedValueProvider::defaultChoice;
    // a value beyond int stays a choice that is not 1, 2 or 3
    return static_cast<int> (std::clamp<std::int64_t> (*stored, std::numeric_limits<int>::min(),
                                                       std::numeric_limits<int>::max()));
}
} // namespace

SelectedValueProvider::SelectedValueProvider (plugins::PreferencesStore& store)
    : prefs (store), choice (storedChoice (store))
{
}

void SelectedValueProvider::setSelectedValue (int value)
{
    // The store and the copy are both updated before the notification, so a listener that calls
    // selectedValue() gets the new number. Setting an equal value notifies too.
    prefs.setInt (preferenceKey, value);
    choice = value;
    notifyListeners();
}
