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
    if (api == nullptr || api->major != QZ_NATIVE_API_MAJOR)
        return -1;
    qz::postFunction.store (api->post);
    return 0;
}
