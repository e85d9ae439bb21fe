#pragma once

namespace qz
{
// Makes sure the framework's message manager exists; the thread that first creates it becomes
// the library's message thread, on which the device timers run.
void ensureMessageThread();

// Dispatches at most one pending message of the message thread's system queue, without waiting,
// for hosts whose thread runs no loop of its own. Does nothing when no message manager exists,
// when called off the message thread, or when called again from inside a message it dispatches.
void dispatchOnePendingMessage();
} // namespace qz
