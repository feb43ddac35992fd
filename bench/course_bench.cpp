// How fast the course picture reads a recorded game of 10,000,000 moves and draws it, against
// the floors: the file read alone, and each column's range taken count by count.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <memory>

#include "count_pyramid.h"
#include "course_view.h"
#include "loaded_course.h"
#include "long_game.h"
#include "read_only_file.h"
#include "temporary_folder.h"

namespace {

// A full HD screen's width, less the axes.
constexpr int kColumns = 1800;

void BM_TheFileReadAlone(benchmark::State& state) {
    for (auto _ : state) {
        std::FILE* file = std::fopen("Success", "rb");
        const auto bytes = std::make_unique_for_overwrite<char[]>(40'000'000);
        benchmark::DoNotOptimize(std::fread(bytes.get(), 1, 40'000'000, file));
        std::fclose(file);
    }
}
BENCHMARK(BM_TheFileReadAlone)->Unit(benchmark::kMillisecond);

void BM_ReadMoveLog(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadRecordedCourse("Success", "Success"));
}
BENCHMARK(BM_ReadMoveLog)->Unit(benchmark::kMillisecond);

void BM_ReadGameLog(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadRecordedCourse("Kvadrel.txt", "Kvadrel.txt"));
}
BENCHMARK(BM_ReadGameLog)->Unit(benchmark::kMillisecond);

// What the program does before its first paint: the read, the pyramid and the peak.
void BM_LoadMoveLog(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(LoadCourse("Success", "Success"));
}
BENCHMARK(BM_LoadMoveLog)->Unit(benchmark::kMillisecond);

void BM_BuildPyramid(benchmark::State& state) {
    const TRecordedCourse course = ReadRecordedCourse("Success", "Success");
    for (auto _ : state) benchmark::DoNotOptimize(TCountPyramid(course.counts));
}
BENCHMARK(BM_BuildPyramid)->Unit(benchmark::kMillisecond);

// Each column's range over the stretch shown, a state.range(0)th of the game.
template <bool kByPyramid>
void BM_Columns(benchmark::State& state) {
    const auto course = LoadCourse("Success", "Success");
    const std::size_t span = course->Size() / static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        for (std::size_t column = 0; column < kColumns; ++column) {
            const std::size_t begin = column * span / kColumns;
            const std::size_t end = (column + 1) * span / kColumns;
            benchmark::DoNotOptimize(kByPyramid
                                         ? course->Pyramid().Range(begin, end)
                                         : RangeOf(course->Counts().subspan(begin, end - begin)));
        }
    }
}
BENCHMARK(BM_Columns<true>)
    ->Name("BM_ColumnsByPyramid")
    ->Arg(1)
    ->Arg(100)
    ->Arg(10'000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Columns<false>)
    ->Name("BM_ColumnsOneByOne")
    ->Arg(1)
    ->Arg(100)
    ->Arg(10'000)
    ->Unit(benchmark::kMicrosecond);

// The picture in a window of 1920 by 1080 pixels, drawn into an image as the screen gets it.
class TPicture {
public:
    TPicture() : image_(1920, 1080, QImage::Format_ARGB32_Premultiplied) {
        view_.resize(image_.size());
        view_.Show(LoadCourse("Success", "Success"));
    }
    void Paint() { view_.render(&image_); }
    TCourseView& View() { return view_; }

private:
    QImage image_;
    TCourseView view_;
};

// A step of the wheel in and out again, at the whole game and closer, each drawn.
void BM_ZoomStep(benchmark::State& state) {
    TPicture picture;
    for (int64_t closer = 0; closer < state.range(0); ++closer) {
        picture.View().Zoom(10, picture.View().Cursor());
    }
    double factor = 1.25;
    for (auto _ : state) {
        picture.View().Zoom(factor, picture.View().Cursor());
        picture.Paint();
        factor = 1 / factor;
    }
}
BENCHMARK(BM_ZoomStep)->Arg(0)->Arg(2)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

// Shift and an arrow, a tenth of the view to the right and back, each drawn.
void BM_PanStep(benchmark::State& state) {
    TPicture picture;
    for (int64_t closer = 0; closer < state.range(0); ++closer) {
        picture.View().Zoom(10, picture.View().Cursor());
    }
    double columns = 180;
    for (auto _ : state) {
        picture.View().Pan(columns);
        picture.Paint();
        columns = -columns;
    }
}
BENCHMARK(BM_PanStep)->Arg(1)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    const TTemporaryFolder folder;
    RecordALongGame();
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
