#pragma once

#include <string>
#include <string_view>

// The program's UTF-8 text in Windows-1251, for `fileName`; a character that encoding lacks
// is an error naming the file, never a substitute byte.
std::string ToWindows1251(std::string_view utf8, std::string_view fileName);
