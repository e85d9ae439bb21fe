/*
 * Swaps and sizes the one child and makes each offered model at its first lookup.
 */
#include "runtime/model_provider.h"

namespace runtime
{
ModelProvider::~ModelProvider()
{
    // the child is not ours: take it off before the models go
    setChild (nullptr);
}

void ModelProvider::setChild (juce::Component* newChild)
{
    if (child != nullptr)
        removeChildComponent (child);
    child = newChild;
    if (child != nullptr)
    {
        addAndMakeVisible (*child);
        child->setBounds (getLocalBounds());
    }
}

void ModelProvider::resized()
{
    if (child != nullptr)
        child->setBounds (getLocalBounds());
}

void* ModelProvider::findErased (const std::type_info& type)
{
    const auto found = entries.find (type);
    if (found == entries.end())
        return nullptr;
    auto& entry = found->second;
    // A factory that gives null leaves the entry empty, so the next lookup calls it again.
    if (entry.model == nullptr && entry.make)
        entry.model = entry.make();
    // provide stored this under typeid (T), so the cast back to T* in find is valid.
    return entry.model.get();
}
} // namespace runtime
