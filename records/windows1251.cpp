#include "windows1251.h"

#include <QString>
#include <QStringEncoder>

#include "file_error.h"

std::string ToWindows1251(std::string_view utf8, std::string_view fileName) {
    QStringEncoder encoder("windows-1251", QStringConverter::Flag::Stateless);
    if (!encoder.isValid()) {
        throw TFileError(fileName, "The Windows-1251 encoding is not available");
    }
    const QByteArray bytes =
        encoder.encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    if (encoder.hasError()) {
        throw TFileError(fileName, "A text has characters that Windows-1251 cannot write");
    }
    return bytes.toStdString();
}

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
