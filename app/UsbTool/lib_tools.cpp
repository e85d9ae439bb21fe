/*
 * Passes each call on to the device library through an Export slot, which gets the function's
 * address from lookUp and keeps it. The fallback handed to callOr also sets the wrapper's return
 * type, so each one is spelled with the exact type the caller must receive. The wrappers hold no
 * state besides those cached addresses.
 */
#include "UsbTool/lib_tools.h"

#include <dlfcn.h>

void* QZLibTools::lookUp (const char* name)
{
    // RTLD_DEFAULT searches what the process has already loaded, so an absent library gives null
    // here and nothing gets loaded.
    return dlsym (RTLD_DEFAULT, name);
}

std::optional<intptr_t> QZLibTools::initUiApiDL (void* apiData)
{
    // The empty optional keeps a missing export distinct from a library result of 0.
    return initUiApiDLPtr.callOr (std::optional<intptr_t>(), apiData);
}

void QZLibTools::registerSendPort (void* device, int64_t port)
{
    registerSendPortPtr.call (device, port);
}

void QZLibTools::scanInDevice (const char* nameFilter, QZFoundPortsFn found)
{
    scanInDevicePtr.call (nameFilter, found);
}

void QZLibTools::scanOutDevice (const char* nameFilter, QZFoundPortsFn found)
{
    scanOutDevicePtr.call (nameFilter, found);
}

void* QZLibTools::connectDevice (int32_t inputIndex, int32_t outputIndex, const char* connectName,
                                 void* receiveCallback, void* stateCallback, void* sentCallback)
{
    // A bare nullptr would make callOr return std::nullptr_t, to which the export's pointer cannot
    // convert.
    return connectDevicePtr.callOr (static_cast<void*> (nullptr), inputIndex, outputIndex, connectName,
                                    receiveCallback, stateCallback, sentCallback);
}

int32_t QZLibTools::sendMidiMessage (void* device, int32_t command, const uint8_t* data, int32_t length, int32_t kind)
{
    return sendMidiMessagePtr.callOr (int32_t { -1 }, device, command, data, length, kind);
}

int32_t QZLibTools::sendMidiDragMessage (void* device, int32_t command, const uint8_t* data, int32_t length,
                                         int32_t kind, int32_t dragId, int32_t parameterBytes)
{
    return sendMidiDragMessagePtr.callOr (int32_t { -1 }, device, command, data, length, kind, dragId, parameterBytes);
}

bool QZLibTools::checkDeviceConnecting (void* device)
{
    return checkDeviceConnectingPtr.callOr (false, device);
}

int32_t QZLibTools::deviceStartUpdate (void* device, const char* firmwarePath)
{
    return deviceStartUpdatePtr.callOr (int32_t { -1 }, device, firmwarePath);
}

bool QZLibTools::setDeviceCompress (void* device)
{
    return setDeviceCompressPtr.callOr (false, device, int32_t { 0 });
}

int32_t QZLibTools::setMidiProcess (void* device, void* progressCallback)
{
    return midiProcessPtr.callOr (int32_t { -1 }, device, progressCallback);
}
