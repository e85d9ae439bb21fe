#pragma once

#include <juce_core/juce_core.h>

// Why a file chosen for a firmware update is refused, or accepted.
enum class FirmwareFileCheck
{
    accepted,
    wrongExtension, // its name's part after the last "." is not exactly "bin"
    notFirmware     // not a regular file holding this mixer's firmware marker
};

// The checks of a chosen firmware file: the extension first (exact, so "BIN" is refused), then
// the marker, reading at most its first 18 bytes. Message thread.
FirmwareFileCheck checkFirmwareFile (const juce::File& file);
