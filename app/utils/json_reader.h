#pragma once

#include <juce_core/juce_core.h>

#include <string_view>

// A strict JSON (RFC 8259) reader over UTF-8 text. Unlike juce::JSON it refuses trailing text,
// single-quoted strings, comments, leading zeros and control characters in strings, and it keeps
// the number kinds apart: a literal without fraction or exponent is an integer (int, or int64 when
// it does not fit in 32 bits), every other literal is a double. Objects become DynamicObjects in
// the order of their keys (a repeated key keeps its last value). Pure function; any thread.
namespace json_reader
{
// Parses `text` into `result`. On failure `result` is left void and the Result says where
// ("line:column: message").
juce::Result parse (std::string_view text, juce::var& result);
}
