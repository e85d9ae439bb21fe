#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace runtime
{
// Thrown when a type-keyed lookup (a controller, a service) asks for a type that was never
// registered: a fault of the caller, who registers before it looks up.
class NotRegistered : public std::logic_error
{
public:
    NotRegistered (const char* what, const std::type_info& type)
        : std::logic_error (std::string (what) + " not registered: " + type.name()) {}
};
} // namespace runtime
