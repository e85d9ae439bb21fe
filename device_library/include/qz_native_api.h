/* The native-port interface that the UI runtime hands to the device library.
   The library keeps the post function and reports to the host only through it. */
#ifndef QZ_NATIVE_API_H
#define QZ_NATIVE_API_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define QZ_NATIVE_API_MAJOR 2

typedef enum { QZNativeInt32 = 0, QZNativeInt64 = 1, QZNativeArray = 2 } QZNativeType;

typedef struct QZNativeObject {
    QZNativeType type;
    union {
        int32_t as_int32;
        int64_t as_int64;
        struct { int64_t length; struct QZNativeObject** values; } as_array;
    } value;
} QZNativeObject;

typedef bool (*QZNativePostFn)(int64_t port, QZNativeObject* message); /* copies; any thread; never blocks */

typedef struct QZNativeApi { int32_t major; int32_t minor; QZNativePostFn post; } QZNativeApi;

#ifdef __cplusplus
}
#endif

#endif
