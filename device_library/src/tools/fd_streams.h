#pragma once

#include <juce_core/juce_core.h>

namespace qz::tools
{
// JUCE streams over an open POSIX file descriptor. They let the audio tools read and write exactly
// the file they checked or created, never a path looked up again. Used on one thread at a time.

// Owns the descriptor and closes it.
class FdInputStream final : public juce::InputStream
{
public:
    explicit FdInputStream (int fd);
    ~FdInputStream() override;

    juce::int64 getTotalLength() override { return length; }
    bool isExhausted() override { return position >= length; }
    int read (void* destBuffer, int maxBytesToRead) override;
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64 newPosition) override;

private:
    int fd;
    juce::int64 length = 0, position = 0;
};

// Writes straight to a descriptor it does not own. Any write or seek that does not succeed sets
// `failed`, which outlives the stream, so a caller can tell an incomplete file even after a writer
// that deletes its stream and reports no error.
class FdOutputStream final : public juce::OutputStream
{
public:
    FdOutputStream (int fd, bool& failed);

    void flush() override {}
    bool setPosition (juce::int64 newPosition) override;
    juce::int64 getPosition() override { return position; }
    bool write (const void* data, size_t numBytes) override;

private:
    int fd;
    bool& hasFailed;
    juce::int64 position = 0;
};
} // namespace qz::tools
