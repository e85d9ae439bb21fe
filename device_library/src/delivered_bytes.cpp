/*
 * Lends bytes to a poster by address and keeps them alive in an empty queued message that shares
 * their ownership.
 */
#include "delivered_bytes.h"

#include <memory>

#include <juce_events/juce_events.h>

namespace qz
{
void postThenRelease (std::vector<std::uint8_t> bytes,
                      const std::function<void (const std::uint8_t* data, std::uint32_t count)>& post)
{
    auto owned = std::make_shared<const std::vector<std::uint8_t>> (std::move (bytes));
    post (owned->data(), static_cast<std::uint32_t> (owned->size()));
    // Must follow `post`: queued earlier, the release could run before the message that refers to
    // the bytes.
    if (juce::MessageManager::getInstanceWithoutCreating() != nullptr)
        juce::MessageManager::callAsync ([owned] {});
}
} // namespace qz
