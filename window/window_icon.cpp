#include "window_icon.h"

#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <algorithm>

namespace {

constexpr int kColours = 16;

// The `count` colours that most pixels of `image` have, the fully transparent one first.
QList<QRgb> MostUsedColours(const QImage& image, int count) {
    QHash<QRgb, int> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) == 255) ++pixels[pixel];
        }
    }
    QList<QRgb> colours = pixels.keys();
    std::sort(colours.begin(), colours.end(), [&](QRgb a, QRgb b) {
        return pixels[a] != pixels[b] ? pixels[a] > pixels[b] : a < b;
    });
    colours.resize(std::min<qsizetype>(colours.size(), count - 1));
    colours.prepend(qRgba(0, 0, 0, 0));
    return colours;
}

// The drawing, read as the PNG it is: left to guess the format, Qt would first load every
// image-format plugin installed (GIF, JPEG, ...) to ask each: some 2 ms of a 30 ms start.
QImage ReadDrawing() {
    QImageReader reader(":/window_icon.png", "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace

QIcon WindowIcon() {
    const QImage drawn = ReadDrawing().convertToFormat(QImage::Format_ARGB32);
    // Each pixel takes the nearest of those colours, with no dithering to blur the coin's lines.
    const QImage icon =
        drawn.convertToFormat(QImage::Format_Indexed8, MostUsedColours(drawn, kColours),
                              Qt::ThresholdDither | Qt::ThresholdAlphaDither | Qt::AvoidDither);
    return QIcon(QPixmap::fromImage(icon));
}
