#pragma once

// A DeckDevice whose sink keeps every frame it sends, with the host's side built from the
// emulator's own frame builders. Tests run it on their own thread.

#include "deck/DeckDevice.h"

namespace emulator_testing
{
struct Bench
{
    std::vector<deck::Bytes> sent;
    deck::DeckDevice device { [this] (deck::ByteView frame) {
        sent.emplace_back (frame.begin(), frame.end());
        return true;
    } };

    // One chunked message from the host.
    void host (std::uint32_t command, std::uint8_t kind, const deck::Bytes& data = {})
    {
        for (const auto& frame : deck::buildChunkFrames (deck::buildPayload (command, data), kind))
            device.receiveFromHost (frame);
    }

    // The messages it sent, joined again.
    std::vector<deck::Payload> replies() const
    {
        std::vector<deck::Payload> out;
        deck::ChunkAssembler assembler;
        for (const auto& frame : sent)
        {
            if (auto chunk = deck::parseChunkFrame (frame))
            {
                if (assembler.add (*chunk) == deck::ChunkAssembler::Result::complete)
                    out.push_back (*deck::parsePayload (assembler.take().payload));
            }
            else if (auto direct = deck::parseDirectFrame (frame))
                out.push_back ({ direct->command, direct->data });
        }
        return out;
    }
};
} // namespace emulator_testing
