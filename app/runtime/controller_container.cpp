/*
 * Creates the application's container at the first call of instance() and closes registered
 * controllers in reverse order.
 */
#include "runtime/controller_container.h"

#include <juce_events/juce_events.h>

namespace runtime
{
namespace
{
struct ApplicationContainer;
ApplicationContainer* applicationContainer = nullptr;

struct ApplicationContainer : juce::DeletedAtShutdown
{
    ~ApplicationContainer() override { applicationContainer = nullptr; }
    ControllerContainer container;
};
} // namespace

ControllerContainer& ControllerContainer::instance()
{
    if (applicationContainer == nullptr)
        applicationContainer = new ApplicationContainer();
    return applicationContainer->container;
}

void ControllerContainer::closeAll()
{
    while (! entries.empty())
    {
        // Taken off the list before close() runs, so an onClose sees the container without its own
        // controller but still finds the earlier ones.
        auto entry = std::move (entries.back());
        entries.pop_back();
        entry->close();
    }
}
} // namespace runtime
