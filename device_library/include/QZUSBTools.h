/* QZUSBTools: the device library's C interface. Every export runs on the calling thread; the
   application calls them on its UI thread. Failures are result values; nothing is raised. */
#ifndef QZUSBTOOLS_H
#define QZUSBTOOLS_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifndef QZ_EXPORT
#define QZ_EXPORT __attribute__((visibility("default")))
#endif

typedef void (*QZFoundPortsFn)(const int32_t* indexes, int32_t count);
typedef void (*QZReceiveFn)(void* device, uint32_t command, const uint8_t* data, uint32_t length, int32_t tag);
typedef void (*QZStateFn)(void* device, int32_t state);
typedef void (*QZProgressFn)(void* device, int32_t a, int32_t b, int32_t c, int32_t d);
typedef int64_t (*QZExecuteFn)(int32_t, int32_t, int32_t, int32_t, int32_t);

QZ_EXPORT intptr_t InitUiApiDL(void* apiData);
QZ_EXPORT void registerSendPort(void* device, int64_t port);
QZ_EXPORT void scanInDevice(const char* nameFilter, QZFoundPortsFn found);
QZ_EXPORT void scanOutDevice(const char* nameFilter, QZFoundPortsFn found);
QZ_EXPORT void* connectDevice(int32_t inputIndex, int32_t outputIndex, const char* connectName,
                              void* receiveCallback, void* stateCallback, void* sentCallback);
QZ_EXPORT bool checkDeviceConnecting(void* device);
QZ_EXPORT void disConnectDevice(void* device);
QZ_EXPORT int32_t sendMidiMessage(void* device, int32_t command, const uint8_t* data, int32_t length, int32_t kind);
/* As sendMidiMessage, for the writes of one drag of a control (dragId > 0, the same for every write
   of that drag): while a write of the same drag to the same parameter still waits in the device's
   send queue, not yet started, the new write takes its place: the waiting one is removed and the
   new one queued at the end. A parameter is the command (its element included) and kind with the
   first parameterBytes data bytes (8 for an effect parameter's module and location, 0 when the
   command alone names it). The result is the new message's identifier; -1 (nothing queued or
   removed) for a null device, a dragId of 0 or below, or parameterBytes outside 0..length. */
QZ_EXPORT int32_t sendMidiDragMessage(void* device, int32_t command, const uint8_t* data, int32_t length,
                                      int32_t kind, int32_t dragId, int32_t parameterBytes);
QZ_EXPORT int32_t deviceProcessCallback(void* device, void* progressCallback);
QZ_EXPORT bool setDeviceCompress(void* device, int32_t on);
QZ_EXPORT int32_t deviceStartUpdate(void* device, const char* firmwarePath);
QZ_EXPORT void timerCallback(void* device, int32_t timerId);
QZ_EXPORT int32_t deviceStartBoot(void* device, const char* descriptionPath);
QZ_EXPORT int64_t executeCallback(QZExecuteFn fn);
QZ_EXPORT int32_t toolStartCompress(const char* source, int32_t length, char* output);
QZ_EXPORT int32_t toolStartDecompress(const char* source, int32_t length, char* output);
QZ_EXPORT const char* getNormalWav(const char* wavPath);
QZ_EXPORT int32_t getSampleRatesCount(void);
QZ_EXPORT int32_t getSampleRateWithIndex(int32_t index);
QZ_EXPORT int32_t setSampleRateWithIndex(int32_t index);

#ifdef __cplusplus
}
#endif

#endif
