// The application shell: the whole window painted at uiScale 0.7 into an image (each screen of
// the connect screen), the start-up time of miravel-mix to its first painted frame (the window's
// pixels read back from the X server), the CPU use and wake-ups of miravel-mix-emulated connected
// to a mixer without meters and left alone, and the CPU use, user and system time together, of
// miravel-mix-emulated while its mixer streams meters at 30 Hz (percent of one core over 20 s
// after a 6 s warm-up, median of three runs), beside the frames a second it paints and the growth
// of its log; shown and minimised.
#include "model/QZModelGlobal.h"
#include "model/QZModelPreset.h"
#include "model/QZModuleManager.h"
#include "pages/connect/connect_page.h"
#include "runtime/controller_container.h"
#include "style/ui_scale.h"

#include "frame_counter.h"

#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <fstream>
#include <sstream>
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

// A program started with its own config and data folders and its standard output to /dev/null;
// killed at the end.
struct Program
{
    explicit Program (std::vector<std::string> arguments)
    {
        std::vector<std::string> environment;
        for (auto** entry = environ; *entry != nullptr; ++entry)
            if (std::string (*entry).rfind ("XDG_CONFIG_HOME=", 0) != 0 && std::string (*entry).rfind ("XDG_DATA_HOME=", 0) != 0)
                environment.emplace_back (*entry);
        environment.push_back ("XDG_CONFIG_HOME=" + config.getFullPathName().toStdString());
        environment.push_back ("XDG_DATA_HOME=" + data.getFullPathName().toStdString());
        std::vector<char*> envp, argv;
        for (auto& e : environment)
            envp.push_back (e.data());
        envp.push_back (nullptr);
        for (auto& a : arguments)
            argv.push_back (a.data());
        argv.push_back (nullptr);
        // Its console lines go where a program started from the desktop sends them: nowhere.
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init (&files);
        posix_spawn_file_actions_addopen (&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (posix_spawn (&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy (&files);
    }
    ~Program()
    {
        if (pid != 0)
        {
            kill (pid, SIGKILL);
            waitpid (pid, nullptr, 0);
        }
        config.deleteRecursively();
        data.deleteRecursively();
    }

    // The visible window of the program with this title, once there is one; 0 before.
    Window shownWindow (const juce::String& title) const
    {
        juce::ChildProcess search;
        if (! search.start (juce::StringArray { "xdotool", "search", "--onlyvisible", "--pid", juce::String (pid), "--name", "^" + title + "$" }))
            return 0;
        return static_cast<Window> (search.readAllProcessOutput().trim().getLargeIntValue());
    }

    // User plus system CPU time of the process (all its threads), in seconds: fields 14 and 15 of
    // /proc/<pid>/stat, counted after the command name, which may itself hold blanks.
    double cpuSeconds() const
    {
        std::ifstream stat ("/proc/" + std::to_string (pid) + "/stat");
        const std::string text ((std::istreambuf_iterator<char> (stat)), {});
        std::istringstream fields (text.substr (text.rfind (')') + 1));
        std::string field;
        double utime = 0, stime = 0;
        for (int number = 3; number <= 15 && fields >> field; ++number)
        {
            if (number == 14)
                utime = std::stod (field);
            if (number == 15)
                stime = std::stod (field);
        }
        return (utime + stime) / static_cast<double> (sysconf (_SC_CLK_TCK));
    }

    // How often the threads of the process were woken so far: the context switches of all its
    // threads (a thread that sleeps and is woken again switches once for each wake-up).
    double wakeUps() const
    {
        double count = 0;
        for (const auto& task : juce::File ("/proc/" + juce::String (pid) + "/task").findChildFiles (juce::File::findDirectories, false))
        {
            juce::StringArray lines;
            lines.addLines (task.getChildFile ("status").loadFileAsString());
            for (const auto& line : lines)
                if (line.startsWith ("voluntary_ctxt_switches:") || line.startsWith ("nonvoluntary_ctxt_switches:"))
                    count += line.fromFirstOccurrenceOf (":", false, false).trim().getDoubleValue();
        }
        return count;
    }

    // The device library's log file, in the program's own data folder.
    juce::int64 logBytes() const { return data.getChildFile ("Miravel Mix/logfile.txt").getSize(); }

    juce::File config = juce::File::createTempFile ("bench-config");
    juce::File data = juce::File::createTempFile ("bench-data");
    pid_t pid = 0;
};

// Whether the window shows a painted frame: its pixels, read back from the X server, hold more
// than one colour (an unpainted window is one flat colour).
bool windowPainted (Display* display, Window window)
{
    XWindowAttributes attributes {};
    if (XGetWindowAttributes (display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;
    XImage* image = XGetImage (display, window, 0, 0, static_cast<unsigned> (attributes.width),
                               static_cast<unsigned> (attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return false;
    const auto first = XGetPixel (image, 0, 0);
    bool painted = false;
    for (int y = 0; y < image->height && ! painted; y += 2)
        for (int x = 0; x < image->width && ! painted; x += 2)
            painted = XGetPixel (image, x, y) != first;
    XDestroyImage (image);
    return painted;
}

// The program connected to a mixer that streams no meters, its window at its first-run size and
// nothing happening: after a 6 s warm-up (shown, connected, the handshake done), over 20 s, the CPU
// use and how often its threads wake.
void idleWithoutMeters (benchmark::State& state)
{
    for (auto _ : state)
    {
        Program program ({ binaryDir.getChildFile ("bin/miravel-mix-emulated").getFullPathName().toStdString(), "--meters-hz", "0" });
        std::this_thread::sleep_for (std::chrono::seconds (6));
        const auto cpuBefore = program.cpuSeconds();
        const auto wakeUpsBefore = program.wakeUps();
        std::this_thread::sleep_for (std::chrono::seconds (20));
        state.counters["cpu_percent_of_one_core"] = (program.cpuSeconds() - cpuBefore) / 20.0 * 100.0;
        state.counters["wake_ups_per_s"] = (program.wakeUps() - wakeUpsBefore) / 20.0;
    }
}

// From the program's start to the first frame painted into its window.
void startUpToFirstPaintedFrame (benchmark::State& state)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        state.SkipWithError ("no X display");
        return;
    }
    // A window that goes away while it is read gives an X error: it is only not painted yet.
    XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    for (auto _ : state)
    {
        const auto started = std::chrono::steady_clock::now();
        Program program ({ binaryDir.getChildFile ("bin/miravel-mix").getFullPathName().toStdString() });
        Window window = 0;
        while (window == 0 || ! windowPainted (display, window))
        {
            if (std::chrono::steady_clock::now() - started > std::chrono::seconds (20))
            {
                state.SkipWithError ("no painted window");
                XCloseDisplay (display);
                return;
            }
            if (window == 0)
                window = program.shownWindow ("Miravel Mix V1.0.0");
        }
        state.SetIterationTime (std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count());
    }
    XCloseDisplay (display);
}

// The emulated mixer streams meters at 30 Hz with levels that change at every notice, as a real
// signal does; after a 6 s warm-up (shown, connected, the handshake done), over 20 s: the CPU use,
// the frames the program put into its window (each a repaint of the moving bars) and the growth of
// its log, and the program's wake-ups. Shown, and with the window minimised from the start of the
// warm-up.
void metersAt30Hz (benchmark::State& state, bool minimised)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
    {
        state.SkipWithError ("no X display");
        return;
    }
    for (auto _ : state)
    {
        Program program ({ binaryDir.getChildFile ("bin/miravel-mix-emulated").getFullPathName().toStdString(), "--meters-hz", "30" });
        const auto started = std::chrono::steady_clock::now();
        Window window = 0;
        while (window == 0 && std::chrono::steady_clock::now() - started < std::chrono::seconds (5))
            if ((window = program.shownWindow ("Miravel Mix V1.0.0")) == 0)
                std::this_thread::sleep_for (std::chrono::milliseconds (50));
        if (window == 0)
        {
            state.SkipWithError ("no window");
            break;
        }
        if (minimised)
            juce::ChildProcess().start (juce::StringArray { "xdotool", "windowminimize", juce::String (window) });
        std::this_thread::sleep_until (started + std::chrono::seconds (6));
        FrameCounter frames (nullptr, window);
        const auto before = program.cpuSeconds();
        const auto wakeUpsBefore = program.wakeUps();
        const auto logBefore = program.logBytes();
        std::this_thread::sleep_for (std::chrono::seconds (20));
        state.counters["cpu_percent_of_one_core"] = (program.cpuSeconds() - before) / 20.0 * 100.0;
        state.counters["wake_ups_per_s"] = (program.wakeUps() - wakeUpsBefore) / 20.0;
        state.counters["frames_per_s"] = frames.started() ? static_cast<double> (frames.frames()) / 20.0 : -1.0;
        // What the library's log gains (it is flushed every second; it trims itself past its bound).
        state.counters["log_bytes_per_s"] = static_cast<double> (program.logBytes() - logBefore) / 20.0;
    }
    XCloseDisplay (display);
}

void metersAt30HzShown (benchmark::State& state) { metersAt30Hz (state, false); }
void metersAt30HzMinimised (benchmark::State& state) { metersAt30Hz (state, true); }

BENCHMARK (noDeviceScreenPaint)->Unit (benchmark::kMillisecond);
BENCHMARK (consolePaint)->Unit (benchmark::kMillisecond);
BENCHMARK (idleWithoutMeters)->Iterations (1)->Repetitions (3)->ReportAggregatesOnly (true)->Unit (benchmark::kSecond);
BENCHMARK (startUpToFirstPaintedFrame)->UseManualTime()->Iterations (1)->Repetitions (7)->ReportAggregatesOnly (true)->Unit (benchmark::kMillisecond);
BENCHMARK (metersAt30HzShown)->Iterations (1)->Repetitions (3)->ReportAggregatesOnly (true)->Unit (benchmark::kSecond);
BENCHMARK (metersAt30HzMinimised)->Iterations (1)->Repetitions (3)->ReportAggregatesOnly (true)->Unit (benchmark::kSecond);
} // namespace
