#pragma once

// A scratch folder for boot transfers: a description file and the data files it names.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace library_testing
{
class BootFolder
{
public:
    BootFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qz_boot_XXXXXX").string();
        if (::mkdtemp (pattern.data()) != nullptr)
            folder = pattern;
    }
    ~BootFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
    }
    BootFolder (const BootFolder&) = delete;
    BootFolder& operator= (const BootFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

    // Writes a file under the folder (name relative to it) and returns its path.
    std::string write (const std::string& name, const std::vector<std::uint8_t>& bytes) const
    {
        const auto file = folder / name;
        std::filesystem::create_directories (file.parent_path());
        std::ofstream (file, std::ios::binary).write (reinterpret_cast<const char*> (bytes.data()),
                                                      static_cast<std::streamsize> (bytes.size()));
        return file.string();
    }

    std::string describe (const std::string& text, const std::string& name = "boot.ini") const
    {
        return write (name, std::vector<std::uint8_t> (text.begin(), text.end()));
    }

    // A description of the data files /<name>, pack i with the identifier i + 1, the mark 2 and the
    // base 0x08000000.
    static std::string packs (const std::vector<std::string>& names)
    {
        std::string text = "[General]\nFirmwareNum = " + std::to_string (names.size()) + "\n[Firmware]\n";
        for (std::size_t i = 0; i < names.size(); ++i)
            text += "Patch = /" + names[i] + "\nBase = 0x08000000\nID = " + std::to_string (i + 1) + "\nMark = 2\n";
        return text;
    }

private:
    std::filesystem::path folder;
};
} // namespace library_testing
