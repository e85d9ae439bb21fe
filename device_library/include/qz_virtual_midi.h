/* Virtual MIDI ports: stand-ins for the operating system's MIDI services, so that tests and the
   emulated mixer can play the device on machines without one. Exported beside the C interface. */
#ifndef QZ_VIRTUAL_MIDI_H
#define QZ_VIRTUAL_MIDI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#ifndef QZ_EXPORT
#define QZ_EXPORT __attribute__((visibility("default")))
#endif

typedef void (*QZVirtualReceiveFn)(void* context, const uint8_t* bytes, int32_t length);

/* 1: list and open only virtual ports; 0: the OS's (default). */
QZ_EXPORT void qzvmUseVirtualPorts(int32_t on);

/* Adds one input and one output port, both with display name `name` and identifiers
   "virtual-in-<id>" / "virtual-out-<id>", listed after the ports already there; returns id > 0.
   `fromHost` gets every message the library writes to that output port, in order, on the writing
   thread (with the device's lock held): it may call qzvmSendToHost and nothing else of the library. */
QZ_EXPORT int32_t qzvmAddDevice(const char* name, QZVirtualReceiveFn fromHost, void* context);

/* Both ports disappear (unplug); open ports stop delivering. */
QZ_EXPORT void qzvmRemoveDevice(int32_t id);

/* The device sends one complete sysex message (F0 ... F7) on its input port; delivered in order on
   the virtual input thread; 0, or -1 for an unknown id. */
QZ_EXPORT int32_t qzvmSendToHost(int32_t id, const uint8_t* bytes, int32_t length);

QZ_EXPORT void qzvmSetOpenFailure(int32_t id, int32_t inputFails, int32_t outputFails);

#ifdef __cplusplus
}
#endif

#endif
