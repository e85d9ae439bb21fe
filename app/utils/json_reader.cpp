/*
 * Turns JSON text into a juce::var with a strict recursive-descent reader. parse makes a Reader
 * for one text; its document method calls any, which picks a method by the next character, and
 * object and array call any again for their contents. All of them share one position, which each
 * method leaves just behind what it has read. An error throws a Failure from any depth, and parse
 * turns it into a failed Result with line and column.
 */
#include "utils/json_reader.h"

#include <charconv>
#include <limits>
#include <cmath>
#include <string>

namespace json_reader
{
namespace
{
// Limits the recursion, and so the stack that nested input can use. The outermost value has depth
// 0, so a value inside 256 containers is read and one inside 257 is refused.
constexpr int maxDepth = 256;

// Thrown by fail and caught in parse. The message is a bare pointer, so it must outlive the throw,
// as the string literals used here do.
struct Failure
{
    size_t offset;
    const char* message;
};

class Reader
{
public:
    explicit Reader (std::string_view textToRead) : text (textToRead) {}

    // Whitespace may surround the value, but a second value or a stray character after it is an
    // error.
    juce::var document()
    {
        auto value = any (0);
        skipWhitespace();

        if (pos != text.size())
            fail ("unexpected text after the value");

        return value;
    }

    // Finds line and column by walking the text again, so that normal reading need not count them.
    // UTF-8 continuation bytes add no column, so a character of several bytes counts once. For an
    // x at offset 4, after a brace, a newline and two spaces, the result starts with 2:3.
    juce::String describe (const Failure& failure) const
    {
        int line = 1, column = 1;

        for (size_t i = 0; i < failure.offset && i < text.size(); ++i)
        {
            if (text[i] == '\n') { ++line; column = 1; }
            else if ((static_cast<unsigned char> (text[i]) & 0xC0) != 0x80) ++column;
        }

        return juce::String (line) + ":" + juce::String (column) + ": " + failure.message;
    }

private:
    // Reports the current position, so a caller that wants the error at the start of a token must
    // move pos back first.
    [[noreturn]] void fail (const char* message) const { throw Failure { pos, message }; }

    bool atEnd() const { return pos >= text.size(); }
    // The NUL returned at the end matches no character that the grammar accepts, so callers can
    // compare without testing for the end first.
    char peek() const { return atEnd() ? '\0' : text[pos]; }

    void skipWhitespace()
    {
        while (! atEnd() && (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r'))
            ++pos;
    }

    // Checks only the word's own characters; in "nullx" the x is left for the caller, which
    // rejects it.
    void expectWord (std::string_view word)
    {
        if (text.substr (pos, word.size()) != word)
            fail ("invalid literal");

        pos += word.size();
    }

    juce::var any (int depth)
    {
        if (depth > maxDepth)
            fail ("nested too deeply");

        skipWhitespace();

        switch (peek())
        {
            case '{': return object (depth);
            case '[': return array (depth);
            case '"': return juce::var (string());
            case 't': expectWord ("true");  return juce::var (true);
            case 'f': expectWord ("false"); return juce::var (false);
            // A JSON null becomes a void var, the same value that parse leaves after a failure;
            // only the Result tells them apart.
            case 'n': expectWord ("null");  return {};
            default:  break;
        }

        if (peek() == '-' || (peek() >= '0' && peek() <= '9'))
            return number();

        fail (atEnd() ? "unexpected end of text" : "expected a value");
    }

    juce::var object (int depth)
    {
        ++pos; // '{'
        auto* object = new juce::DynamicObject();
        // The var takes a reference to the object at once, so an exception thrown while reading a
        // property releases it. The raw pointer stays valid as long as result lives.
        juce::var result (object);
        skipWhitespace();

        if (peek() == '}')
        {
            ++pos;
            return result;
        }

        for (;;)
        {
            skipWhitespace();

            if (peek() != '"')
                fail ("expected a property name in double quotes");

            const auto keyStart = pos;
            const auto key = string();

            // A juce::Identifier must not be made from an empty string. Moving back to keyStart
            // puts the error at the opening quote.
            if (key.isEmpty())
            {
                pos = keyStart;
                fail ("empty property names are not supported");
            }

            skipWhitespace();

            if (peek() != ':')
                fail ("expected ':'");

            ++pos;
            // A repeated name replaces the earlier value, so the last one wins.
            object->setProperty (juce::Identifier (key), any (depth + 1));
            skipWhitespace();

            // After a comma the loop demands another property name, so a trailing comma before the
            // closing brace is an error.
            if (peek() == ',') { ++pos; continue; }
            if (peek() == '}') { ++pos; return result; }

            fail ("expected ',' or '}'");
        }
    }

    juce::var array (int depth)
    {
        ++pos; // '['
        juce::Array<juce::var> items;
        skipWhitespace();

        if (peek() == ']')
        {
            ++pos;
            return items;
        }

        for (;;)
        {
            items.add (any (depth + 1));
            skipWhitespace();

            if (peek() == ',') { ++pos; continue; }
            if (peek() == ']') { ++pos; return items; }

            fail ("expected ',' or ']'");
        }
    }

    // First checks the JSON grammar while moving pos, then converts the whole span from start. A
    // fraction or an exponent makes the result a double even when its value is whole: 100 gives an
    // int, 1e2 a double.
    juce::var number()
    {
        const auto start = pos;
        bool integral = true;

        if (peek() == '-')
            ++pos;

        // A leading zero stands alone: for 012 the number ends after the 0, and the caller then
        // rejects the 1.
        if (peek() == '0')
            ++pos;
        else if (peek() >= '1' && peek() <= '9')
            skipDigits();
        else
            fail ("invalid number");

        if (peek() == '.')
        {
            integral = false;
            ++pos;
            requireDigits();
        }

        if (peek() == 'e' || peek() == 'E')
        {
            integral = false;
            ++pos;

            if (peek() == '+' || peek() == '-')
                ++pos;

            requireDigits();
        }

        const auto* first = text.data() + start;
        const auto* last = text.data() + pos;

        if (integral)
        {
            juce::int64 value = 0;

            if (std::from_chars (first, last, value).ec == std::errc())
            {
                // The smallest fitting type is used: 5 becomes an int, 3000000000 an int64.
                if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max())
                    return juce::var (static_cast<int> (value));

                return juce::var (value);
            }
            // Too large for 64 bits: read it as a real, as JSON readers commonly do.
        }

        double value = 0.0;
        const auto parsed = std::from_chars (first, last, value);

        // A value such as 1e999 has no finite double; the error is placed at the number's first
        // character.
        if (parsed.ec != std::errc() || ! std::isfinite (value))
        {
            pos = start;
            fail ("number out of range");
        }

        return juce::var (value);
    }

    void skipDigits()
    {
        while (peek() >= '0' && peek() <= '9')
            ++pos;
    }

    void requireDigits()
    {
        if (! (peek() >= '0' && peek() <= '9'))
            fail ("invalid number");

        skipDigits();
    }

    // Expects pos at the opening quote. The content is gathered as UTF-8 bytes and converted once
    // at the closing quote, so escapes and raw characters take the same path.
    juce::String string()
    {
        ++pos; // opening quote
        std::string bytes;

        for (;;)
        {
            if (atEnd())
                fail ("unterminated string");

            const auto c = static_cast<unsigned char> (text[pos]);

            if (c == '"')
            {
                ++pos;
                return juce::String::fromUTF8 (bytes.data(), static_cast<int> (bytes.size()));
            }

            // A raw newline or tab is refused here; inside a string it must be written as an
            // escape.
            if (c < 0x20)
                fail ("control character in string");

            if (c == '\\')
                escape (bytes);
            else if (c < 0x80)
                bytes.push_back (text[pos++]);
            else
                utf8Sequence (bytes);
        }
    }

    void escape (std::string& bytes)
    {
        ++pos; // backslash

        switch (peek())
        {
            case '"':  bytes.push_back ('"');  break;
            case '\\': bytes.push_back ('\\'); break;
            case '/':  bytes.push_back ('/');  break;
            case 'b':  bytes.push_back ('\b'); break;
            case 'f':  bytes.push_back ('\f'); break;
            case 'n':  bytes.push_back ('\n'); break;
            case 'r':  bytes.push_back ('\r'); break;
            case 't':  bytes.push_back ('\t'); break;
            // Returns early because unicodeEscape has already moved past its digits; the
            // one-letter escapes still need the step below the switch.
            case 'u':  unicodeEscape (bytes); return;
            default:   fail ("invalid escape sequence");
        }

        ++pos;
    }

    uint32_t hex4()
    {
        // Tested before the loop, which then indexes the text without checking for the end.
        if (pos + 4 > text.size())
            fail ("invalid unicode escape");

        uint32_t value = 0;

        for (int i = 0; i < 4; ++i)
        {
            const auto digit = juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (text[pos++]));

            if (digit < 0)
                fail ("invalid unicode escape");

            value = (value << 4) | static_cast<uint32_t> (digit);
        }

        return value;
    }

    void unicodeEscape (std::string& bytes)
    {
        ++pos; // 'u'
        auto codePoint = hex4();

        // A low surrogate is valid only as the second half of a pair, which is read further down,
        // so one found first is an error.
        if (codePoint >= 0xDC00 && codePoint <= 0xDFFF)
            fail ("unpaired surrogate in unicode escape");

        if (codePoint >= 0xD800 && codePoint <= 0xDBFF)
        {
            if (text.substr (pos, 2) != "\\u")
                fail ("unpaired surrogate in unicode escape");

            pos += 2;
            const auto low = hex4();

            if (low < 0xDC00 || low > 0xDFFF)
                fail ("unpaired surrogate in unicode escape");

            // Each half carries ten bits above an offset of 0x10000. D83D and DE00 give 0x10000 +
            // 0xF400 + 0x200 = 0x1F600.
            codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
        }

        // A juce::String ends at its first NUL, so an escaped one would cut the text short.
        if (codePoint == 0)
            fail ("NUL characters are not supported");

        appendUtf8 (bytes, codePoint);
    }

    // Splits the code point into six-bit groups behind a lead byte that tells the length: 0xE9
    // becomes C3 A9. It does not check its input; unicodeEscape has ruled out lone surrogates, and
    // a pair cannot exceed 0x10FFFF.
    static void appendUtf8 (std::string& bytes, uint32_t codePoint)
    {
        if (codePoint < 0x80)
        {
            bytes.push_back (static_cast<char> (codePoint));
        }
        else if (codePoint < 0x800)
        {
            bytes.push_back (static_cast<char> (0xC0 | (codePoint >> 6)));
            bytes.push_back (static_cast<char> (0x80 | (codePoint & 0x3F)));
        }
        else if (codePoint < 0x10000)
        {
            bytes.push_back (static_cast<char> (0xE0 | (codePoint >> 12)));
            bytes.push_back (static_cast<char> (0x80 | ((codePoint >> 6) & 0x3F)));
            bytes.push_back (static_cast<char> (0x80 | (codePoint & 0x3F)));
        }
        else
        {
            bytes.push_back (static_cast<char> (0xF0 | (codePoint >> 18)));
            bytes.push_back (static_cast<char> (0x80 | ((codePoint >> 12) & 0x3F)));
            bytes.push_back (static_cast<char> (0x80 | ((codePoint >> 6) & 0x3F)));
            bytes.push_back (static_cast<char> (0x80 | (codePoint & 0x3F)));
        }
    }

    // Copies one well-formed UTF-8 sequence (no overlong forms, no surrogates, at most U+10FFFF).
    void utf8Sequence (std::string& bytes)
    {
        const auto lead = static_cast<unsigned char> (text[pos]);
        int length = 0;
        uint32_t codePoint = 0, minimum = 0;

        // The minimum is the smallest code point that needs this length. C0 AF decodes to 0x2F,
        // below 0x80, and is refused further down as overlong. A continuation byte in the lead
        // position matches no branch.
        if ((lead & 0xE0) == 0xC0)      { length = 2; codePoint = lead & 0x1Fu; minimum = 0x80; }
        else if ((lead & 0xF0) == 0xE0) { length = 3; codePoint = lead & 0x0Fu; minimum = 0x800; }
        else if ((lead & 0xF8) == 0xF0) { length = 4; codePoint = lead & 0x07u; minimum = 0x10000; }
        else fail ("invalid UTF-8");

        if (pos + static_cast<size_t> (length) > text.size())
            fail ("invalid UTF-8");

        for (int i = 1; i < length; ++i)
        {
            const auto next = static_cast<unsigned char> (text[pos + static_cast<size_t> (i)]);

            if ((next & 0xC0) != 0x80)
                fail ("invalid UTF-8");

            codePoint = (codePoint << 6) | (next & 0x3Fu);
        }

        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            fail ("invalid UTF-8");

        // Only here does pos move, so the failures above all point at the lead byte.
        bytes.append (text.substr (pos, static_cast<size_t> (length)));
        pos += static_cast<size_t> (length);
    }

    std::string_view text;
    size_t pos = 0;
};
}

juce::Result parse (std::string_view text, juce::var& result)
{
    // Cleared first, so a failed parse leaves a void var and no value from an earlier call.
    result = juce::var();
    Reader reader (text);

    try
    {
        result = reader.document();
        return juce::Result::ok();
    }
    catch (const Failure& failure)
    {
        return juce::Result::fail (reader.describe (failure));
    }
}
}
