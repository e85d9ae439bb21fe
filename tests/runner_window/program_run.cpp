/*
 * Starts the program as a child with its own config folder, finds its window by process and title,
 * and tidies up.
 */
#include "program_run.h"

#include "x11_tools.h"

using namespace std::chrono_literals;

namespace testing_support
{
namespace
{
juce::StringArray environmentWithConfig (const juce::File& config)
{
    auto list = environmentWithout ({ "XDG_CONFIG_HOME", "LD_LIBRARY_PATH" });
    list.add ("XDG_CONFIG_HOME=" + config.getFullPathName());
    return list;
}
} // namespace

ProgramRun::ProgramRun (const juce::File& program) : child ({ program.getFullPathName() }, environmentWithConfig (config)) {}

ProgramRun::~ProgramRun()
{
    // The program ends first, or it could still write into the folder being deleted.
    child.end();
    config.deleteRecursively();
}

unsigned long ProgramRun::waitForWindow() const
{
    return x11_tools::waitForWindow (processId(), "^Miravel Mix V1.0.0$", 10s);
}
} // namespace testing_support
