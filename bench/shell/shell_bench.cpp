// The application shell: the whole window painted at uiScale 0.7 into an image (each screen of
// the connect screen), the start-up time of miravel-mix to its first shown frame, and the CPU use
// of miravel-mix-emulated while its mixer streams meters at 30 Hz (percent of one core over 10 s).
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "model/QZModuleManager.h"
#include "pages/connect/connect_page.h"
#include "runtime/controller_container.h"
#include "style/ui_scale.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

extern char** environ;

namespace
{
const juce::File binaryDir (MIRAVEL_BINARY_DIR);

void paintWindow (benchmark::State& state, ConnectionStatus shown)
{
    const auto previous = uiScale;
    uiScale = 0.7;
    auto& container = runtime::ControllerContainer::instance();
    container.put (std::make_unique<QZPresetModel>());
    container.put (std::make_unique<QZGlobalModel>());
    container.put (std::make_unique<QZModuleManager> (container));
    {
        ConnectPage page;
        page.setBounds (0, 0, 1107, 843);
        container.get<ConnectionStatusController>().status = shown;
        page.relayout();
        juce::Image image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
        {
            juce::Graphics warm (image);
            page.paintEntireComponent (warm, false); // the artwork's cache
        }
        for (auto _ : state)
        {
            juce::Graphics g (image);
            page.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelData());
        }
    }
    container.closeAll();
    uiScale = previous;
}

void noDeviceScreenPaint (benchmark::State& state) { paintWindow (state, ConnectionStatus::notConnected); }
void consolePaint (benchmark::State& state) { paintWindow (state, ConnectionStatus::connected); }

// A program started with its own config folder; killed at the end.
struct Program
{
    explicit Program (std::vector<std::string> arguments)
    {
        std::vector<std::string> environment;
        for (auto** entry = environ; *entry != nullptr; ++entry)
            if (std::string (*entry).rfind ("XDG_CONFIG_HOME=", 0) != 0)
                environment.emplace_back (*entry);
        environment.push_back ("XDG_CONFIG_HOME=" + config.getFullPathName().toStdString());
        std::vector<char*> envp, argv;
        for (auto& e : environment)
            envp.push_back (e.data());
        envp.push_back (nullptr);
        for (auto& a : arguments)
            argv.push_back (a.data());
        argv.push_back (nullptr);
        if (posix_spawn (&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
            pid = 0;
    }
    ~Program()
    {
        if (pid != 0)
        {
            kill (pid, SIGKILL);
            waitpid (pid, nullptr, 0);
        }
        config.deleteRecursively();
    }

    // The visible window of the program with this title, once there is one.
    bool windowShown (const juce::String& title) const
    {
        juce::ChildProcess search;
        return search.start (juce::StringArray { "xdotool", "search", "--onlyvisible", "--pid", juce::String (pid), "--name", "^" + title + "$" })
            && search.readAllProcessOutput().trim().isNotEmpty();
    }

    // User and system CPU time of the process, in seconds.
    double cpuSeconds() const
    {
        std::ifstream stat ("/proc/" + std::to_string (pid) + "/stat");
        std::string text ((std::istreambuf_iterator<char> (stat)), {});
        const auto fields = juce::StringArray::fromTokens (juce::String (text).fromLastOccurrenceOf (")", false, false), " ", {});
        // After the name: the state (field 3 of the line) first; utime is field 14, stime 15.
        return (fields[11].getDoubleValue() + fields[12].getDoubleValue()) / (double) sysconf (_SC_CLK_TCK);
    }

    juce::File config = juce::File::createTempFile ("bench-config");
    pid_t pid = 0;
};

void startUpToFirstShownFrame (benchmark::State& state)
{
    for (auto _ : state)
    {
        const auto started = std::chrono::steady_clock::now();
        Program program ({ binaryDir.getChildFile ("bin/miravel-mix").getFullPathName().toStdString() });
        while (! program.windowShown ("Miravel Mix V1.0.0"))
        {
            if (std::chrono::steady_clock::now() - started > std::chrono::seconds (20))
            {
                state.SkipWithError ("no window");
                return;
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        }
        state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count());
    }
}

void cpuWhileMetersStreamAt30Hz (benchmark::State& state)
{
    for (auto _ : state)
    {
        Program program ({ binaryDir.getChildFile ("bin/miravel-mix-emulated").getFullPathName().toStdString(), "--meters-hz", "30" });
        std::this_thread::sleep_for (std::chrono::seconds (3)); // shown, connected, the handshake done
        const auto before = program.cpuSeconds();
        std::this_thread::sleep_for (std::chrono::seconds (10));
        state.counters["cpu_percent_of_one_core"] = (program.cpuSeconds() - before) / 10.0 * 100.0;
    }
}

BENCHMARK (noDeviceScreenPaint)->Unit (benchmark::kMillisecond);
BENCHMARK (consolePaint)->Unit (benchmark::kMillisecond);
BENCHMARK (startUpToFirstShownFrame)->UseManualTime()->Iterations (3)->Unit (benchmark::kMillisecond);
BENCHMARK (cpuWhileMetersStreamAt30Hz)->Iterations (1)->Unit (benchmark::kSecond);
} // namespace
