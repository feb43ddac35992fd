#pragma once

#include <string>
#include <string_view>

// The program's UTF-8 text in Windows-1251, for `fileName`; a character that encoding lacks
// is an error naming the file, never a substitute byte.
std::string ToWindows1251(std::string_view utf8, std::string_view fileName);

// `utf8` with each decimal separator that Windows-1251 lacks written as the nearest one it has:
// the Arabic decimal separator U+066B (Arabic and Persian locales) as ",". The window shows the
// locale's separator; the game log must still be writable in every locale.
std::string WithASeparatorWindows1251Writes(std::string_view utf8);
