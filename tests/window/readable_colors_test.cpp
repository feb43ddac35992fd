// The colours that keep the prompt, the total and the markers readable in every palette.
#include "readable_colors.h"

#include <gtest/gtest.h>

namespace {

TEST(ReadableColors, ContrastRatiosAsTheGuidelinesCountThem) {
    struct TCase {
        QColor one;
        QColor other;
        double ratio;
    };
    const TCase cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x42, 0x42, 0x45), QColor(0x42, 0x42, 0x45), 1.0},
        {Qt::red, Qt::white, 4.0},
        {Qt::black, QColor(0x42, 0x42, 0x45), 2.10},
        {Qt::red, QColor(0x42, 0x42, 0x45), 2.50},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.one.name().toStdString() + " on " + c.other.name().toStdString());
        EXPECT_NEAR(ContrastRatio(c.one, c.other), c.ratio, 0.01);
    }
}

// On the game's own light window: black and the game's red, as it has always looked. On dark
// and high-contrast ones: colours that read. A focus frame stands out in every one.
TEST(ReadableColors, ThePromptAndTheTotalInEveryPalette) {
    struct TCase {
        const char* name;
        QColor window;
        QColor text;
        QColor highlight;
    };
    const QColor fusionBlue(0x30, 0x8C, 0xC6);
    const TCase cases[] = {
        {"the game's light grey", QColor(0xEF, 0xEF, 0xEF), Qt::black, fusionBlue},
        {"white", Qt::white, Qt::black, QColor(0x99, 0xC9, 0xEF)},
        {"a dark theme", QColor(0x42, 0x42, 0x45), QColor(0xEE, 0xEE, 0xEE), fusionBlue},
        {"high contrast", Qt::black, Qt::white, Qt::cyan},
        {"high contrast, yellow", Qt::black, Qt::yellow, Qt::darkBlue},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        QPalette palette;
        palette.setColor(QPalette::Window, c.window);
        palette.setColor(QPalette::WindowText, c.text);
        palette.setColor(QPalette::Highlight, c.highlight);
        const QColor prompt = PromptColor(palette);
        const QColor total = TotalColor(palette);
        if (!IsDark(c.window)) {
            EXPECT_EQ(prompt, QColor(Qt::black));
            EXPECT_EQ(total, QColor(Qt::red));
        }
        EXPECT_GE(ContrastRatio(prompt, c.window), 4.5);
        EXPECT_GE(ContrastRatio(total, c.window), 3.0);
        EXPECT_GT(total.red(), 2 * total.green()) << "the total stays red";
        EXPECT_GE(ContrastRatio(FocusColor(palette), c.window), 3.0) << "the focus frame";
    }
}

}  // namespace
