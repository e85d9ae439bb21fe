#pragma once

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "runtime/not_registered.h"

namespace runtime
{
// The application's controllers (the models), one per type, living from put until remove or
// closeAll. A controller may have `void onInit()` (called right after it is registered, so it
// can already find the controllers registered before it) and `void onClose()` (called before it
// is destroyed). Message thread only.
class ControllerContainer
{
public:
    // The container of the application; it closes its controllers when JUCE shuts down.
    static ControllerContainer& instance();

    ControllerContainer() = default;
    ~ControllerContainer() { closeAll(); }
    ControllerContainer (const ControllerContainer&) = delete;
    ControllerContainer& operator= (const ControllerContainer&) = delete;

    // Registers `controller` as the one T and runs its onInit. A T registered before is closed
    // and replaced.
    template <typename T>
    T& put (std::unique_ptr<T> controller)
    {
        if (controller == nullptr)
            throw std::invalid_argument ("no controller given");
        auto& stored = *controller;
        remove<T>();
        entries.push_back (std::make_unique<Holder<T>> (std::move (controller)));
        if constexpr (requires { stored.onInit(); })
            stored.onInit();
        return stored;
    }

    // The registered T, or nullptr.
    template <typename T>
    T* find() const
    {
        for (const auto& entry : entries)
            if (entry->type == typeid (T))
                return static_cast<Holder<T>*> (entry.get())->controller.get();
        return nullptr;
    }

    // The registered T; throws NotRegistered when there is none.
    template <typename T>
    T& get() const
    {
        if (auto* controller = find<T>())
            return *controller;
        throw NotRegistered ("controller", typeid (T));
    }

    template <typename T>
    bool isRegistered() const
    {
        return find<T>() != nullptr;
    }

    // Runs onClose of the T and destroys it; false when there is none.
    template <typename T>
    bool remove()
    {
        for (auto it = entries.begin(); it != entries.end(); ++it)
        {
            if ((*it)->type == typeid (T))
            {
                auto entry = std::move (*it);
                entries.erase (it);
                entry->close();
                return true;
            }
        }
        return false;
    }

    // Closes and destroys every controller, the last registered first.
    void closeAll();

private:
    struct Entry
    {
        explicit Entry (std::type_index t) : type (t) {}
        virtual ~Entry() = default;
        virtual void close() = 0;
        std::type_index type;
    };

    template <typename T>
    struct Holder final : Entry
    {
        explicit Holder (std::unique_ptr<T> c) : Entry (typeid (T)), controller (std::move (c)) {}
        void close() override
        {
            if constexpr (requires { controller->onClose(); })
                controller->onClose();
        }
        std::unique_ptr<T> controller;
    };

    std::vector<std::unique_ptr<Entry>> entries;
};
} // namespace runtime
