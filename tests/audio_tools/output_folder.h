#pragma once
// A private temporary folder per test, given to the library as its output folder.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace audio_tools_test
{
class OutputFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "audio-tools-XXXXXX").string();
        ASSERT_NE (::mkdtemp (pattern.data()), nullptr);
        root = pattern;
        outputFolder = root + "/out"; // missing: the library creates it
        ::setenv ("MIRAVEL_TEMP_DIR", outputFolder.c_str(), 1);
    }

    void TearDown() override
    {
        ::unsetenv ("MIRAVEL_TEMP_DIR");
        std::error_code ignored;
        std::filesystem::permissions (root, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all (root, ignored);
    }

    std::string input (const std::string& name) const { return root + "/" + name; }
    std::string outputPath() const { return outputFolder + "/Temporary.wav"; }

    std::string root, outputFolder;
};
} // namespace audio_tools_test
