// The emulated Deck II mixer without its ports: it reads what the host writes, keeps its preset
// image and global block, answers requests, applies writes, sends notices on demand and records
// every message it received. DeckEmulator puts it on virtual MIDI ports; tests of the mixer's own
// behaviour may use it with any sink.
//
// Threads: every member may be called from any thread. receiveFromHost runs on the host's
// writing thread; replies go to the sink from that thread, after the mixer's own lock is
// released. The frames of one message reach the sink together, never interleaved with another's.
//
// Normal mode (what the mixer's firmware does):
//   request (tag 17) 0x10013     -> a message 0x10013 with the soft-state data (none by default)
//   request 0x10 / 0x11          -> the preset block (466 bytes) / the global block (8 bytes)
//   request of a known element   -> a notice of that element (see DeckState::notice)
//   request 0x12000000           -> nothing: only the firmware updater answers this probe
//   write (tag 18)               -> DeckState::applyWrite; 0x20013 resets the preset;
//                                   0x30013 restarts the mixer into its firmware updater
//   boot message (chunked, tag 18):
//     header 0x500000A,          -> the boot loader (DeckBoot.h) checks it and answers with an
//     block 0x500000C,              uncompressed message of the same command whose data bytes
//     end 0x500000B                 8-11 hold the acknowledgement word (1 << 16 | 10, 12 or 11;
//                                   status 2 when refused); a pack that came whole is kept
// Updater mode: a direct frame 0x12000000 is answered with the direct frame 0x12000000 and no
// data; nothing else of the packet protocol is answered. Updater-dialect messages are recorded and
// answered by its firmware updater (DeckUpdater.h), which keeps the images it received.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "deck/DeckBoot.h"
#include "deck/DeckRecord.h"
#include "deck/DeckState.h"
#include "deck/DeckUpdater.h"

namespace deck
{
enum class DeckMode
{
    normal, // the mixer's firmware: the packet protocol
    updater // the firmware updater
};

// Faults put on every frame the mixer sends (not on sendRaw).
enum class ReplyFault
{
    none,
    badSignature, // position 2 of every frame is 0x26 instead of 0x25
    truncated,    // every frame ends after its 13-byte head (F0 .. position 12, then F7)
    missingChunk  // the second chunk of every message of two or more chunks is left out
};

inline constexpr std::uint32_t kSoftStateProbe = 0x10013;
inline constexpr std::uint32_t kResetPreset = 0x20013;
inline constexpr std::uint32_t kJumpToUpdater = 0x30013;
inline constexpr std::uint32_t kFirmwareProbe = 0x12000000;
inline constexpr std::uint8_t kRequest = 17;
inline constexpr std::uint8_t kWrite = 18;

// Commands whose payloads never travel compressed.
bool isUncompressedCommand (std::uint32_t command);

class DeckDevice
{
public:
    // Takes one complete system-exclusive message towards the host; false when it was not sent.
    using Sink = std::function<bool (ByteView message)>;
    using Listener = std::function<void (const ReceivedMessage&)>;

    explicit DeckDevice (Sink toHost);
    virtual ~DeckDevice();
    DeckDevice (const DeckDevice&) = delete;
    DeckDevice& operator= (const DeckDevice&) = delete;

    // One complete system-exclusive message that the host wrote to the mixer.
    void receiveFromHost (ByteView message);

    DeckMode mode() const;

    // Its state. `state()` is a copy, for the readers of DeckState.
    DeckState state() const;
    void setPreset (const PresetImage& image);
    void setGlobal (const GlobalBlock& block);
    // The preset back to its default image, sending nothing (as the host's reset 0x20013 does).
    void resetPreset();

    // Link and fault knobs.
    void setCompression (bool on);       // LZO1X both ways, as the library's switch (off at start)
    void setSilent (bool on);            // no answers at all; writes still land
    void setReplyFault (ReplyFault fault);
    void setSoftStateReply (Bytes data); // the data of the 0x10013 answer

    // A change made at the mixer's own controls (DeckState::applyChange), then its notice to the
    // host. False, nothing changed and nothing sent, where the write of `address` would be refused;
    // while unplugged the state still changes.
    bool hardwareChange (std::uint32_t address, ByteView data);

    // Messages of its own accord; each returns whether it went out.
    bool sendNotice (std::uint32_t address);                              // from its state
    bool sendEffectNotice (std::uint32_t module, std::uint32_t location); // 0x80010
    bool sendMeters (const std::array<float, 10>& levels);               // 0xb0011, dB
    bool sendMessage (std::uint32_t command, ByteView data);              // any chunked message, as a
                                                                          // notice of any bytes
    bool sendDirect (std::uint32_t command, ByteView data);               // one direct frame
    bool sendRaw (ByteView message);                                      // bytes as they are

    // Its firmware updater: knobs, the images it stored by phase, whether the finish came.
    void setUpdaterKnobs (const UpdaterKnobs& knobs);
    std::map<std::uint8_t, Bytes> updaterImages() const;
    bool updaterFinished() const;

    // Its boot loader: knobs, the packs it received whole in order of completion, and how many
    // boot messages it refused (status other than 1, also while its knobs keep it silent).
    void setBootKnobs (const BootKnobs& knobs);
    std::vector<BootImage> bootImages() const;
    std::size_t bootRefusals() const;

    // What it received: every complete message, in order (while it keeps a record).
    std::vector<ReceivedMessage> received() const;
    std::size_t receivedCount() const;
    void clearReceived();
    // Whether it keeps that record (from the start it does). A mixer that runs for a day, with a
    // device log of its own to look at, keeps none: the record would grow with every message.
    void setKeepsRecord (bool keeps);
    std::size_t refusedCount() const; // frames it could not read (bad shape, order, checksum, LZO)

    // Called with each received message, on the receiving thread, outside the mixer's lock
    // (a device log, for instance). It must not block for long.
    void setReceiveListener (Listener listener);

protected:
    // 0x30013 asks for a restart into `next`. Here it switches at once; DeckEmulator unplugs its
    // ports and comes back later. Called on the receiving thread, outside the mixer's lock.
    virtual void restartInto (DeckMode next);
    void setMode (DeckMode next);

private:
    struct Outgoing
    {
        std::vector<Bytes> frames;
    };

    // The parts of receiveFromHost, with the lock held.
    void handleNormal (const ReceivedMessage& message, std::vector<Outgoing>& replies, bool& restart);
    void handleUpdater (const ReceivedMessage& message, std::vector<Outgoing>& replies);
    Outgoing chunked (std::uint32_t command, ByteView data) const;
    Outgoing direct (std::uint32_t command, ByteView data) const;
    bool send (const Outgoing& message);

    const Sink sink;
    mutable std::mutex lock;
    std::mutex sendLock; // one message's frames at a time
    DeckMode currentMode = DeckMode::normal;
    DeckState deck;
    DeckUpdater updater;
    DeckBoot boot;
    ChunkAssembler assembler;
    bool compression = false;
    bool silent = false;
    ReplyFault fault = ReplyFault::none;
    Bytes softState;
    std::vector<ReceivedMessage> record;
    bool keepsRecord = true;
    std::size_t refused = 0;
    std::shared_ptr<const Listener> listener;
};
} // namespace deck
