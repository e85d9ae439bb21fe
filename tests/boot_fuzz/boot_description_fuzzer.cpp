// The input is a boot description file. What the reader makes of it is built into packs (each
// pack's data are the bytes of its Patch value, so that sizes vary with the input) and their
// messages, whose invariants are checked; a broken one aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "QZBootPack.h"
#include "boot_description.h"
#include "boot_files.h"

namespace
{
void require (bool condition)
{
    if (! condition)
        std::abort();
}

void checkPack (QZBootPack& pack, std::size_t size)
{
    require (pack.size == size);
    require (pack.blocks == (size + QZBootBlock::dataSize - 1) / QZBootBlock::dataSize);
    require (pack.blockList.size() == pack.blocks);

    const auto header = qz::boot::headerData (pack);
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < 14; ++i)
        sum += header[i];
    require ((header[14] | (header[15] << 8)) == static_cast<int> (sum & 0xFFFF));

    for (auto& block : pack.blockList)
        require (qz::boot::blockData (block).size() == QZBootBlock::dataSize + 2);
    const auto end = qz::boot::endData (pack);
    require (end[2] == 0x55 && end[3] == 0x55);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    std::FILE* file = ::fmemopen (const_cast<std::uint8_t*> (data), size, "r");
    if (file == nullptr)
        return 0;
    const auto config = qz::boot::readBootDescription (file);
    std::fclose (file);

    for (std::size_t i = 0; i < config.patch.size() && i < 8; ++i)
    {
        const auto& value = config.patch[i];
        require (! qz::boot::dataFilePath ("/boot/boot.ini", value).empty());
        const auto* bytes = reinterpret_cast<const std::uint8_t*> (value.data());
        auto pack = qz::boot::makeBootPack (static_cast<std::uint8_t> (qz::boot::valueAt (config.id, i)),
                                            static_cast<std::uint8_t> (qz::boot::valueAt (config.mark, i)),
                                            qz::boot::valueAt (config.base, i), { bytes, value.size() });
        require (pack.has_value() == ! value.empty());
        if (pack)
            checkPack (*pack, value.size());
    }
    return 0;
}
