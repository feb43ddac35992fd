#pragma once

#ifdef _WIN32
#include <windows.h>
#endif

// Whether the tests run under wine, which hands the windows to the X desktop's window manager.
inline bool RunningUnderWine() {
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}
