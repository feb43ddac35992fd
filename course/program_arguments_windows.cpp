/*
 * Splits the process's whole command line itself and ignores the parameters passed in.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include "program_arguments.h"

std::vector<std::filesystem::path> ProgramArguments(int, char*[]) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < count; ++i) paths.emplace_back(arguments[i]);
    // One block holds the array and its strings; the paths own copies by now.
    LocalFree(arguments);
    return paths;
}
