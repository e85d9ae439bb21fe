#pragma once

// From a boot description file to the packs of a boot transfer: the description is read, and each
// data file it names is read whole and cut into blocks. Data files are regular files inside the
// description's folder; a name that leads out of it (through "..", or a link pointing elsewhere)
// counts as a file that cannot be opened. Any thread; reads files, so never on the UI thread.

#include <cstdint>
#include <deque>
#include <string>
#include <variant>

#include "QZBootPack.h"

namespace qz::boot
{
// Why a start is refused; the values are the start results the host gets.
enum class StartError : std::int32_t
{
    dataFileUnreadable = -1,     // missing, not a regular file, outside the folder, unreadable, too large
    descriptionUnreadable = -2,
    wrongFileCount = -3,         // FirmwareNum is 0 or less, or differs from the number of Patch values
    firmwareUpdateRunning = -4
};

// The path of the data file that a Patch value names: the description's folder (up to, not
// including, the last separator of its absolute path) followed directly by the value.
std::string dataFilePath (const std::string& absoluteDescriptionPath, const std::string& patch);

// The packs in file order (empty data files make none). With `firmwareUpdateRunning` set, the
// first pack built refuses the start.
std::variant<std::deque<QZBootPack>, StartError> loadBootPacks (const std::string& utf8DescriptionPath,
                                                                bool firmwareUpdateRunning);
} // namespace qz::boot
