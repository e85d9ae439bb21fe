#pragma once

#include "main/root_view.h"

namespace app
{
// The entry point of the UI library. The host runs it once, on the message thread, after it has
// registered its plug-ins; it builds the application into `root` and returns.
void main (RootView& root);
} // namespace app
