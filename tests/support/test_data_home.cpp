// Every test process keeps its per-user data (the device library's log among them) inside the
// build tree, never in the real home folder. Set before main, so before any first log line.
#include <cstdlib>

namespace
{
const bool dataHomeInBuildTree = ::setenv ("XDG_DATA_HOME", MIRAVEL_BINARY_DIR "/test-data-home", 1) == 0;
}
