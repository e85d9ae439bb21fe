#pragma once

// The storage of a received message's bytes between the library's post and the host's copy.
//
// The rule: the bytes live until the message thread has run the release that is posted to JUCE's
// message queue right after the port message. The host's runtime hands port messages to the same
// thread through the same queue (MessageManager::callAsync), in order, and its receive callback
// copies the bytes when it runs; so the release always runs after that copy, and a stream of
// notices keeps at most the messages still waiting in the queue alive. Without a message manager
// nothing can be waiting in the queue, and the bytes are released at once.

#include <cstdint>
#include <functional>
#include <vector>

namespace qz
{
// Calls `post` with the address and length of `bytes`, then schedules their release. Any thread.
void postThenRelease (std::vector<std::uint8_t> bytes,
                      const std::function<void (const std::uint8_t* data, std::uint32_t count)>& post);
} // namespace qz
