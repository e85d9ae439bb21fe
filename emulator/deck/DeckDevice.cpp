/*
 * Turns each system-exclusive message from the host into a decoded record, lets the current mode's
 * handler act on it, and sends the answers back through the sink. State is read and changed, and
 * answer frames are built, under one lock; the listener, the sink and a restart come after it is
 * released, so they can call members that take that lock. The mixer's own messages follow the same
 * pattern: build under the lock, then send. A second lock, held only while sending, keeps the
 * frames of one message together.
 */
#include "deck/DeckDevice.h"

#include <algorithm>

#include "deck/DeckLzo.h"

namespace deck
{
namespace
{
// Upper bound handed to the decompressor for one message's data, so a small compressed payload
// cannot unpack to an arbitrary size.
constexpr std::size_t kMaxUnpacked = 65536;
constexpr std::size_t kFrameHead = 13;

// Damages finished frames in place, after they were built correctly, so the builders need no
// knowledge of faults.
void spoil (std::vector<Bytes>& frames, ReplyFault fault)
{
    switch (fault)
    {
        case ReplyFault::none:
            return;
        case ReplyFault::badSignature:
            for (auto& frame : frames)
                frame[2] = 0x26;
            return;
        case ReplyFault::truncated:
            for (auto& frame : frames)
                if (frame.size() > kFrameHead + 1)
                {
                    // A 40-byte frame becomes 14 bytes: its first 13 and a closing F7. The size
                    // test above leaves frames of 14 bytes or fewer alone, so resize only ever
                    // shortens.
                    frame.resize (kFrameHead);
                    frame.push_back (0xF7);
                }
            return;
        case ReplyFault::missingChunk:
            // Of three chunks the first and third remain, so the gap lies inside the message. A
            // message of one chunk goes out unchanged.
            if (frames.size() >= 2)
                frames.erase (frames.begin() + 1);
            return;
    }
}
} // namespace

// Asked in both directions, on receipt and in chunked(). The two sides must agree on this list, or
// one would unpack data that was never packed.
bool isUncompressedCommand (std::uint32_t command)
{
    switch (command)
    {
        case 0x3900:
        case kBootHeader:
        case kBootEnd:
        case kBootBlock:
        case 0x500000D:
        case kFirmwareProbe:
            return true;
        default:
            return false;
    }
}

DeckDevice::DeckDevice (Sink toHost) : sink (std::move (toHost)) {}

DeckDevice::~DeckDevice() = default;

// The returns inside the locked block end the call before the message is recorded, so such input
// reaches neither the handlers nor the listener. Only complete, readable messages get past it.
void DeckDevice::receiveFromHost (ByteView message)
{
    std::vector<Outgoing> replies;
    std::shared_ptr<const Listener> notify;
    std::optional<ReceivedMessage> taken;
    bool restart = false;
    {
        const std::scoped_lock guard (lock);
        ReceivedMessage in;
        in.at = std::chrono::steady_clock::now();
        if (isUpdaterMessage (message))
        {
            in.framing = Framing::updater;
            in.data.assign (message.begin(), message.end());
        }
        else if (const auto frame = parseDirectFrame (message))
        {
            // A frame with the direct shape but a wrong checksum is refused here and is not tried
            // as a chunk.
            if (! frame->checksumOk)
            {
                ++refused;
                return;
            }
            in.framing = Framing::direct;
            in.tag = frame->tag;
            in.command = frame->command;
            in.data = frame->data;
        }
        else if (const auto chunk = parseChunkFrame (message))
        {
            const auto result = assembler.add (*chunk);
            // An accepted chunk that does not finish its message also returns below, but
            // uncounted: it is merely waiting for the rest.
            if (result == ChunkAssembler::Result::refused)
                ++refused;
            if (result != ChunkAssembler::Result::complete)
                return;
            auto joined = assembler.take();
            auto payload = parsePayload (joined.payload);
            if (! payload)
            {
                ++refused;
                return;
            }
            // Empty data skips the decompressor, since chunked() likewise sends empty data
            // unpacked. The switch is read when the last chunk arrives, not when the first one
            // did.
            if (compression && ! payload->data.empty() && ! isUncompressedCommand (payload->command))
            {
                auto unpacked = lzoDecompress (payload->data, kMaxUnpacked);
                if (! unpacked)
                {
                    ++refused;
                    return;
                }
                payload->data = std::move (*unpacked);
            }
            in.framing = Framing::chunked;
            in.tag = joined.tag;
            in.command = payload->command;
            in.data = std::move (payload->data);
        }
        else
        {
            ++refused;
            return;
        }

        if (keepsRecord)
            record.push_back (in);
        if (currentMode == DeckMode::normal)
            handleNormal (in, replies, restart);
        else
            handleUpdater (in, replies);
        // Copying the shared pointer keeps this listener alive for the call below even if
        // setReceiveListener replaces it meanwhile. A replaced listener can therefore still be
        // running shortly after that call returned.
        notify = listener;
        // The move must follow the handlers, which read `in` by reference.
        taken = std::move (in);
        // Silence drops the answers only after handling, so writes, boot blocks and updater
        // packets have already taken effect.
        if (silent)
            replies.clear();
    }

    // The pointer is null until a listener is first set, and the function it holds may itself be
    // empty; both are tested. The listener sees the message before the host gets its answer.
    if (notify && *notify)
        (*notify) (*taken);
    for (const auto& reply : replies)
        send (reply);
    // setMode takes the mixer's lock, which is not recursive, so the handler only raises a flag
    // and the switch waits until here.
    if (restart)
        restartInto (DeckMode::updater);
}

void DeckDevice::handleNormal (const ReceivedMessage& message, std::vector<Outgoing>& replies, bool& restart)
{
    if (message.framing == Framing::updater)
        return; // the packet firmware does not speak the updater's dialect

    if (message.tag == kRequest)
    {
        // The firmware-mode probe 0x12000000 is known only to the updater: no answer here.
        if (message.command == kSoftStateProbe)
            replies.push_back (chunked (kSoftStateProbe, softState));
        else if (const auto data = deck.notice (message.command))
            replies.push_back (chunked (message.command, *data));
        return;
    }
    if (message.tag != kWrite)
        return;
    // A boot command in a direct frame does not enter this branch; it falls through to applyWrite
    // like other writes.
    if (message.framing == Framing::chunked && isBootCommand (message.command))
    {
        // One boot message can give several answers. With a short acknowledgement asked for, the
        // 8-byte answer goes out first and the 12-byte one follows as a separate message.
        for (const auto& answer : boot.take (message.command, message.data))
            replies.push_back (chunked (message.command, answer));
        return;
    }
    if (message.command == kResetPreset)
        deck.preset = DeckState::defaultPreset();
    else if (message.command == kJumpToUpdater)
        restart = true;
    else
        deck.applyWrite (message.command, message.data);
}

void DeckDevice::handleUpdater (const ReceivedMessage& message, std::vector<Outgoing>& replies)
{
    if (message.framing == Framing::updater)
        for (auto& answer : updater.take (message.data))
            replies.push_back ({ { std::move (answer) } });
    else if (message.framing == Framing::direct && message.command == kFirmwareProbe)
        replies.push_back (direct (kFirmwareProbe, {}));
}

// Call with the lock held: it reads the compression switch and the reply fault.
DeckDevice::Outgoing DeckDevice::chunked (std::uint32_t command, ByteView data) const
{
    Bytes packed;
    if (compression && ! data.empty() && ! isUncompressedCommand (command))
        if (auto compressed = lzoCompress (data))
            packed = std::move (*compressed);
    // `packed` stays empty when compression is off, does not apply or yields nothing, and the data
    // then goes out as given.
    const auto payload = buildPayload (command, packed.empty() ? data : ByteView (packed));
    Outgoing out { buildChunkFrames (payload) };
    spoil (out.frames, fault);
    return out;
}

DeckDevice::Outgoing DeckDevice::direct (std::uint32_t command, ByteView data) const
{
    Outgoing out;
    // When no frame could be built the result holds none, which send() reports as false.
    if (auto frame = buildDirectFrame (command, data); ! frame.empty())
        out.frames.push_back (std::move (frame));
    spoil (out.frames, fault);
    return out;
}

// Call without the mixer's lock, because the sink is foreign code and may take its time.
bool DeckDevice::send (const Outgoing& message)
{
    if (message.frames.empty())
        return false;
    const std::scoped_lock guard (sendLock);
    bool sent = true;
    for (const auto& frame : message.frames)
        sent = sink (frame) && sent;
    return sent;
}

void DeckDevice::restartInto (DeckMode next)
{
    setMode (next);
}

void DeckDevice::setUpdaterKnobs (const UpdaterKnobs& knobs)
{
    const std::scoped_lock guard (lock);
    updater.setKnobs (knobs);
}

std::map<std::uint8_t, Bytes> DeckDevice::updaterImages() const
{
    const std::scoped_lock guard (lock);
    return updater.images();
}

bool DeckDevice::updaterFinished() const
{
    const std::scoped_lock guard (lock);
    return updater.isFinished();
}

void DeckDevice::setBootKnobs (const BootKnobs& knobs)
{
    const std::scoped_lock guard (lock);
    boot.setKnobs (knobs);
}

std::vector<BootImage> DeckDevice::bootImages() const
{
    const std::scoped_lock guard (lock);
    return boot.images();
}

std::size_t DeckDevice::bootRefusals() const
{
    const std::scoped_lock guard (lock);
    return boot.refusals();
}

DeckMode DeckDevice::mode() const
{
    const std::scoped_lock guard (lock);
    return currentMode;
}

void DeckDevice::setMode (DeckMode next)
{
    const std::scoped_lock guard (lock);
    currentMode = next;
    // Chunks gathered before the switch must not join with ones that arrive after it. Preset,
    // updater and boot loader keep their state.
    assembler = {};
}

DeckState DeckDevice::state() const
{
    const std::scoped_lock guard (lock);
    return deck;
}

void DeckDevice::setPreset (const PresetImage& image)
{
    const std::scoped_lock guard (lock);
    deck.preset = image;
}

void DeckDevice::setGlobal (const GlobalBlock& block)
{
    const std::scoped_lock guard (lock);
    deck.global = block;
}

void DeckDevice::resetPreset()
{
    const std::scoped_lock guard (lock);
    deck.preset = DeckState::defaultPreset();
}

void DeckDevice::setCompression (bool on)
{
    const std::scoped_lock guard (lock);
    compression = on;
}

void DeckDevice::setSilent (bool on)
{
    const std::scoped_lock guard (lock);
    silent = on;
}

void DeckDevice::setReplyFault (ReplyFault next)
{
    const std::scoped_lock guard (lock);
    fault = next;
}

void DeckDevice::setSoftStateReply (Bytes data)
{
    const std::scoped_lock guard (lock);
    softState = std::move (data);
}

bool DeckDevice::sendNotice (std::uint32_t address)
{
    Outgoing out;
    {
        const std::scoped_lock guard (lock);
        // The soft-state data is kept outside DeckState, so its address is handled here. Empty
        // soft-state data still makes a message, unlike an unknown address, which returns false.
        const auto data = address == kSoftStateProbe ? std::optional<Bytes> (softState) : deck.notice (address);
        if (! data)
            return false;
        out = chunked (address, *data);
    }
    return send (out);
}

bool DeckDevice::hardwareChange (std::uint32_t address, ByteView data)
{
    Outgoing out;
    {
        const std::scoped_lock guard (lock);
        const auto notice = deck.applyChange (address, data);
        if (! notice)
            return false;
        out = chunked (notice->address, notice->data);
    }
    // The result is ignored on purpose: true means the state changed, whether or not the notice
    // got out.
    send (out);
    return true;
}

bool DeckDevice::sendEffectNotice (std::uint32_t module, std::uint32_t location)
{
    Outgoing out;
    {
        const std::scoped_lock guard (lock);
        const auto data = deck.effectNotice (module, location);
        if (! data)
            return false;
        out = chunked (kEffectParameter, *data);
    }
    return send (out);
}

bool DeckDevice::sendMeters (const std::array<float, 10>& levels)
{
    Bytes data;
    // Ten levels of four bytes each.
    data.reserve (40);
    for (auto level : levels)
    {
        const auto bytes = floatBytes (level);
        data.insert (data.end(), bytes.begin(), bytes.end());
    }
    return sendMessage (kMeters, data);
}

bool DeckDevice::sendMessage (std::uint32_t command, ByteView data)
{
    Outgoing out;
    {
        const std::scoped_lock guard (lock);
        out = chunked (command, data);
    }
    return send (out);
}

bool DeckDevice::sendDirect (std::uint32_t command, ByteView data)
{
    Outgoing out;
    {
        const std::scoped_lock guard (lock);
        out = direct (command, data);
    }
    return send (out);
}

bool DeckDevice::sendRaw (ByteView message)
{
    // Skips compression, framing and reply faults, but still waits its turn in send(), so it
    // cannot land between the chunks of another message.
    return send (Outgoing { { Bytes (message.begin(), message.end()) } });
}

std::vector<ReceivedMessage> DeckDevice::received() const
{
    const std::scoped_lock guard (lock);
    return record;
}

std::size_t DeckDevice::receivedCount() const
{
    const std::scoped_lock guard (lock);
    return record.size();
}

void DeckDevice::clearReceived()
{
    const std::scoped_lock guard (lock);
    record.clear();
}

void DeckDevice::setKeepsRecord (bool keeps)
{
    const std::scoped_lock guard (lock);
    keepsRecord = keeps;
    // Done under the same lock as the switch, so no message can slip into the record between the
    // two.
    if (! keeps)
        record.clear();
}

std::size_t DeckDevice::refusedCount() const
{
    const std::scoped_lock guard (lock);
    return refused;
}

void DeckDevice::setReceiveListener (Listener next)
{
    auto shared = std::make_shared<const Listener> (std::move (next));
    const std::scoped_lock guard (lock);
    listener = std::move (shared);
}
} // namespace deck
