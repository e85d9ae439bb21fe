/*
 * Starts a child with posix_spawn and turns its wait status into one exit number. A child can be
 * reaped only once, so waitForExit() and end() share exitStatus: whichever reaps first fills it,
 * and the other then leaves the process id alone. A pid of 0 means that nothing was started.
 */
#include "child_program.h"

#include "message_loop.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <vector>

extern char** environ;

namespace testing_support
{
namespace
{
int exitStatusOf (int status)
{
    // A child ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    return WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
}

// A null-terminated list of the entries' texts, as the exec functions take it (valid while
// `entries` is).
std::vector<char*> pointersTo (const juce::StringArray& entries)
{
    // The loop takes references, because pointers into copied strings would dangle.
    std::vector<char*> pointers;
    for (const auto& entry : entries)
        pointers.push_back (const_cast<char*> (entry.toRawUTF8()));
    pointers.push_back (nullptr);
    return pointers;
}
} // namespace

ChildProgram::ChildProgram (const juce::StringArray& arguments, const juce::StringArray& environment,
                            const juce::File& errorFile)
{
    if (arguments.isEmpty())
        return;

    auto argv = pointersTo (arguments);
    auto envp = pointersTo (environment);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    if (errorFile != juce::File())
        posix_spawn_file_actions_addopen (&actions, 2, errorFile.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // argv[0] is used as a path, without a search through PATH. After a failure pid is
    // unspecified, hence the reset.
    if (posix_spawn (&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy (&actions);
}

ChildProgram::~ChildProgram()
{
    end();
}

std::optional<int> ChildProgram::waitForExit (std::chrono::milliseconds limit)
{
    pumpUntil ([this] {
        int status = 0;
        // WNOHANG returns at once, which lets the message loop run between polls.
        if (pid != 0 && ! exitStatus && waitpid (pid, &status, WNOHANG) == pid)
            exitStatus = exitStatusOf (status);
        return exitStatus.has_value();
    }, limit);
    return exitStatus;
}

void ChildProgram::end()
{
    // kill() with pid 0 would signal this process's own group, and a reaped id may already belong
    // to another process.
    if (pid == 0 || exitStatus)
        return;
    kill (pid, SIGKILL);
    int status = 0;
    if (waitpid (pid, &status, 0) == pid)
        exitStatus = exitStatusOf (status);
}

juce::StringArray environmentWithout (const juce::StringArray& names)
{
    juce::StringArray environment;
    for (auto** entry = environ; *entry != nullptr; ++entry)
    {
        const juce::String variable (*entry);
        // Only the name before the first "=" is compared, so "A=b=c" is matched as "A".
        if (! names.contains (variable.upToFirstOccurrenceOf ("=", false, false)))
            environment.add (variable);
    }
    return environment;
}
} // namespace testing_support
