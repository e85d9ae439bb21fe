#pragma once

// Reading files the host names: only regular files, opened without waiting (a FIFO or a device
// node never blocks the caller) and checked on the opened file itself, so the file checked is the
// file read. Any thread; one object on one thread at a time.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace qz
{
class RegularFile
{
public:
    // Nothing when the path is empty, cannot be opened, or names anything but a regular file.
    // With noFollow set, a symbolic link as the last path component is refused as well.
    static std::optional<RegularFile> open (const std::string& utf8Path, bool noFollow = false);

    RegularFile (RegularFile&& other) noexcept;
    RegularFile& operator= (RegularFile&&) = delete;
    ~RegularFile();

    // The size when it was opened.
    std::uint64_t size() const noexcept { return length; }

    // The whole file (a file that shrank meanwhile gives what is there); nothing on a read error.
    std::optional<std::vector<std::uint8_t>> readAll();

    // The file as a stdio stream, which then owns it (close it with fclose); null on failure.
    std::FILE* release();

private:
    RegularFile (int openedFd, std::uint64_t openedLength) noexcept : fd (openedFd), length (openedLength) {}

    int fd = -1;
    std::uint64_t length = 0;
};
} // namespace qz
