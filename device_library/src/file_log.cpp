#include "file_log.h"

#include <cstdlib>

namespace qz
{
namespace
{
constexpr const char* welcomeText = "brenvik log";
constexpr juce::int64 trimSizeBytes = 128 * 1024;

// The per-user data folder: $XDG_DATA_HOME when it names an absolute folder, else ~/.local/share.
juce::File userDataFolder()
{
    if (const char* xdg = std::getenv ("XDG_DATA_HOME"); xdg != nullptr && juce::File::isAbsolutePath (xdg))
        return juce::File (juce::String::fromUTF8 (xdg));
    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".local/share");
}
} // namespace

juce::File logFileLocation()
{
   #if JUCE_WINDOWS
    return juce::File ("C://Users//logfile.txt");
   #else
    return userDataFolder().getChildFile ("Miravel Mix").getChildFile ("logfile.txt");
   #endif
}

juce::FileLogger& getLogger()
{
    static juce::FileLogger logger (logFileLocation(), welcomeText, trimSizeBytes);
    return logger;
}

void writeLog (const juce::String& line)
{
    getLogger().logMessage (line);
}
} // namespace qz
