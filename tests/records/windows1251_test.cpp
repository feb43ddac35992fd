#include "windows1251.h"

#include <gtest/gtest.h>

#include <string>

#include "file_test.h"

namespace {

// Windows-1251's bytes as Windows itself writes them, for every sort of character the encoder
// meets: ASCII, Russian, the letters of the other Cyrillic alphabets and the signs of the upper
// half; and whatever it cannot write, refused whole, never as a substitute byte.
TEST(Windows1251, EncodesAsWindowsDoes) {
    struct TCase {
        const char* utf8;
        std::string bytes;  // empty: refused
    };
    const TCase cases[] = {
        {"K=1  Z=11\r", "K=1  Z=11\r"},
        {"АБВ абв Яя", "\xC0\xC1\xC2 \xE0\xE1\xE2 \xDF\xFF"},
        {"Ёё Ђђ Ѓѓ Її Ґґ Ўў", "\xA8\xB8 \x80\x90 \x81\x83 \xAF\xBF \xA5\xB4 \xA1\xA2"},
        {"€ № «» — … ™ \xC2\xA0", "\x88 \xB9 \xAB\xBB \x97 \x85 \x99 \xA0"},
        {"\xC2\x98", ""},          // U+0098: the one byte with no character
        {"ä", ""},                 // Latin, not in this encoding
        {"\xD9\xAB", ""},          // the Arabic decimal separator
        {"\xF0\x9F\x98\x80", ""},  // beyond the Basic Multilingual Plane
        {"\xD0", ""},              // cut short
        {"\x80", ""},              // a continuation byte alone
        {"\xC0\x80", ""},          // an overlong NUL
        {"\xED\xA0\x80", ""},      // a surrogate
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.utf8);
        const std::string message =
            MessageOf([&] { EXPECT_EQ(ToWindows1251(c.utf8, "Kvadrel.txt"), c.bytes); });
        EXPECT_EQ(message, c.bytes.empty()
                               ? "A text has characters that Windows-1251 cannot write: "
                                 "\"Kvadrel.txt\""
                               : "");
    }
}

}  // namespace
