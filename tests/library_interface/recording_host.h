/*
 * Plays the host that the library posts to: api() hands out a function table whose post callback
 * turns an incoming array message into a PostedList, and posted() returns a copy of what has been
 * recorded. The record is one static list behind one mutex, so it outlives a test, and clear() has
 * to run before a test that counts posts. A message that is null or not an array is refused and
 * leaves no entry.
 */
#pragma once

// The host side of the native-port interface: records every list the library posts.

#include <cstdint>
#include <mutex>
#include <vector>

#include "qz_native_api.h"

namespace library_testing
{
struct PostedList
{
    std::int64_t port = 0;
    std::vector<QZNativeType> types;
    std::vector<std::int64_t> values;
};

class RecordingHost
{
public:
    static std::vector<PostedList> posted()
    {
        const std::lock_guard lock (mutex());
        return lists();
    }

    static void clear()
    {
        const std::lock_guard lock (mutex());
        lists().clear();
    }

    static QZNativeApi api (std::int32_t major = QZ_NATIVE_API_MAJOR) { return { major, 0, &post }; }

private:
    static bool post (std::int64_t port, QZNativeObject* message)
    {
        PostedList list { port, {}, {} };
        if (message == nullptr || message->type != QZNativeArray)
            return false;
        for (std::int64_t i = 0; i < message->value.as_array.length; ++i)
        {
            const auto* element = message->value.as_array.values[i];
            list.types.push_back (element->type);
            // Both widths land in one 64-bit column; the type kept beside it still tells a 32-bit
            // 5 from a 64-bit 5.
            list.values.push_back (element->type == QZNativeInt32 ? element->value.as_int32 : element->value.as_int64);
        }
        const std::lock_guard lock (mutex());
        lists().push_back (std::move (list));
        return true;
    }

    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }

    static std::vector<PostedList>& lists()
    {
        static std::vector<PostedList> l;
        return l;
    }
};
} // namespace library_testing
