/*
 * Holds the mixer's state as two byte images, preset and global, and translates parameter
 * addresses into positions in them. Writes enter through applyWrite; applyChange does the same and
 * also returns the notice that announces the result. The notice methods give wire bytes and the
 * remaining readers give decoded values, all from the same images. The field table drives most of
 * this, while effect parameters and global switches have position rules of their own. Nothing here
 * locks, so threads sharing a state must take turns.
 */
#include "deck/DeckState.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace deck
{
namespace
{
enum class Form
{
    byte,   // one byte per element
    single, // one byte; the element index is not used
    flags,  // one byte; the element index names a bit
    word,   // 32-bit integer per element
    real    // binary32 per element
};

// One row of the address map: where the field starts in the preset image and how many elements its
// index may name. For flags the count is in bits, not bytes.
struct Field
{
    std::uint32_t address;
    std::size_t offset;
    std::size_t count;
    Form form;
};

// Offsets are byte positions in the preset image. The jump from 40 to 424 is the effect table: 6
// modules * 16 locations * 4 bytes = 384. Bytes 430 and 431 belong to no row; the reals after them
// start at 432.
constexpr std::array<Field, 14> kFields { {
    { 0x10010, 0, 2, Form::byte },
    { 0x20010, 2, 2, Form::byte },
    { 0x30010, 4, 2, Form::byte },
    { 0xe0010, 6, 2, Form::byte },
    { 0xf0010, 8, 1, Form::single },
    { 0x40010, 9, 8, Form::flags },
    { 0x50010, 10, 6, Form::byte },
    { 0x60010, 16, 6, Form::word },
    { 0x90010, 424, 4, Form::byte },
    { 0xa0010, 428, 2, Form::byte },
    { 0xb0010, 432, 4, Form::real },
    { 0xc0010, 448, 2, Form::real },
    { 0xd0010, 456, 2, Form::real },
    { 0x110010, 464, 1, Form::single },
} };

constexpr std::size_t kEffectOffset = 40;
constexpr std::uint32_t kModules = 6;
constexpr std::uint32_t kLocations = 16;
constexpr std::uint32_t kFirstSwitch = 0x20011;
constexpr std::uint32_t kLastSwitch = 0x70011;

// The field and element an address names, with the byte position of that element.
struct Element
{
    // Points into the constant table, so it stays valid after the lookup.
    const Field* field;
    std::uint32_t index;
    std::size_t position;
};

std::optional<Element> elementOf (std::uint32_t address)
{
    // The low 24 bits name the field and the top byte the element. 0x02060010 is element 2 of
    // 0x60010, at byte 16 + 4 * 2 = 24.
    const auto base = address & 0xFFFFFF;
    const auto index = address >> 24;
    const auto* field = std::find_if (kFields.begin(), kFields.end(), [base] (const Field& f) { return f.address == base; });
    if (field == kFields.end())
        return std::nullopt;
    switch (field->form)
    {
        // The index is passed on unchecked here, because it does not move the position; callers
        // decide which indices they accept.
        case Form::single:
        case Form::flags:
            return Element { field, index, field->offset };
        case Form::byte:
            if (index >= field->count)
                return std::nullopt;
            return Element { field, index, field->offset + index };
        case Form::word:
        case Form::real:
            if (index >= field->count)
                return std::nullopt;
            return Element { field, index, field->offset + 4 * index };
    }
    return std::nullopt;
}

std::optional<std::size_t> switchByte (std::uint32_t address)
{
    // The mask demands a zero top byte and 0x0011 in the low half, leaving 2 to 7 in between. The
    // reachable bytes are thus 1 to 6; bytes 0 and 7 have no switch address.
    if (address < kFirstSwitch || address > kLastSwitch || (address & 0xFF00FFFF) != 0x11)
        return std::nullopt;
    return (address >> 16) - 1; // 0x20011 is byte 1
}

std::optional<std::size_t> effectPosition (std::uint32_t module, std::uint32_t location)
{
    // Both limits are needed: location 16 of module 0 would otherwise land on location 0 of module
    // 1. Module 1, location 2 is at 40 + 4 * 18 = 112.
    if (module >= kModules || location >= kLocations)
        return std::nullopt;
    return kEffectOffset + 4 * (module * kLocations + location);
}

void putFloat (PresetImage& image, std::size_t position, float value)
{
    const auto bytes = floatBytes (value);
    std::copy (bytes.begin(), bytes.end(), image.begin() + static_cast<std::ptrdiff_t> (position));
}
} // namespace

// Needs at least four bytes, which callers check beforehand.
std::uint32_t readLittleEndian32 (ByteView bytes)
{
    return std::uint32_t { bytes[0] } | (std::uint32_t { bytes[1] } << 8) | (std::uint32_t { bytes[2] } << 16)
           | (std::uint32_t { bytes[3] } << 24);
}

Bytes littleEndian32 (std::uint32_t value)
{
    return { static_cast<std::uint8_t> (value), static_cast<std::uint8_t> (value >> 8),
             static_cast<std::uint8_t> (value >> 16), static_cast<std::uint8_t> (value >> 24) };
}

Bytes floatBytes (float value)
{
    // Carries the bit pattern unchanged: 20.0 is 0x41A00000 and becomes 00 00 A0 41.
    return littleEndian32 (std::bit_cast<std::uint32_t> (value));
}

float floatFromBytes (ByteView fourBytes)
{
    return std::bit_cast<float> (readLittleEndian32 (fourBytes));
}

PresetImage DeckState::defaultPreset()
{
    PresetImage image {};
    for (std::uint8_t m = 0; m < kModules; ++m)
    {
        // Positions 10 and 16 are the offsets of 0x50010 and 0x60010 in the field table and must
        // move with it.
        image[10 + m] = m; // module bytes
        const auto model = littleEndian32 (static_cast<std::uint32_t> (kDefaultModels[m]));
        std::copy (model.begin(), model.end(), image.begin() + 16 + 4 * m);
    }
    constexpr std::uint32_t kMicEq = 1;
    // The results can be dereferenced directly because module 1 and these locations lie within the
    // table.
    putFloat (image, *effectPosition (kMicEq, 0), 20.0f);    // low band frequency
    putFloat (image, *effectPosition (kMicEq, 2), 1000.0f);  // mid band frequency
    putFloat (image, *effectPosition (kMicEq, 3), 0.71f);    // mid band Q
    putFloat (image, *effectPosition (kMicEq, 5), 5000.0f);  // high band frequency
    return image;
}

GlobalBlock DeckState::defaultGlobal()
{
    // Indexed as switchByte does it: 0x30011, 0x40011 and 0x50011 start at 1, the other switches
    // at 0.
    return { 0, 0, 1, 1, 1, 0, 0, 0 };
}

// Each branch checks length and range before it stores, so a refused write leaves the state as it
// was. Bytes beyond those needed are ignored.
bool DeckState::applyWrite (std::uint32_t address, ByteView data)
{
    if (address == kEffectParameter)
    {
        // Three little-endian words: module, location and value. The value is copied as raw bytes,
        // so no float conversion can alter it.
        if (data.size() < 12)
            return false;
        const auto position = effectPosition (readLittleEndian32 (data), readLittleEndian32 (data.subspan (4)));
        if (! position)
            return false;
        std::copy_n (data.begin() + 8, 4, preset.begin() + static_cast<std::ptrdiff_t> (*position));
        return true;
    }
    if (const auto byte = switchByte (address))
    {
        if (data.empty())
            return false;
        global[*byte] = data[0];
        return true;
    }
    const auto element = elementOf (address);
    if (! element)
        return false;
    switch (element->field->form)
    {
        case Form::byte:
        // The index is not looked at for this form, so any top byte reaches the same stored byte.
        case Form::single:
            if (data.empty())
                return false;
            preset[element->position] = data[0];
            return true;
        case Form::flags:
        {
            // elementOf let the index through, so it is limited here before the shift.
            if (data.empty() || element->index >= element->field->count)
                return false;
            // Address 0x03040010 has index 3 and changes only mask 0x08 of byte 9; any non-zero
            // data byte sets it.
            const auto bit = static_cast<std::uint8_t> (1u << element->index);
            auto& flags = preset[element->position];
            flags = static_cast<std::uint8_t> (data[0] != 0 ? (flags | bit) : (flags & ~bit));
            return true;
        }
        case Form::word:
        case Form::real:
            if (data.size() < 4)
                return false;
            std::copy_n (data.begin(), 4, preset.begin() + static_cast<std::ptrdiff_t> (element->position));
            return true;
    }
    return false;
}

std::optional<Notice> DeckState::applyChange (std::uint32_t address, ByteView data)
{
    // Applied first, so the notice below is read back from the new state.
    if (! applyWrite (address, data))
        return std::nullopt;
    // applyWrite has already accepted this module and location, so effectNotice has a value.
    if (address == kEffectParameter)
        return Notice { address, *effectNotice (readLittleEndian32 (data), readLittleEndian32 (data.subspan (4))) };
    auto noticed = address;
    // These forms are announced under their index 0 address, the only one notice answers for them.
    // A write to 0x03040010 is announced as 0x40010 with the whole flag byte.
    if (const auto element = elementOf (address); element && (element->field->form == Form::single || element->field->form == Form::flags))
        noticed = element->field->address;
    return Notice { noticed, *notice (noticed) };
}

// Single bytes are widened to four, low byte first: a stored 5 goes out as 05 00 00 00. Words and
// reals are already in wire order and are copied as they are.
std::optional<Bytes> DeckState::notice (std::uint32_t address) const
{
    if (address == kPresetBlock)
        return Bytes (preset.begin(), preset.end());
    if (address == kGlobalBlockAddress)
        return Bytes (global.begin(), global.end());
    if (const auto byte = switchByte (address))
        return littleEndian32 (global[*byte]);
    const auto element = elementOf (address);
    if (! element)
        return std::nullopt;
    switch (element->field->form)
    {
        case Form::byte:
            return littleEndian32 (preset[element->position]);
        case Form::single:
        case Form::flags:
            if (element->index != 0)
                return std::nullopt;
            return littleEndian32 (preset[element->position]);
        case Form::word:
        case Form::real:
        {
            const auto begin = preset.begin() + static_cast<std::ptrdiff_t> (element->position);
            return Bytes (begin, begin + 4);
        }
    }
    return std::nullopt;
}

// Uses the layout applyWrite reads. Module 1, location 2 at 1000.0 gives 01 00 00 00, 02 00 00 00,
// 00 00 7A 44.
std::optional<Bytes> DeckState::effectNotice (std::uint32_t module, std::uint32_t location) const
{
    const auto position = effectPosition (module, location);
    if (! position)
        return std::nullopt;
    auto bytes = littleEndian32 (module);
    const auto locationBytes = littleEndian32 (location);
    bytes.insert (bytes.end(), locationBytes.begin(), locationBytes.end());
    const auto begin = preset.begin() + static_cast<std::ptrdiff_t> (*position);
    bytes.insert (bytes.end(), begin, begin + 4);
    return bytes;
}

// Gives the element's own value, where notice gives what is sent. The difference shows for flags:
// with 0x0A stored, index 3 reads 1 and index 2 reads 0, while notice sends the whole byte.
std::optional<std::uint32_t> DeckState::presetInteger (std::uint32_t address) const
{
    const auto element = elementOf (address);
    if (! element)
        return std::nullopt;
    switch (element->field->form)
    {
        case Form::byte:
            return preset[element->position];
        case Form::single:
            return element->index == 0 ? std::optional<std::uint32_t> (preset[element->position]) : std::nullopt;
        case Form::flags:
            return element->index < element->field->count
                       ? std::optional<std::uint32_t> ((preset[element->position] >> element->index) & 1u)
                       : std::nullopt;
        case Form::word:
            return readLittleEndian32 (ByteView (preset).subspan (element->position, 4));
        // No integer reading exists for a real; presetReal covers those addresses and refuses
        // every other form.
        case Form::real:
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<float> DeckState::presetReal (std::uint32_t address) const
{
    const auto element = elementOf (address);
    if (! element || element->field->form != Form::real)
        return std::nullopt;
    return floatFromBytes (ByteView (preset).subspan (element->position, 4));
}

std::optional<float> DeckState::effectParameter (std::uint32_t module, std::uint32_t location) const
{
    const auto position = effectPosition (module, location);
    if (! position)
        return std::nullopt;
    return floatFromBytes (ByteView (preset).subspan (*position, 4));
}

std::optional<std::uint8_t> DeckState::globalSwitch (std::uint32_t address) const
{
    // Addresses outside the switch range give nullopt, which keeps them apart from a switch stored
    // as 0.
    const auto byte = switchByte (address);
    if (! byte)
        return std::nullopt;
    return global[*byte];
}
} // namespace deck
