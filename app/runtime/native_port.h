#pragma once

#include <cstdint>
#include <functional>

#include "qz_native_api.h"
#include "runtime/native_value.h"

namespace runtime
{
// A port that native code posts object lists to (through nativePost, from any thread). The
// lists are copied at the post and handed to the port's handler on the message thread, one at
// a time, in the order they were posted (per posting thread). Port numbers start at 1 and are
// never reused. Once a port is closed (or destroyed), lists still on their way are dropped and
// new posts are refused.
//
// Create, listen, close and destroy on the message thread.
class NativePort
{
public:
    using Handler = std::function<void (const NativeValue&)>;

    // An open port. Lists that arrive before a handler is set are kept and handed to the
    // first handler, in order.
    explicit NativePort (Handler handler = {});
    ~NativePort();

    NativePort (const NativePort&) = delete;
    NativePort& operator= (const NativePort&) = delete;

    // The number that native code posts to.
    int64_t nativePort() const noexcept { return number; }

    // Sets (or replaces) the handler.
    void listen (Handler handler);

    // Closes the port; idempotent.
    void close();
    bool isClosed() const noexcept { return closed; }

private:
    int64_t number;
    bool closed = false;
};

// The post function of the native-port interface: copies `message` and queues it for port
// `port`. False for a closed or unknown port, a malformed message, or when no message loop runs.
// Any thread; never blocks for long (one short lock).
bool nativePost (int64_t port, QZNativeObject* message);

// The block for native code (major version QZ_NATIVE_API_MAJOR, post = nativePost); lives for
// the whole run. This is what the device library's InitUiApiDL takes.
QZNativeApi* nativeApi();
} // namespace runtime
