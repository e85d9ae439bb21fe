#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// One number of a payload field: an integer or a real.
struct QZNumber
{
    template <std::integral T>
    constexpr QZNumber (T value) : isReal (false), integer (static_cast<int64_t> (value)) {}

    template <std::floating_point T>
    constexpr QZNumber (T value) : isReal (true), real (static_cast<double> (value)) {}

    bool isReal;
    int64_t integer = 0;
    double real = 0.0;

    bool operator== (const QZNumber&) const = default;
};

// The value of a payload field: a number or a list of numbers.
using QZValue = std::variant<QZNumber, std::vector<QZNumber>>;

// The type names of a payload field; the encoder adds no bytes for any other name.
namespace QZFieldType
{
constexpr const char* integer = "int"; // length bytes of an integer
constexpr const char* real = "float";  // a binary32
constexpr const char* charArray = "charArray";
constexpr const char* int8Array = "int8Array";
constexpr const char* int16Array = "int16Array";
constexpr const char* intArray = "intArray";
constexpr const char* floatArray = "floatArray";
} // namespace QZFieldType

// One typed payload field: its size in bytes, its type name (one of QZFieldType) and its value.
struct QZMapDataEle
{
    QZMapDataEle (int fieldLength, std::string typeName, QZValue fieldValue)
        : length (fieldLength), type (std::move (typeName)), value (std::move (fieldValue)) {}

    int length;
    std::string type;
    QZValue value;

    // "length: 4 --- type: int --- value: 1"
    std::string toString() const;
};

// A payload: named fields in insertion order. Only the order reaches the device; the names
// ("value", "module", "location", "data") do not.
class QZPayload
{
public:
    QZPayload() = default;
    QZPayload (std::initializer_list<std::pair<std::string, QZMapDataEle>> fields);

    // Adds a field at the end, or replaces the value of a field of that name in its place.
    void set (const std::string& name, QZMapDataEle field);

    const std::vector<std::pair<std::string, QZMapDataEle>>& fields() const noexcept { return entries; }
    bool empty() const noexcept { return entries.empty(); }

private:
    std::vector<std::pair<std::string, QZMapDataEle>> entries;
};
