#pragma once

#include "EventBus/events.h"
#include "runtime/observable.h"

// The connection state that chooses the connect screen's screen; any change is heard by its
// listeners. A controller of the state container, registered by the connect screen. Message
// thread only.
class ConnectionStatusController
{
public:
    runtime::Observable<ConnectionStatus> status { ConnectionStatus::notConnected };
};
