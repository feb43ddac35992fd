// Loaded into a Qt program (LD_PRELOAD) on X11, tells when its window is first painted, and ends
// it there: Qt's X11 platform hands each painted window to the X server through one of these two
// calls, so the first of them is the first paint. Prints "first-paint-ms N", the milliseconds
// since FIRST_PAINT_START_NS (the wall clock's nanoseconds when the program was started).
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Report() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const char* start = std::getenv("FIRST_PAINT_START_NS");
    const long long since = static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec -
                            (start ? std::atoll(start) : 0);
    std::fprintf(stderr, "first-paint-ms %.1f\n", static_cast<double>(since) / 1e6);
    std::fflush(stderr);
    _exit(0);
}

}  // namespace

// As xcb declares them; what they are given does not matter, as the program ends at once.
extern "C" {
struct xcb_void_cookie_t {
    unsigned int sequence;
};
xcb_void_cookie_t xcb_shm_put_image(...) { Report(); }
xcb_void_cookie_t xcb_put_image(...) { Report(); }
}
