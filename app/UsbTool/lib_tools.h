#pragma once

#include <cstdint>
#include <optional>

#include "QZUSBTools.h"

// The eleven exports of the device library that the application uses, bound by name among the
// symbols already present in the process: the program links the library, so nothing is opened
// here and App never links it. Each export is looked up at its first use and kept; a lookup that
// fails is tried again at the next use, and until it succeeds the call does nothing and gives
// the failure result written beside it.
//
// UI thread only (the library's exports run on the calling thread).
class QZLibTools
{
public:
    // Nothing while the process offers no InitUiApiDL; else its result (0, or -1 for an
    // unsupported interface version).
    std::optional<intptr_t> initUiApiDL (void* apiData);
    void registerSendPort (void* device, int64_t port);
    void scanInDevice (const char* nameFilter, QZFoundPortsFn found);
    void scanOutDevice (const char* nameFilter, QZFoundPortsFn found);
    // Null when missing.
    void* connectDevice (int32_t inputIndex, int32_t outputIndex, const char* connectName,
                         void* receiveCallback, void* stateCallback, void* sentCallback);
    // -1 when missing.
    int32_t sendMidiMessage (void* device, int32_t command, const uint8_t* data, int32_t length, int32_t kind);
    // -1 when missing.
    int32_t sendMidiDragMessage (void* device, int32_t command, const uint8_t* data, int32_t length, int32_t kind,
                                 int32_t dragId, int32_t parameterBytes);
    // False when missing.
    bool checkDeviceConnecting (void* device);
    // -1 when missing.
    int32_t deviceStartUpdate (void* device, const char* firmwarePath);
    // Always switches compression off (on = 0). False when missing.
    bool setDeviceCompress (void* device);
    // The export deviceProcessCallback. -1 when missing.
    int32_t setMidiProcess (void* device, void* progressCallback);

private:
    static void* lookUp (const char* name);

    // One export: its name and, once found, its address with the library's C signature.
    template <typename Fn>
    class Export
    {
    public:
        explicit Export (const char* exportName) : name (exportName) {}

        // The export's result, or `failure` while the process does not offer it.
        template <typename Result, typename... Args>
        Result callOr (Result failure, Args... args)
        {
            if (auto* fn = resolve())
                return fn (args...);
            return failure;
        }

        template <typename... Args>
        void call (Args... args)
        {
            if (auto* fn = resolve())
                fn (args...);
        }

    private:
        Fn resolve()
        {
            if (function == nullptr)
                function = reinterpret_cast<Fn> (lookUp (name));
            return function;
        }

        const char* name;
        Fn function = nullptr;
    };

    Export<decltype (&::scanInDevice)> scanInDevicePtr { "scanInDevice" };
    Export<decltype (&::scanOutDevice)> scanOutDevicePtr { "scanOutDevice" };
    Export<decltype (&::connectDevice)> connectDevicePtr { "connectDevice" };
    Export<decltype (&::sendMidiMessage)> sendMidiMessagePtr { "sendMidiMessage" };
    Export<decltype (&::sendMidiDragMessage)> sendMidiDragMessagePtr { "sendMidiDragMessage" };
    Export<decltype (&::checkDeviceConnecting)> checkDeviceConnectingPtr { "checkDeviceConnecting" };
    Export<decltype (&::deviceStartUpdate)> deviceStartUpdatePtr { "deviceStartUpdate" };
    Export<decltype (&::setDeviceCompress)> setDeviceCompressPtr { "setDeviceCompress" };
    Export<decltype (&::deviceProcessCallback)> midiProcessPtr { "deviceProcessCallback" };
    Export<decltype (&::InitUiApiDL)> initUiApiDLPtr { "InitUiApiDL" };
    Export<decltype (&::registerSendPort)> registerSendPortPtr { "registerSendPort" };
};
