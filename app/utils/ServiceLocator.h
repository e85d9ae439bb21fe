#pragma once

#include "runtime/service_registry.h"

// The application's service locator.
runtime::ServiceRegistry& locator();

struct ServiceLocator
{
    // Registers the application's services (the e-mail service, SendEmailService); the entry
    // point calls it once at start-up.
    static void setupLocator();
};
