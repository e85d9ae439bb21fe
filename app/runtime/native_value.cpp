/*
 * Copies a native object tree into owned values, checking type, length and depth on the way down,
 * and gives nothing at the first fault.
 */
#include "runtime/native_value.h"

#include <cstring>
#include <type_traits>

namespace runtime
{
namespace
{
constexpr int maxDepth = 32;

std::optional<NativeValue> copyAtDepth (const QZNativeObject* object, int depth)
{
    // The root is depth 0, so an object at depth 32 still passes and one at 33 is refused, which
    // ends the recursion on a cyclic list.
    if (object == nullptr || depth > maxDepth)
        return std::nullopt;

    // The type is read as a plain integer: native code may put any value there.
    std::underlying_type_t<QZNativeType> type = 0;
    std::memcpy (&type, &object->type, sizeof (type));

    switch (type)
    {
        // Widened to 64 bits, so a 32-bit 5 and a 64-bit 5 give equal values.
        case QZNativeInt32: return NativeValue::integer (object->value.as_int32);
        case QZNativeInt64: return NativeValue::integer (object->value.as_int64);
        case QZNativeArray:
        {
            const auto& array = object->value.as_array;
            if (array.length < 0 || (array.length > 0 && array.values == nullptr))
                return std::nullopt;

            std::vector<NativeValue> items;
            items.reserve (static_cast<size_t> (array.length));
            for (int64_t i = 0; i < array.length; ++i)
            {
                // One bad element rejects the whole list.
                auto item = copyAtDepth (array.values[i], depth + 1);
                if (! item)
                    return std::nullopt;
                items.push_back (std::move (*item));
            }
            return NativeValue::list (std::move (items));
        }
        default: return std::nullopt;
    }
}
} // namespace

std::optional<NativeValue> copyNativeObject (const QZNativeObject* object)
{
    return copyAtDepth (object, 0);
}
} // namespace runtime
