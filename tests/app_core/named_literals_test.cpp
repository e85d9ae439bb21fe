// Values that a typo would spoil quietly are named once and used by their names: the keys of
// buttonStateMap (SwitchKey; a misspelt key reads false and changes nothing) and the colours
// (palette). These tests read every source file of app/ and look for such values written out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "resource/buttonState.h"

namespace
{
namespace fs = std::filesystem;

struct Literal
{
    std::string text; // as written, escapes included
    int line;
};

struct Scanned
{
    std::string code;              // the source with every comment blanked out
    std::vector<Literal> literals; // its string literals, in order
};

// Splits C++ source into code and string literals. Knows comments, string and character literals
// with their escapes; the app has no raw strings.
Scanned scan (const std::string& source)
{
    Scanned out { source, {} };
    int line = 1;
    for (size_t i = 0; i < source.size(); ++i)
    {
        const char c = source[i];
        const char next = i + 1 < source.size() ? source[i + 1] : '\0';
        if (c == '\n')
        {
            ++line;
        }
        else if (c == '/' && next == '/')
        {
            const auto end = std::min (source.find ('\n', i), source.size());
            std::fill (out.code.begin() + static_cast<long> (i), out.code.begin() + static_cast<long> (end), ' ');
            i = end - 1;
        }
        else if (c == '/' && next == '*')
        {
            const auto close = source.find ("*/", i + 2);
            const auto end = close == std::string::npos ? source.size() : close + 2;
            for (auto k = i; k < end; ++k)
            {
                if (source[k] == '\n')
                    ++line;
                else
                    out.code[k] = ' ';
            }
            i = end - 1;
        }
        else if (c == '"' || c == '\'')
        {
            auto k = i + 1;
            while (k < source.size() && source[k] != c && source[k] != '\n')
                k += source[k] == '\\' ? 2 : 1;
            if (c == '"')
                out.literals.push_back ({ source.substr (i + 1, k - i - 1), line });
            i = k;
        }
    }
    return out;
}

struct SourceFile
{
    fs::path path; // relative to app/
    Scanned scanned;
};

const std::vector<SourceFile>& appSources()
{
    static const auto files = [] {
        std::vector<SourceFile> found;
        const fs::path app = fs::path (MIRAVEL_SOURCE_DIR) / "app";
        for (const auto& entry : fs::recursive_directory_iterator (app))
        {
            const auto extension = entry.path().extension();
            if (! entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            std::ifstream in (entry.path());
            std::stringstream text;
            text << in.rdbuf();
            found.push_back ({ fs::relative (entry.path(), app), scan (text.str()) });
        }
        return found;
    }();
    return files;
}

std::set<std::string> allKeys()
{
    const ButtonStateMap fresh;
    std::set<std::string> keys;
    for (const auto& [key, state] : fresh.entries())
        keys.insert (key);
    return keys;
}

TEST (NamedLiterals, TheScannerSeesLiteralsAndSkipsComments)
{
    const auto s = scan ("a (\"x\\\"y\"); // \"no\"\n/* \"no\" */ b ('\"', \"z\");");
    ASSERT_EQ (s.literals.size(), 2u);
    EXPECT_EQ (s.literals[0].text, "x\\\"y");
    EXPECT_EQ (s.literals[1].text, "z");
    EXPECT_EQ (s.literals[1].line, 2);
    EXPECT_EQ (s.code.find ("no"), std::string::npos);
}

TEST (SwitchKeySources, TheAppReadsAndWritesNoKeyAsALiteral)
{
    ASSERT_GT (appSources().size(), 100u);
    const std::regex literalAccess (R"(buttonStateMap\s*(\[|\.\s*(set|toggle)\s*\()\s*")");
    for (const auto& file : appSources())
        EXPECT_FALSE (std::regex_search (file.scanned.code, literalAccess)) << file.path;
}

// A key's spelling appears only where SwitchKey names it; these few literals spell a key but are
// the names of controls or console lines.
TEST (SwitchKeySources, AKeySpellingAppearsOnlyWhereItIsNamed)
{
    const std::set<std::pair<std::string, std::string>> notKeys {
        { "strip_spec.cpp", "comp" },  { "strip_spec.cpp", "48v" },   { "strip_spec.cpp", "inst" },
        { "strip_spec.cpp", "mute" },  { "comp_widget.cpp", "comp" }, { "inst_widget.cpp", "inst" },
        { "status_bar.cpp", "onair" },
    };
    const auto keys = allKeys();
    ASSERT_EQ (keys.size(), 35u);
    const fs::path namingHeader = fs::path ("resource") / "buttonState.h";
    int named = 0;
    for (const auto& file : appSources())
    {
        for (const auto& literal : file.scanned.literals)
        {
            if (keys.count (literal.text) == 0)
                continue;
            if (file.path == namingHeader)
                ++named;
            else
                EXPECT_TRUE (notKeys.count ({ file.path.filename().string(), literal.text }) == 1)
                    << file.path << ':' << literal.line << " writes the key \"" << literal.text
                    << "\" as a literal; use its name in SwitchKey";
        }
    }
    EXPECT_EQ (named, 35);
}
// Colours are ARGB numbers of eight hex digits; the one other such number of the app is an address.
TEST (PaletteSources, TheAppWritesNoColourAsANumber)
{
    const std::regex eightHexDigits (R"(\b0[xX][0-9a-fA-F]{8}\b)");
    const std::set<fs::path> namingHeaders { fs::path ("style") / "palette.h", fs::path ("UsbTool") / "QZMIDIMessage.h" };
    for (const auto& file : appSources())
    {
        if (namingHeaders.count (file.path) != 0)
            continue;
        std::smatch found;
        EXPECT_FALSE (std::regex_search (file.scanned.code, found, eightHexDigits))
            << file.path << " writes " << found.str() << "; use its name in palette (style/palette.h)";
    }
}
} // namespace
