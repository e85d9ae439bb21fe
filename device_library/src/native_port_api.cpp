// The host's native-port interface, as handed to InitUiApiDL. Read from any thread.
#include "native_port_api.h"

#include <atomic>

#include "QZUSBTools.h"

namespace qz
{
namespace
{
std::atomic<QZNativePostFn> postFunction { nullptr };
}

bool postToHost (int64_t port, QZNativeObject* message)
{
    auto* post = postFunction.load();
    return post != nullptr && post (port, message);
}
} // namespace qz

extern "C" intptr_t InitUiApiDL (void* apiData)
{
    const auto* api = static_cast<const QZNativeApi*> (apiData);
    if (api == nullptr)
        return -1;
    // An interface of another major version cannot be used: nothing is posted from then on.
    qz::postFunction.store (api->major == QZ_NATIVE_API_MAJOR ? api->post : nullptr);
    return api->major == QZ_NATIVE_API_MAJOR ? 0 : -1;
}
