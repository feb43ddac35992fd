#include "course_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <vector>

#include "bad_course_files.h"
#include "course_view.h"
#include "file_test.h"
#include "game_log.h"
#include "move_log_as_it_is.h"

namespace fs = std::filesystem;

namespace {

// The course window on the test's folder, shown at a size of the test's choosing.
class TCourseWindowTest : public TFileTest {
protected:
    TCourseWindow& Window() {
        if (!window_) {
            window_.emplace(TCourseSource::Folder(fs::current_path()));
            window_->resize(900, 560);
            window_->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&*window_));
        }
        return *window_;
    }
    TCourseView& View() { return *Window().View(); }
    void TearDown() override {
        window_.reset();
        TFileTest::TearDown();
    }

private:
    std::optional<TCourseWindow> window_;
};

// From the stake of 10, one coin up and down again until move 288, then up to the peak of 38 on
// move 316, never reached again, then down to the ruin on move 100,000: many moves a column.
std::vector<std::int32_t> PeakOf38OnMove316() {
    std::vector<std::int32_t> counts;
    std::int32_t coins = 10;
    const auto to = [&](std::int32_t target, std::size_t move) {
        while (counts.size() < move) {
            const std::size_t left = move - counts.size();
            const auto away = static_cast<std::size_t>(std::abs(target - coins));
            // Straight there when it is time; until then a coin up and down, above the ruin.
            const bool down = away >= left ? target < coins : coins > std::max(target, 1);
            coins += down ? -1 : 1;
            counts.push_back(coins);
        }
    };
    to(10, 288);
    to(38, 316);
    to(36, 50'000);
    to(0, 100'000);
    return counts;
}

// The highest row of the picture in the colour the moves are drawn in, and the leftmost column
// at that row.
QPoint HighestPointDrawn(const QImage& image, const QColor& colour, const QRect& plot) {
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        for (int x = plot.left(); x <= plot.right(); ++x) {
            if (image.pixelColor(x, y) == colour) return {x, y};
        }
    }
    return {-1, -1};
}

// The middle of the pixels of `colour`, across.
double MiddleOf(const QImage& image, const QColor& colour) {
    double sum = 0;
    int pixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == colour) sum += x, ++pixels;
        }
    }
    return pixels > 0 ? sum / pixels : -1;
}

// The column a move belongs to, as the view's width parts the moves: column c takes the moves
// whose index i has floor(c * n / w) <= i < floor((c + 1) * n / w).
int ColumnOfMove(std::size_t index, std::size_t moves, const QRect& plot) {
    const auto width = static_cast<std::size_t>(plot.width());
    std::size_t column = 0;
    while ((column + 1) * moves / width <= index) ++column;
    return plot.left() + static_cast<int>(column);
}

// How many pixels of `colour` the picture has at `x`, from row `top` to row `bottom`.
int PixelsInColumn(const QImage& image, const QColor& colour, int x, int top, int bottom) {
    int pixels = 0;
    for (int y = top; y <= bottom; ++y) pixels += image.pixelColor(x, y) == colour ? 1 : 0;
    return pixels;
}

TEST_F(TCourseWindowTest, TheTitleIsTheGames) {
    EXPECT_EQ(Window().windowTitle(), "Ход игры — Бросвель");
}

TEST_F(TCourseWindowTest, ThePeakIsMarkedInItsColumnAndReadOut) {
    const std::vector<std::int32_t> counts = PeakOf38OnMove316();
    WriteBytes("Success", RecordBytes(counts));
    // The moves in a colour that nothing else in the picture has: the platform's link colour may
    // be the text's, or none at all.
    const QColor moves(0x20, 0x60, 0xc0);
    QPalette palette = View().palette();
    palette.setColor(QPalette::Link, moves);
    View().setPalette(palette);
    const QRect plot = View().PlotArea();
    const int peak = ColumnOfMove(315, counts.size(), plot);

    const QImage picture = View().grab().toImage();

    EXPECT_EQ(HighestPointDrawn(picture, moves, plot).x(), peak);
    // The mark, a ring, is drawn about the peak.
    EXPECT_NEAR(MiddleOf(picture, QColor(0xd0, 0x20, 0x20)), peak, 0.5);
    EXPECT_EQ(View().Readout(), "ход 316: 38 монет");
    QTest::mouseMove(&View(), QPoint(peak, plot.center().y()));
    EXPECT_EQ(View().Readout(), "ход 316: 38 монет");
}

// A palette without link and highlight colours (Qt for Windows where the system has no accent
// colour, as under wine), on a dark background: the moves and the cursor are drawn in the
// text's colour, which reads there, not in the black that a pen makes of no colour.
TEST_F(TCourseWindowTest, WithoutLinkAndHighlightColoursTheTextsIsTaken) {
    const std::vector<std::int32_t> counts = PeakOf38OnMove316();
    WriteBytes("Success", RecordBytes(counts));
    QPalette dark = View().palette();
    dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Link, QColor());
    dark.setColor(QPalette::Highlight, QColor());
    View().setPalette(dark);
    const QRect plot = View().PlotArea();

    const QImage picture = View().grab().toImage();

    // The fall from 36 coins to 1 after move 50,000 takes most of the plot's height in its
    // column.
    const int fall = ColumnOfMove(50'000, counts.size(), plot);
    EXPECT_GT(PixelsInColumn(picture, Qt::white, fall, plot.top(), plot.bottom()),
              plot.height() / 2);
    // The cursor, at the peak, shows alone in its column's lowest fifth, under the stake's
    // 10 coins, solid or dotted.
    const int cursor = ColumnOfMove(View().Cursor(), counts.size(), plot);
    const int fifth = plot.height() / 5;
    EXPECT_GT(PixelsInColumn(picture, Qt::white, cursor, plot.bottom() - fifth, plot.bottom()),
              fifth / 4);
}

// Each key moves the stretch shown as it says, from the whole game with the cursor at the peak.
TEST_F(TCourseWindowTest, TheKeysZoomAndPan) {
    WriteBytes("Success", RecordBytes(PeakOf38OnMove316()));
    struct TKeys {
        const char* what;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
        std::size_t first;
        std::size_t end;
    };
    // The cursor's move (index 315) keeps its place across the view as it zooms: 315 of 100,000
    // there, so that twice as close the stretch begins at 315 - 315 / 2.
    const std::vector<TKeys> rows = {
        {"+", {{Qt::Key_Plus, {}}}, 158, 50'158},
        {"+ twice", {{Qt::Key_Plus, {}}, {Qt::Key_Plus, {}}}, 237, 25'237},
        {"+ then -", {{Qt::Key_Plus, {}}, {Qt::Key_Minus, {}}}, 0, 100'000},
        {"- at the whole game", {{Qt::Key_Minus, {}}}, 0, 100'000},
        {"+, then Shift+Right",
         {{Qt::Key_Plus, {}}, {Qt::Key_Right, Qt::ShiftModifier}},
         5'158,
         55'158},
        {"+, then PageDown twice",
         {{Qt::Key_Plus, {}}, {Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}},
         50'000,
         100'000},
        {"+, then Shift+Left past the start",
         {{Qt::Key_Plus, {}}, {Qt::Key_Left, Qt::ShiftModifier}},
         0,
         50'000},
        {"+, +, then Home",
         {{Qt::Key_Plus, {}}, {Qt::Key_Plus, {}}, {Qt::Key_Home, {}}},
         0,
         100'000},
    };
    for (const TKeys& row : rows) {
        SCOPED_TRACE(row.what);
        Window().ShowFile("Success");
        for (const auto& [key, modifiers] : row.keys) QTest::keyClick(&View(), key, modifiers);
        EXPECT_EQ(View().First(), row.first);
        EXPECT_EQ(View().End(), row.end);
    }
}

// Space marks where a stretch begins, the cursor goes on to its end, and Enter shows it.
TEST_F(TCourseWindowTest, TheKeysChooseAStretch) {
    WriteBytes("Success", RecordBytes(PeakOf38OnMove316()));
    QTest::keyClick(&View(), Qt::Key_Space);
    for (int i = 0; i < 100; ++i) QTest::keyClick(&View(), Qt::Key_Right);
    QTest::keyClick(&View(), Qt::Key_Return);
    EXPECT_LE(View().First(), 315u);
    EXPECT_GE(View().End(), View().Cursor());
    // A hundred columns' moves, give or take a column's at each end.
    const double column = 100'000.0 / View().PlotArea().width();
    EXPECT_NEAR(static_cast<double>(View().End() - View().First()), 100 * column, 2 * column);
}

TEST_F(TCourseWindowTest, AScreenReaderIsToldTheGame) {
    WriteBytes("Success", RecordBytes(PeakOf38OnMove316()));
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&View());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(
        view->text(QAccessible::Description),
        "Ход игры: 100\u00a0000 ходов записано, ставка 10 монет. Больше всего монет, 38 монет, "
        "было на ходу 316. Монеты кончились на ходу 100\u00a0000.");
    EXPECT_EQ(view->text(QAccessible::Name), "Ход игры, ход 316: 38 монет");
    QTest::keyClick(&View(), Qt::Key_Right);
    EXPECT_TRUE(view->text(QAccessible::Name).startsWith("Ход игры, ход "))
        << view->text(QAccessible::Name).toStdString();
    EXPECT_NE(view->text(QAccessible::Name), "Ход игры, ход 316: 38 монет");
}

// In the window, each bad file's words, as the reader gives them.
TEST_F(TCourseWindowTest, EachBadFileIsToldInTheWindow) {
    for (const TBadCourseFile& row : BadCourseFiles()) {
        SCOPED_TRACE(row.what);
        if (!CanBeMadeHere(row)) continue;
        StartRow();
        row.make();
        Window().ShowFile(row.name);
        EXPECT_TRUE(Window().Message().contains(QString::fromStdString(row.message)))
            << Window().Message().toStdString();
    }
}

TEST_F(TCourseWindowTest, AFolderWithNoGameTellsHowToRecordOne) {
    EXPECT_TRUE(Window().Message().startsWith(
        "Записанной игры пока нет.\n\nЧтобы записать игру, отметьте в окне «Бросвеля» "
        "«Записывать в БД не более 10000000» и сыграйте"))
        << Window().Message().toStdString();
}

// A game's move log and the game log exported from it, by the game's own export, are one
// picture, to the pixel.
TEST_F(TCourseWindowTest, BothLogsOfAGameAreOnePicture) {
    WriteBytes("Success", RecordBytes(PeakOf38OnMove316()));
    ExportGameLog("Итог", "Пик", MoveLogAsItIs());
    const QImage moveLog = View().grab().toImage();
    Window().ShowFile("Kvadrel.txt");
    ASSERT_TRUE(Window().Message().isEmpty()) << Window().Message().toStdString();
    EXPECT_EQ(View().grab().toImage(), moveLog);
}

TEST_F(TCourseWindowTest, ThePictureIsSavedAsAPng) {
    WriteBytes("Success", RecordBytes(PeakOf38OnMove316()));
    EXPECT_EQ(Window().SavePicture("picture.png"), "");
    EXPECT_EQ(QImage("picture.png"), View().grab().toImage());
    EXPECT_TRUE(Window()
                    .SavePicture("no folder/picture.png")
                    .startsWith("Не удаётся сохранить картинку в файл «no folder"));
}

}  // namespace

namespace {

// The game's keys, typed into its window on the desktop: xdotool's words for them.
bool TypeIntoTheGame(const QStringList& keys) {
    QProcess xdotool;
    xdotool.start("xdotool", QStringList{"search", "--onlyvisible", "--classname", "^brosvel$",
                                         "windowactivate", "--sync", "key", "--clearmodifiers"} +
                                 keys);
    return xdotool.waitForFinished(60'000) && xdotool.exitCode() == 0;
}

// While the picture is open, a game recorded in the game's own window (the program, on the same
// desktop): the picture shows it, and the game saved its files as ever. The bound is only what
// a hang would reach.
TEST_F(TCourseWindowTest, AGameRecordedInTheGamesWindowIsShown) {
    if (QGuiApplication::platformName() != "xcb" ||
        QStandardPaths::findExecutable("xdotool").isEmpty()) {
        GTEST_SKIP() << "needs a desktop with xdotool (scripts/on_a_desktop.sh, the xcb platform)";
    }
    WriteBytes("Success", RecordBytes({9, 10, 11}));
    ASSERT_EQ(View().Course()->Size(), 3u);
    QProcess game;
    game.setWorkingDirectory(QDir::currentPath());
    game.start(BROSVEL_PROGRAM, {});
    ASSERT_TRUE(game.waitForStarted());
    // Tab to the stake, Tab to the recording switch, Space to switch it on (the focus goes back
    // to the digit box), then a game on 1.
    QTRY_VERIFY_WITH_TIMEOUT(TypeIntoTheGame({"Tab", "Tab", "space", "1", "Return"}), 120'000);
    QTRY_VERIFY_WITH_TIMEOUT(View().Course() && View().Course()->Size() != 3, 120'000);
    const std::string log = ReadBytes("Success");
    EXPECT_EQ(View().Course()->Size() * 4, log.size());
    EXPECT_TRUE(std::equal(View().Course()->Counts().begin(), View().Course()->Counts().end(),
                           DecodeRecords(log).begin()));
    // The game saved its total after the game, no failure in its way.
    EXPECT_EQ(ReadBytes("AllSuccess").size(), 4u);
    EXPECT_TRUE(TemporaryFiles().empty());
    game.kill();
    game.waitForFinished();
}

}  // namespace
