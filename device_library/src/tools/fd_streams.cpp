/*
 * Adapts POSIX descriptors to JUCE's stream interface. Each stream keeps its own position and
 * passes it to pread or pwrite, so the descriptor's shared file offset is neither used nor moved.
 * Both transfer loops resume after partial transfers and interrupted calls.
 */
#include "tools/fd_streams.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace qz::tools
{
FdInputStream::FdInputStream (int fileDescriptor) : fd (fileDescriptor)
{
    struct stat info {};
    // If fstat fails, length stays 0 and the stream counts as exhausted from the start.
    if (::fstat (fd, &info) == 0)
        length = info.st_size;
}

FdInputStream::~FdInputStream()
{
    ::close (fd);
}

int FdInputStream::read (void* destBuffer, int maxBytesToRead)
{
    auto* dest = static_cast<char*> (destBuffer);
    int total = 0;
    while (total < maxBytesToRead)
    {
        const auto got = ::pread (fd, dest + total, static_cast<size_t> (maxBytesToRead - total), position);
        if (got < 0 && errno == EINTR)
            continue;
        // An error ends the loop just as end of file does, so the caller sees a short count.
        if (got <= 0)
            break;
        total += static_cast<int> (got);
        position += got;
    }
    return total;
}

bool FdInputStream::setPosition (juce::int64 newPosition)
{
    // Clamped, not refused: with a length of 1000, seeking to 1200 lands on 1000.
    position = juce::jlimit<juce::int64> (0, length, newPosition);
    return true;
}

FdOutputStream::FdOutputStream (int fileDescriptor, bool& failed) : fd (fileDescriptor), hasFailed (failed) {}

bool FdOutputStream::setPosition (juce::int64 newPosition)
{
    if (newPosition < 0)
    {
        hasFailed = true;
        return false;
    }
    position = newPosition;
    return true;
}

bool FdOutputStream::write (const void* data, size_t numBytes)
{
    const auto* source = static_cast<const char*> (data);
    size_t done = 0;
    while (done < numBytes)
    {
        const auto put = ::pwrite (fd, source + done, numBytes - done, position);
        if (put < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, since retrying without progress could loop forever.
        if (put <= 0)
        {
            hasFailed = true;
            return false;
        }
        done += static_cast<size_t> (put);
        position += put;
    }
    return true;
}
} // namespace qz::tools
