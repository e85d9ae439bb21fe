/*
 * Builds payloads and renders their fields as text. QZPayload searches a vector by name rather
 * than using a map, which preserves the insertion order. For the text, toString passes each number
 * through numberText and puts lists in brackets.
 */
#include "UsbTool/QZMapDataEle.h"

#include <charconv>
#include <cmath>

namespace
{
// Integers as digits; reals in their shortest round-trip form, with ".0" on whole numbers.
std::string numberText (const QZNumber& number)
{
    if (! number.isReal)
        return std::to_string (number.integer);
    if (std::isnan (number.real))
        return "NaN";
    if (std::isinf (number.real))
        return number.real < 0 ? "-Infinity" : "Infinity";

    // The shortest form of a double takes at most 24 characters, so 32 suffice. to_chars writes no
    // terminator; result.ptr marks the end.
    char buffer[32];
    const auto result = std::to_chars (buffer, buffer + sizeof (buffer), number.real);
    std::string text (buffer, result.ptr);
    // Turns "2" into "2.0" but leaves "0.5" and "1e+05" alone.
    if (text.find_first_of (".en") == std::string::npos)
        text += ".0";
    return text;
}
} // namespace

std::string QZMapDataEle::toString() const
{
    std::string text;
    if (const auto* number = std::get_if<QZNumber> (&value))
    {
        text = numberText (*number);
    }
    else
    {
        text = "[";
        // Before the first element text is just "[", of size 1, so separators start with the
        // second.
        for (const auto& element : std::get<std::vector<QZNumber>> (value))
            text += (text.size() > 1 ? ", " : "") + numberText (element);
        text += "]";
    }
    return "length: " + std::to_string (length) + " --- type: " + type + " --- value: " + text;
}

QZPayload::QZPayload (std::initializer_list<std::pair<std::string, QZMapDataEle>> fields)
{
    // Going through set means a repeated name keeps its first place and takes the last value.
    for (const auto& [name, field] : fields)
        set (name, field);
}

void QZPayload::set (const std::string& name, QZMapDataEle field)
{
    for (auto& entry : entries)
    {
        if (entry.first == name)
        {
            entry.second = std::move (field);
            return;
        }
    }
    entries.emplace_back (name, std::move (field));
}
