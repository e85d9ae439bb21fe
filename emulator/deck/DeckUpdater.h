// The Deck II's firmware updater: the dialect F0 7E 48 ... that the mixer speaks after it
// restarted into its updater. It answers the probe with its packet size and every phase start,
// takes a section header, the numbered data packets (length, index and checksum checked, the
// nibbles joined, the fill dropped) and the section end, acknowledging each, and keeps the image
// of each section under the phase that the last phase start named. A packet it cannot read is
// asked for again.
//
//   probe F0 7E 48 01 F7              -> F0 7E 48 01, zeros, size nibbles at 36 and 37, F7
//   phase start F0 7E 48 7F p F7      -> F0 7E 48 7F p 00 F7 (refused: p 7F)
//   section header, packet, section end -> F0 7E 48 03 7F F7 (a packet again: 03 00)
//   finish F0 7E 48 09 F7             -> no answer; the update is over
//
// Not thread-safe: DeckDevice calls it with its own lock held.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "deck/DeckFrames.h"

namespace deck
{
struct UpdaterKnobs
{
    std::uint16_t packetSize = 64;
    std::optional<std::uint8_t> refusePhase;  // the phase start of this phase is refused
    std::optional<std::int32_t> repeatPacket; // the first arrival of this packet (count over the update) is asked again
    int shortProbeAnswers = 0;                // this many probes get a 5-byte answer first
    std::optional<std::int32_t> strayChunkAt; // a chunk frame goes out before the answer to this packet
};

class DeckUpdater
{
public:
    void setKnobs (const UpdaterKnobs& newKnobs) { knobs = newKnobs; }

    // The answers to one updater message, in order (raw messages).
    std::vector<Bytes> take (ByteView message);

    std::map<std::uint8_t, Bytes> images() const { return stored; }
    bool isFinished() const { return finished; }
    std::int32_t packetsTaken() const { return packetsSeen; }

private:
    std::vector<Bytes> takePacket (ByteView message);

    UpdaterKnobs knobs;
    std::uint8_t phase = 0;
    std::uint32_t sectionBytes = 0;
    std::int32_t expectedIndex = 0;
    std::int32_t packetsSeen = 0;
    Bytes section;
    std::map<std::uint8_t, Bytes> stored;
    bool finished = false;
};
} // namespace deck
