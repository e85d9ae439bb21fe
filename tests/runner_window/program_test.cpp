// The program itself: started as a user would, looked at and closed through the desktop.
#include "message_loop.h"
#include "program_run.h"
#include "x11_tools.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

using namespace std::chrono_literals;

namespace
{
const auto programFile = juce::File (MIRAVEL_BINARY_DIR).getChildFile ("bin/miravel-mix");

} // namespace

TEST (MiravelMixProgram, ShowsItsWindowAndEndsWithZeroOnACloseRequest)
{
    testing_support::ProgramRun run (programFile);
    ASSERT_NE (run.processId(), 0);
    const auto id = run.waitForWindow();
    ASSERT_NE (id, 0u) << "no window of the program appeared";

    // The UI library took the window over: its title, and its start size centred on the screen.
    const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    ASSERT_NE (display, nullptr);
    EXPECT_TRUE (testing_support::pumpUntil ([&] {
        const auto frame = x11_tools::screenFrame (id);
        return frame.getWidth() >= 916 && std::abs (frame.getCentreX() - display->userArea.getCentreX()) <= 2
            && std::abs (frame.getCentreY() - display->userArea.getCentreY()) <= 2;
    }, 5s)) << x11_tools::screenFrame (id).toString();
    EXPECT_EQ (x11_tools::run ({ "xprop", "-id", juce::String (id), "WM_NAME" }).trim(),
               juce::String::fromUTF8 ("WM_NAME(UTF8_STRING) = \"Miravel Mix V1.0.0\""));

    // The device library came with the program's own load, before anything could look it up.
    const auto maps = juce::File ("/proc/" + juce::String (run.processId()) + "/maps").loadFileAsString();
    EXPECT_TRUE (maps.contains (juce::File (MIRAVEL_BINARY_DIR).getChildFile ("bin/libQZUSBTools.so").getFullPathName()));

    // The screenshot, once the window has painted its title bar.
    const auto screenshot = juce::File (MIRAVEL_BINARY_DIR).getChildFile ("screenshots/miravel-mix.png");
    screenshot.getParentDirectory().createDirectory();
    const auto frame = x11_tools::screenFrame (id);
    const auto titleBar = juce::Point<int> (frame.getCentreX(), frame.getY() + 8);
    const auto painted = testing_support::pumpUntil ([&] {
        screenshot.deleteFile();
        x11_tools::run ({ "import", "-window", "root", screenshot.getFullPathName() });
        const auto image = juce::ImageFileFormat::loadFrom (screenshot);
        return image.isValid() && image.getPixelAt (titleBar.x, titleBar.y).getBrightness() > 0.05f;
    }, 5s);
    EXPECT_TRUE (painted) << screenshot.getFullPathName();

    // wmctrl asks the window manager to close the window; openbox sends WM_DELETE_WINDOW.
    x11_tools::run ({ "wmctrl", "-i", "-c", juce::String (id) });
    EXPECT_EQ (run.waitForExit (5s), 0);
}

TEST (MiravelMixProgram, NeedsTheDeviceLibraryAtLoadTimeAndFindsItInItsLibraryFolder)
{
    const auto dynamic = x11_tools::run ({ "readelf", "-d", programFile.getFullPathName() });
    EXPECT_TRUE (dynamic.contains ("(NEEDED)             Shared library: [libQZUSBTools.so]")) << dynamic;
    EXPECT_TRUE (dynamic.contains ("(NEEDED)             Shared library: [libApp.so]")) << dynamic;
    // lib/miravel-mix beside bin/ is the program's private library folder, in the build tree a link to bin/.
    EXPECT_TRUE (dynamic.contains ("Library runpath: [$ORIGIN/../lib/miravel-mix]")) << dynamic;
}

// This test program links the device library as the program does: its exports are in the process
// without anything being loaded for them.
TEST (MiravelMixProgram, TheDeviceLibrarysExportsAreInTheProcess)
{
    EXPECT_NE (dlopen ("libQZUSBTools.so", RTLD_LAZY | RTLD_NOLOAD), nullptr); // already loaded
    auto* symbol = dlsym (RTLD_DEFAULT, "InitUiApiDL");
    ASSERT_NE (symbol, nullptr);
    Dl_info info {};
    ASSERT_NE (dladdr (symbol, &info), 0);
    EXPECT_TRUE (juce::String (info.dli_fname).endsWith ("/libQZUSBTools.so")) << info.dli_fname;
}
