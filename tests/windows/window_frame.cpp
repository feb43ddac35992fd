// Checks the game's frame as Windows has it: window_frame GAME.exe REPORT.txt MAXIMISED.bmp. It
// starts GAME.exe in the current folder; the window whose title begins with "Бросвель" has a single
// fixed border (no WS_THICKFRAME) with the system menu, minimise and maximise buttons; maximised
// (SC_MAXIMIZE), every pixel of its client area right of and below the controls' 800 x 544 that the
// screen shows is the window's background, none of it unpainted (the picture of it is saved in
// MAXIMISED.bmp); restored (SC_RESTORE), its client area is 800 x 544 again; then the window is
// closed. Writes what it found to REPORT.txt, once it is all found; ends with 1 where any of it
// does not hold. The installer check runs it on the installed game, in a desktop that wine draws
// itself (an X window manager keeps a window without a thick frame at the size it has, whatever
// Windows makes of it). Hence the game started from here, in the same desktop: two programs started
// at once in a desktop of that name race to make it, which wine 10 may lose with an X error. And
// hence the file, not the standard output: from wine 10 on, a program there gets a console of its
// own, which no one reads.
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 544;

BOOL CALLBACK FindTheGame(HWND window, LPARAM found) {
    wchar_t title[16] = {};
    GetWindowTextW(window, title, 16);
    if (IsWindowVisible(window) && wcsncmp(title, L"Бросвель", 8) == 0) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

SIZE ClientSize(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// Waits for `holds` to hold, a tenth of a second at a time; only a hang takes a minute.
template <class Test>
bool WaitFor(Test holds) {
    for (int tenth = 0; tenth < 600; ++tenth) {
        if (holds()) return true;
        Sleep(100);
    }
    return false;
}

// The client area's pixels, as the screen shows them, one 0x00RRGGBB word each, by rows.
std::vector<DWORD> Pixels(HWND window, SIZE size) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC screen = GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(memory, 0, 0, size.cx, size.cy, screen, 0, 0, SRCCOPY);
    GdiFlush();
    const auto* words = static_cast<const DWORD*>(bits);
    std::vector<DWORD> pixels(words, words + size.cx * size.cy);
    SelectObject(memory, old);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    for (DWORD& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

// The part of the client area that the screen shows, in the client's coordinates: wine 10 puts
// a maximised window without a thick frame at the screen's corner, its frame on the screen, so
// that the client area's last columns and rows lie beyond the screen's edge, where there is no
// picture of them. (Windows puts the frame itself beyond the edge.)
RECT OnTheScreen(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor);
    POINT corner = {};
    ClientToScreen(window, &corner);
    RECT screen = monitor.rcMonitor;
    OffsetRect(&screen, -corner.x, -corner.y);
    RECT shown = {};
    IntersectRect(&shown, &client, &screen);
    return shown;
}

// How many pixels right of and below the controls, on the screen, differ from the window's
// background, which the corner of the controls' area shows.
long Unpainted(HWND window) {
    const SIZE size = ClientSize(window);
    const std::vector<DWORD> pixels = Pixels(window, size);
    const DWORD background = pixels[(kHeight - 2) * size.cx + kWidth - 2];
    const RECT shown = OnTheScreen(window);
    long unpainted = 0;
    for (LONG y = shown.top; y < shown.bottom; ++y) {
        for (LONG x = shown.left; x < shown.right; ++x) {
            if ((x >= kWidth || y >= kHeight) && pixels[y * size.cx + x] != background) {
                ++unpainted;
            }
        }
    }
    return unpainted;
}

// Saves the client area's picture as a 32-bit BMP, top row first.
void Save(HWND window, const char* path) {
    const SIZE size = ClientSize(window);
    const std::vector<DWORD> pixels = Pixels(window, size);
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = size.cx;
    info.biHeight = -size.cy;
    info.biPlanes = 1;
    info.biBitCount = 32;
    BITMAPFILEHEADER file = {};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size() * sizeof(DWORD));
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof(file));
    out.write(reinterpret_cast<const char*>(&info), sizeof(info));
    out.write(reinterpret_cast<const char*>(pixels.data()),
              static_cast<std::streamsize>(pixels.size() * sizeof(DWORD)));
}

const char* YesNo(bool yes) { return yes ? "yes" : "no"; }

// A line of the report, as printf makes it.
template <class... Values>
void Tell(std::string& report, const char* format, Values... values) {
    char line[200];
    std::snprintf(line, sizeof(line), format, values...);
    report += line;
}

// Starts `game` in the current folder.
bool StartTheGame(const char* game) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    std::string command = std::string("\"") + game + "\"";
    if (!CreateProcessA(game, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

// Checks the game's window, telling what it finds in `report`: true where all of it holds.
bool CheckTheFrame(std::string& report, const char* picture) {
    HWND game = nullptr;
    if (!WaitFor([&] { return EnumWindows(FindTheGame, LPARAM(&game)), game != nullptr; })) {
        report += "no window of the game\n";
        return false;
    }
    const LONG_PTR style = GetWindowLongPtrW(game, GWL_STYLE);
    const bool fixed = (style & WS_THICKFRAME) == 0;
    const bool buttons = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU)) ==
                         (WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU);
    Tell(report,
         "style 0x%08lx: WS_THICKFRAME %s, WS_MINIMIZEBOX %s, WS_MAXIMIZEBOX %s, "
         "WS_SYSMENU %s\n",
         static_cast<unsigned long>(style), YesNo(!fixed), YesNo(style & WS_MINIMIZEBOX),
         YesNo(style & WS_MAXIMIZEBOX), YesNo(style & WS_SYSMENU));

    PostMessageW(game, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    // Maximised, with the screen showing some of the client area beyond the controls.
    const bool maximised = WaitFor([&] {
        const RECT shown = OnTheScreen(game);
        return IsZoomed(game) && shown.right > kWidth && shown.bottom > kHeight;
    });
    // The game paints its new area once it is told of it.
    const bool painted = maximised && WaitFor([&] { return Unpainted(game) == 0; });
    const SIZE wide = ClientSize(game);
    const RECT shown = OnTheScreen(game);
    Tell(report,
         "maximised: client %ldx%ld, %ldx%ld of it on the screen, %ld pixels beyond the controls "
         "not the background\n",
         wide.cx, wide.cy, shown.right - shown.left, shown.bottom - shown.top,
         maximised ? Unpainted(game) : -1L);
    Save(game, picture);

    PostMessageW(game, WM_SYSCOMMAND, SC_RESTORE, 0);
    const bool restored = WaitFor([&] {
        const SIZE size = ClientSize(game);
        return !IsZoomed(game) && size.cx == kWidth && size.cy == kHeight;
    });
    const SIZE size = ClientSize(game);
    Tell(report, "restored: client %ldx%ld\n", size.cx, size.cy);
    PostMessageW(game, WM_CLOSE, 0, 0);
    return fixed && buttons && maximised && painted && restored;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: window_frame GAME.exe REPORT.txt MAXIMISED.bmp\n");
        return 2;
    }
    std::string report;
    bool holds = false;
    if (StartTheGame(argv[1])) {
        holds = CheckTheFrame(report, argv[3]);
    } else {
        Tell(report, "%s not started: error %lu\n", argv[1], GetLastError());
    }
    // Written at once, at the end: whoever waits for the report finds it whole.
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file || std::fputs(report.c_str(), file) < 0 || std::fclose(file) != 0) return 2;
    return holds ? 0 : 1;
}
