#pragma once

#include "qz_native_api.h"

namespace qz
{
// Posts one object list to the host's port. False before a successful InitUiApiDL or when the
// host refuses it. Safe from any thread; the host copies the list.
bool postToHost (int64_t port, QZNativeObject* message);
}
