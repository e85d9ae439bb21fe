/*
 * Judges a file by its name, then its content.
 */
#include "pages/connect/firmware_file_check.h"

#include "UsbTool/QZDevice.h"

FirmwareFileCheck checkFirmwareFile (const juce::File& file)
{
    const auto name = file.getFileName();
    const auto dot = name.lastIndexOfChar ('.');
    // "a.bin.txt" fails here, as does a name without a dot.
    if (dot < 0 || name.substring (dot + 1) != "bin")
        return FirmwareFileCheck::wrongExtension;
    return QZDevice::isDeviceFirmware (file) ? FirmwareFileCheck::accepted : FirmwareFileCheck::notFirmware;
}
