/*
 * Parses strictly: a leading plus is skipped by hand, std::from_chars reads the rest, and anything
 * left unread is an error.
 */
#include "integer_text.h"

#include <charconv>
#include <string>

std::int32_t ToInteger(const QString& text) {
    const std::string utf8 = text.toStdString();
    const char* begin = utf8.data();
    const char* end = begin + utf8.size();
    // from_chars takes a minus sign but not a plus.
    if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
    std::int32_t value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // "12a" yields 12 but stops at the a; 2147483648 sets the range error.
    if (error != std::errc() || stop != end || begin == end) {
        throw TConversionError("'" + utf8 + "' is not a valid integer value");
    }
    return value;
}
