/*
 * Keeps the one service registry, built at the first locator() call, and fills it.
 */
#include "utils/ServiceLocator.h"

#include "utils/EmailService.h"

runtime::ServiceRegistry& locator()
{
    static runtime::ServiceRegistry registry;
    return registry;
}

void ServiceLocator::setupLocator()
{
    locator().registerSingleton (std::make_shared<SendEmailService>());
}
