// Boot description files as the library reads them: the keys it takes, where from, and how their
// numbers read.
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "boot_description.h"

using qz::boot::parseDecimal;
using qz::boot::parseHex;

namespace
{
// Runs the reader over text held in memory, so a test needs no file on disk. The stream is closed
// here, after the reader has returned its config by value.
QZBootConfig read (const std::string& text)
{
    // fmemopen wants a non-const pointer, but mode "r" only reads through it, so the const_cast
    // leads to no write. The stream works on the string's own bytes, which must therefore outlive
    // it.
    std::FILE* file = ::fmemopen (const_cast<char*> (text.data()), text.size(), "r");
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and does not compile
    // in a function that has a result.
    EXPECT_NE (file, nullptr);
    auto config = qz::boot::readBootDescription (file);
    std::fclose (file);
    return config;
}
} // namespace

TEST (BootDescription, TheExampleGivesOnePackWithItsValues)
{
    const auto config = read ("[General]\nFirmwareNum = 1\nPackSize = 512\n"
                              "[Firmware]\nPatch = /boot.bin\nBase = 0x08000000\nCheck = 7\nID = 1\nMark = 2\n");
    EXPECT_EQ (config.firmwareNum, 1);
    EXPECT_EQ (config.packSize, 512);
    EXPECT_EQ (config.patch, std::vector<std::string> { "/boot.bin" });
    EXPECT_EQ (config.base, std::vector<std::uint32_t> { 0x08000000u });
    EXPECT_EQ (config.check, std::vector<std::int32_t> { 7 });
    EXPECT_EQ (config.id, std::vector<std::int32_t> { 1 });
    EXPECT_EQ (config.mark, std::vector<std::int32_t> { 2 });
}

TEST (BootDescription, SectionsCountByWhatTheirNamesContainAndKeysByTheirExactNames)
{
    // Matching is case-sensitive: "[Firmware2]" and "[General Firmware]" contain "Firmware" and
    // give their Patch values, while "[firmware3]" and the key "patch" are passed over. "[Other]"
    // contains neither word, so its FirmwareNum = 8 does not replace the 3.
    const auto config = read ("[General]\nFirmwareNum = 3\n"
                              "[Firmware]\nPatch = /a.bin\nID = 1\n"
                              "[Firmware2]\nPatch = /b.bin\npatch = /ignored.bin\nID = 2\nMark = 9\n"
                              "[firmware3]\nPatch = /not-taken.bin\n"
                              "[General Firmware]\nPatch = /c.bin\n"
                              "[Other]\nFirmwareNum = 8\nPatch = /other.bin\n");
    EXPECT_EQ (config.firmwareNum, 3);
    EXPECT_EQ (config.patch, (std::vector<std::string> { "/a.bin", "/b.bin", "/c.bin" }));
    EXPECT_EQ (config.id, (std::vector<std::int32_t> { 1, 2 }));
    // Values belong to packs by their place in their own list, not by section.
    EXPECT_EQ (config.mark, std::vector<std::int32_t> { 9 });
    // The only Mark stands in the second firmware section, yet it is at index 0 and so belongs to
    // the first pack. An index past the end of a list reads as 0.
    EXPECT_EQ (qz::boot::valueAt (config.mark, 0), 9);
    EXPECT_EQ (qz::boot::valueAt (config.mark, 2), 0);
}

TEST (BootDescription, TheLinesReadAsAnIniFileDoes)
{
    // A byte order mark before the first section is skipped, and a colon separates like an equals
    // sign. A semicolon starts a comment only after white space, so "/first.bin;kept" stays whole.
    // The indented line continues Patch and adds a second value to its list.
    const auto config = read ("\xEF\xBB\xBF[General]\n"
                              "FirmwareNum: 2 ; an inline comment\n"
                              "; FirmwareNum = 5\n"
                              "# FirmwareNum = 6\n"
                              "a line that is neither a section nor a value\n"
                              "[Firmware]  \n"
                              "Patch = /first.bin;kept\n"
                              "  /second.bin\n"
                              "Base=1f\n");
    EXPECT_EQ (config.firmwareNum, 2);
    EXPECT_EQ (config.patch, (std::vector<std::string> { "/first.bin;kept", "/second.bin" }));
    EXPECT_EQ (config.base, std::vector<std::uint32_t> { 31u });
}

TEST (BootDescription, DecimalNumbersReadUpToTheFirstOtherCharacterAndWrap)
{
    // Overflow wraps modulo 2^32 and does not clamp: 4294967297 is 2^32 + 1 and reads as 1. The
    // twenty nines leave 1661992959, where clamping to a 64-bit maximum first would leave -1.
    const struct { const char* text; std::int32_t value; } cases[] {
        { "42", 42 }, { "-5", -5 }, { "+7", 7 }, { "12abc", 12 }, { "abc", 0 }, { "", 0 }, { "-", 0 },
        { "1 2", 1 }, { "300", 300 }, { "2147483647", std::numeric_limits<std::int32_t>::max() },
        { "2147483648", std::numeric_limits<std::int32_t>::min() }, { "4294967297", 1 },
        { "99999999999999999999", 1661992959 },
    };
    for (const auto& c : cases)
        EXPECT_EQ (parseDecimal (c.text), c.value) << '"' << c.text << '"';
}

TEST (BootDescription, HexadecimalNumbersTakeEveryDigitAndKeepTheLow32Bits)
{
    // Unlike the decimal reader, this one skips characters that are not digits and goes on, so "08
    // 00 00 00" is one number and the minus of "-0x10" has no effect. Nine digits push the first
    // one out: 0x123456789 becomes 0x23456789.
    const struct { const char* text; std::uint32_t value; } cases[] {
        { "0x1F", 31 }, { "1f", 31 }, { "0X08000000", 0x08000000 }, { "08 00 00 00", 0x08000000 },
        { "0x123456789", 0x23456789 }, { "zz", 0 }, { "", 0 }, { "-0x10", 0x10 }, { "DEADbeef", 0xDEADBEEF },
    };
    for (const auto& c : cases)
        EXPECT_EQ (parseHex (c.text), c.value) << '"' << c.text << '"';
}
