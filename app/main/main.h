#pragma once

#include "main/root_view.h"

namespace app
{
// The entry point of the UI library. The host runs it once, on the message thread, after it has
// registered its plug-ins: it prepares the window and the preferences, picks the interface
// language, registers the services and builds the application into `root`; the window shows
// once the window manager reports it ready.
void main (RootView& root);
} // namespace app
