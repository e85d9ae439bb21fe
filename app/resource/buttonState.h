#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The switch states of the console, by short name. The 35 keys are fixed: they are all there
// from the start, in their order, and none is added or removed. Message thread only.
class ButtonStateMap
{
public:
    using Entry = std::pair<std::string, bool>;

    // A map with every key at its start value.
    ButtonStateMap();

    // The state of `key`; false for a name that is not a key.
    bool operator[] (std::string_view key) const;

    // Sets `key`; a name that is not a key changes nothing.
    void set (std::string_view key, bool on);

    // Flips `key` and gives its new state (false for a name that is not a key).
    bool toggle (std::string_view key);

    // Every key with its state, in the map's order.
    const std::vector<Entry>& entries() const noexcept { return states; }

private:
    // The position of `key`, or the size of the map for a name that is not a key.
    size_t indexOf (std::string_view key) const;

    std::vector<Entry> states;
};

// The one map of the application.
extern ButtonStateMap buttonStateMap;
