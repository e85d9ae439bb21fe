/*
 * Turns the text of a boot description into a QZBootConfig. The INI parser calls bootIniHandler
 * for each name and value, and the handler converts numbers with the two parsers and stores them
 * in the config passed through as `config`. The number parsers have no failure result, so
 * malformed text still yields a number.
 */
#include "boot_description.h"

#include <cstring>

#include <ini.h>

namespace qz::boot
{
std::int32_t parseDecimal (const char* text) noexcept
{
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;

    // Unsigned arithmetic makes overflow wrap instead of being undefined: "-5" becomes 0u - 5 =
    // 0xFFFFFFFB, which converts to -5.
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<std::uint32_t> (*text - '0');
    return static_cast<std::int32_t> (negative ? 0u - value : value);
}

std::uint32_t parseHex (const char* text) noexcept
{
    std::uint32_t value = 0;
    // Each digit shifts the earlier ones up by four bits, so beyond eight digits the first ones
    // fall out at the top: "123456789" gives 0x23456789.
    for (; *text != '\0'; ++text)
    {
        const char c = *text;
        if (c >= '0' && c <= '9')
            value = (value << 4) | static_cast<std::uint32_t> (c - '0');
        else if (c >= 'a' && c <= 'f')
            value = (value << 4) | static_cast<std::uint32_t> (c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            value = (value << 4) | static_cast<std::uint32_t> (c - 'A' + 10);
    }
    return value;
}

int bootIniHandler (void* config, const char* section, const char* name, const char* value)
{
    auto& boot = *static_cast<QZBootConfig*> (config);
    const auto is = [name] (const char* key) { return std::strcmp (name, key) == 0; };

    if (std::strstr (section, "General") != nullptr)
    {
        if (is ("FirmwareNum"))
            boot.firmwareNum = parseDecimal (value);
        else if (is ("PackSize"))
            boot.packSize = parseDecimal (value);
    }

    // Not an else branch: a section whose name contains both words supplies both groups of keys.
    if (std::strstr (section, "Firmware") != nullptr)
    {
        if (is ("Patch"))
            boot.patch.emplace_back (value);
        else if (is ("Base"))
            boot.base.push_back (parseHex (value));
        else if (is ("Check"))
            boot.check.push_back (parseDecimal (value));
        else if (is ("ID"))
            boot.id.push_back (parseDecimal (value));
        else if (is ("Mark"))
            boot.mark.push_back (parseDecimal (value));
    }
    return 1;
}

QZBootConfig readBootDescription (std::FILE* file)
{
    QZBootConfig config;
    ini_parse_file (file, &bootIniHandler, &config);
    return config;
}
} // namespace qz::boot
