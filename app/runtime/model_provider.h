#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include <juce_gui_basics/juce_gui_basics.h>

namespace runtime
{
// Supplies change-notifying models to the components below it: a component that shows one child
// (filling it) and holds one model per type, each made by its factory when it is first read.
// A component finds the nearest supplier's model with findModel<T> (itself or any parent).
// Message thread only.
class ModelProvider : public juce::Component
{
public:
    ModelProvider() = default;
    ~ModelProvider() override;

    // Offers a T to the subtree, made by `make` at its first read (replacing an earlier T).
    template <typename T>
    void provide (std::function<std::unique_ptr<T>()> make)
    {
        entries[typeid (T)] = { nullptr, [m = std::move (make)] { return std::shared_ptr<void> (m()); } };
    }

    // The T offered here (made now at its first read), or nullptr when none is offered.
    template <typename T>
    T* find()
    {
        return static_cast<T*> (findErased (typeid (T)));
    }

    // The component under the supplier (not owned; it must outlive the supplier or be cleared first).
    void setChild (juce::Component* child);
    juce::Component* getChild() const noexcept { return child; }

    void resized() override;

private:
    struct Entry
    {
        std::shared_ptr<void> model;
        std::function<std::shared_ptr<void>()> make;
    };

    void* findErased (const std::type_info& type);

    std::unordered_map<std::type_index, Entry> entries;
    juce::Component* child = nullptr;
};

// The T of the nearest supplier at or above `component` that offers one, or nullptr.
template <typename T>
T* findModel (const juce::Component& component)
{
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (auto* provider = dynamic_cast<ModelProvider*> (const_cast<juce::Component*> (c)))
            if (auto* model = provider->find<T>())
                return model;
    return nullptr;
}
} // namespace runtime
