#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "runtime/not_registered.h"

namespace runtime
{
// A tiny registry of application services, one per type. Message thread only.
class ServiceRegistry
{
public:
    // Registers `service` as the one T (replacing an earlier one).
    template <typename T>
    void registerSingleton (std::shared_ptr<T> service)
    {
        entries[typeid (T)] = { std::move (service), {} };
    }

    // Registers a T that `make` creates at its first get.
    template <typename T>
    void registerLazySingleton (std::function<std::shared_ptr<T>()> make)
    {
        entries[typeid (T)] = { nullptr, [m = std::move (make)] { return std::shared_ptr<void> (m()); } };
    }

    template <typename T>
    bool isRegistered() const
    {
        return entries.contains (typeid (T));
    }

    // The registered T (made now if it is a lazy one); throws NotRegistered when there is none.
    template <typename T>
    T& get()
    {
        return *static_cast<T*> (getErased (typeid (T)));
    }

    template <typename T>
    void unregister()
    {
        entries.erase (typeid (T));
    }

private:
    struct Entry
    {
        std::shared_ptr<void> service;
        std::function<std::shared_ptr<void>()> make;
    };

    void* getErased (const std::type_info& type);

    std::unordered_map<std::type_index, Entry> entries;
};
} // namespace runtime
