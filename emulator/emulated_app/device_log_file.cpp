/*
 * Holds one stdio file open for the object's lifetime; when opening fails the object stays usable
 * and write drops its lines.
 */
#include "device_log_file.h"

#include "deck/DeckRecord.h"

namespace emulated_app
{

DeviceLogFile::DeviceLogFile (const std::string& path, std::chrono::steady_clock::time_point start)
    : startedAt (start), file (std::fopen (path.c_str(), "w"))
{
    if (file == nullptr)
        std::fprintf (stderr, "miravel-mix-emulated: cannot write the device log %s\n", path.c_str());
}

DeviceLogFile::~DeviceLogFile()
{
    if (file != nullptr)
        std::fclose (file);
}

long long DeviceLogFile::now() const
{
    return deck::deviceLogTime (std::chrono::steady_clock::now(), startedAt);
}

void DeviceLogFile::write (const std::string& line)
{
    const std::scoped_lock guard (lock);
    if (file == nullptr)
        return;
    std::fprintf (file, "%s\n", line.c_str());
    // Without the flush a line could sit in the stdio buffer and be lost if the process is killed.
    std::fflush (file);
}
} // namespace emulated_app
