/*
 * Finds a service by type, making a lazy one at its first get and keeping it for later ones.
 */
#include "runtime/service_registry.h"

namespace runtime
{
void* ServiceRegistry::getErased (const std::type_info& type)
{
    const auto found = entries.find (type);
    if (found == entries.end())
        throw NotRegistered ("service", type);
    auto& entry = found->second;
    if (entry.service == nullptr && entry.make)
        entry.service = entry.make();
    // Also reached when a maker gave null; the next get runs it again.
    if (entry.service == nullptr)
        throw NotRegistered ("service", type);
    return entry.service.get();
}
} // namespace runtime
