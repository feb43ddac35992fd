#pragma once

#include <QString>
#include <cstdint>
#include <stdexcept>

// Text that is not a whole number.
class TConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole number a text writes in decimal, with an optional sign; anything else, or a number
// beyond 32 bits, throws TConversionError: "'abc' is not a valid integer value".
std::int32_t ToInteger(const QString& text);
