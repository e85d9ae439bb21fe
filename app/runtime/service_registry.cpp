#include "runtime/service_registry.h"

namespace runtime
{
void* ServiceRegistry::getErased (std::type_index type)
{
    const auto found = entries.find (type);
    if (found == entries.end())
        throw ServiceMissing (std::string ("service not registered: ") + type.name());
    auto& entry = found->second;
    if (entry.service == nullptr && entry.make)
        entry.service = entry.make();
    if (entry.service == nullptr)
        throw ServiceMissing (std::string ("service made nothing: ") + type.name());
    return entry.service.get();
}
} // namespace runtime
