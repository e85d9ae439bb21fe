// The installed program: put into a prefix by cmake --install, the prefix moved elsewhere, and the
// program started from there as a user would, looked at and closed through the desktop.
#include "installed_layout.h"
#include "program_run.h"
#include "tool_run.h"
#include "x11_tools.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <climits>
#include <cstdlib>

using namespace std::chrono_literals;

namespace
{
// The folder with every link resolved, as the kernel names mapped files.
juce::File realFolder (const juce::File& folder)
{
    char resolved[PATH_MAX];
    return realpath (folder.getFullPathName().toRawUTF8(), resolved) != nullptr ? juce::File (resolved) : folder;
}

// The files that process `pid` has mapped (its program and every library it loaded).
juce::StringArray mappedFiles (pid_t pid)
{
    juce::StringArray files;
    juce::StringArray lines;
    juce::File ("/proc/" + juce::String (pid) + "/maps").readLines (lines);
    for (const auto& line : lines)
        if (const auto path = line.fromFirstOccurrenceOf ("/", true, false).trim(); path.isNotEmpty())
            files.addIfNotAlreadyThere (path);
    return files;
}

// The class of the window's WM_CLASS ("instance", "class"), from xprop.
juce::String windowClass (unsigned long window)
{
    const auto property = x11_tools::run ({ "xprop", "-id", juce::String (window), "WM_CLASS" });
    juce::StringArray names;
    names.addTokens (property.fromFirstOccurrenceOf ("=", false, false), ",", "\"");
    names.trim();
    names.removeEmptyStrings();
    return names.size() == 2 ? names[1].unquoted() : juce::String();
}

// The build tree installed into a prefix that was then moved to another folder; all removed at the end.
class InstalledProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (folder.createDirectory());
        const auto installed = folder.getChildFile ("installed");
        const auto install = testing_support::runTool ({ MIRAVEL_CMAKE_COMMAND, "--install", MIRAVEL_BINARY_DIR, "--prefix",
                                                          installed.getFullPathName() });
        ASSERT_EQ (install.exitCode, 0) << install.output;
        ASSERT_TRUE (prefix.getParentDirectory().createDirectory());
        ASSERT_TRUE (installed.moveFileTo (prefix));
    }

    void TearDown() override { folder.deleteRecursively(); }

    const juce::File folder = juce::File::createTempFile ("install");
    const juce::File prefix = folder.getChildFile ("moved/elsewhere");
};
} // namespace

TEST_F (InstalledProgram, HoldsTheProgramItsLibrariesDesktopEntryMetainfoAndIconsAndNothingElse)
{
    EXPECT_EQ (installed_layout::filesUnder (prefix).joinIntoString ("\n"), installed_layout::allFiles().joinIntoString ("\n"));
}

TEST_F (InstalledProgram, IconsAreRenderedAtTheSizesOfTheirFolders)
{
    for (const auto size : installed_layout::iconSizes)
    {
        SCOPED_TRACE (size);
        const auto icon = juce::ImageFileFormat::loadFrom (prefix.getChildFile (installed_layout::pngIcon (size)));
        ASSERT_TRUE (icon.isValid());
        EXPECT_EQ (icon.getWidth(), size);
        EXPECT_EQ (icon.getHeight(), size);
        EXPECT_EQ (icon.getPixelAt (size / 2, size / 2).getAlpha(), 255) << "the tile covers the middle";
        EXPECT_EQ (icon.getPixelAt (0, 0).getAlpha(), 0) << "the corners are round";
    }
}

TEST_F (InstalledProgram, RunsFromTheMovedPrefixWithItsOwnLibrariesAndEndsWithZeroOnACloseRequest)
{
    testing_support::ProgramRun run (prefix.getChildFile (installed_layout::program));
    ASSERT_NE (run.processId(), 0);
    const auto id = run.waitForWindow();
    ASSERT_NE (id, 0u) << "no window of the installed program appeared";

    // Every library of its own comes from the moved prefix, and nothing from the build or source tree.
    const auto mapped = mappedFiles (run.processId());
    const auto root = realFolder (prefix);
    EXPECT_TRUE (mapped.contains (root.getChildFile (installed_layout::program).getFullPathName())) << mapped.joinIntoString ("\n");
    for (const auto& library : installed_layout::privateLibraries)
        EXPECT_TRUE (mapped.contains (root.getChildFile (installed_layout::libraryFolder).getChildFile (library).getFullPathName()))
            << library << "\n" << mapped.joinIntoString ("\n");
    for (const auto& tree : { juce::File (MIRAVEL_BINARY_DIR), juce::File (MIRAVEL_SOURCE_DIR) })
        for (const auto& file : mapped)
            EXPECT_FALSE (juce::File (file).isAChildOf (realFolder (tree))) << file;

    // Desktops match the window to its desktop entry by the window's class.
    const auto entryClass = installed_layout::desktopEntryValue (prefix.getChildFile (installed_layout::desktopEntry), "StartupWMClass");
    EXPECT_TRUE (entryClass.isNotEmpty());
    EXPECT_EQ (windowClass (id), entryClass);

    // wmctrl asks the window manager to close the window; the app shows its loading dialog first.
    x11_tools::run ({ "wmctrl", "-i", "-c", juce::String (id) });
    EXPECT_EQ (run.waitForExit (10s), 0);
}
