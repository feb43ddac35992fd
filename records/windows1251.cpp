#include "windows1251.h"

#include "file_error.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <QString>
#include <QStringEncoder>
#endif

namespace {

constexpr std::string_view kCannotWrite = "A text has characters that Windows-1251 cannot write";

}  // namespace

#ifdef _WIN32

// Windows has the encoding itself (Qt for Windows has no ICU, so no Windows-1251 either).
std::string ToWindows1251(std::string_view utf8, std::string_view fileName) {
    if (utf8.empty()) return {};
    const int utf8Size = static_cast<int>(utf8.size());
    const int wideSize =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), utf8Size, nullptr, 0);
    if (wideSize == 0) throw TFileError(fileName, kCannotWrite);
    std::wstring wide(static_cast<std::size_t>(wideSize), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), utf8Size, wide.data(),
                        wideSize);
    // No best fit: a character Windows-1251 lacks is an error, never a look-alike.
    BOOL substituted = FALSE;
    const int size = WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize, nullptr,
                                         0, nullptr, &substituted);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(1251, WC_NO_BEST_FIT_CHARS, wide.data(), wideSize, bytes.data(), size,
                        nullptr, &substituted);
    if (size == 0 || substituted) throw TFileError(fileName, kCannotWrite);
    return bytes;
}

#else

std::string ToWindows1251(std::string_view utf8, std::string_view fileName) {
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
    if (!encoder.isValid()) {
        throw TFileError(fileName, "The Windows-1251 encoding is not available");
    }
    const QByteArray bytes =
        encoder.encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    if (encoder.hasError()) throw TFileError(fileName, kCannotWrite);
    return bytes.toStdString();
}

#endif

std::string WithASeparatorWindows1251Writes(std::string_view utf8) {
    constexpr std::string_view kArabicDecimalSeparator = "\xD9\xAB";  // U+066B
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        if (utf8.substr(at).starts_with(kArabicDecimalSeparator)) {
            text += ',';
            at += kArabicDecimalSeparator.size();
        } else {
            text += utf8[at++];
        }
    }
    return text;
}
