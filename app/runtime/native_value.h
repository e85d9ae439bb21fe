#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "qz_native_api.h"

namespace runtime
{
// An owned copy of one object list that native code posted to a port: an integer or a list of
// such values. Plain data; safe to move between threads.
struct NativeValue
{
    bool isList = false;
    int64_t number = 0;              // the integer, when isList is false
    std::vector<NativeValue> items;  // the elements, when isList is true

    static NativeValue integer (int64_t n) { return { false, n, {} }; }
    static NativeValue list (std::vector<NativeValue> elements) { return { true, 0, std::move (elements) }; }

    // Element i of a list, or nullptr when this is no list or i is out of range.
    const NativeValue* at (size_t i) const { return isList && i < items.size() ? &items[i] : nullptr; }

    bool operator== (const NativeValue&) const = default;
};

// Deep-copies a native object. Gives nothing for a null object, an unknown type, a negative
// length, a list with missing elements or one nested deeper than 32 levels (a cycle).
std::optional<NativeValue> copyNativeObject (const QZNativeObject* object);
} // namespace runtime
