// Starts the game from the Start menu in a folder of its own, where it keeps its three files:
// %LOCALAPPDATA%\Бросвель, made when missing. The game itself keeps its files in the folder it is
// started in, which for a shortcut would be where it is installed, a folder players cannot
// write. The Start menu's two other shortcuts start the course program there instead
// (--course), or open the folder in Explorer (--folder). A menu start has no console, so a
// failure is told in a message box.
#include <shlobj.h>
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

namespace {

constexpr wchar_t kTitle[] = L"Бросвель";

std::wstring SystemMessage(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length > 0 ? std::wstring(text, length) : L"";
    LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r')) {
        message.pop_back();
    }
    return message.empty() ? L"код ошибки " + std::to_wstring(error) : message;
}

int Fail(const std::wstring& what, DWORD error) {
    const std::wstring text = what + L"\n" + SystemMessage(error);
    MessageBoxW(nullptr, text.c_str(), kTitle, MB_OK | MB_ICONERROR);
    return 1;
}

// The player's own folder of the game, made when missing.
bool MakeGameFolder(std::wstring& folder, DWORD& error) {
    wchar_t* localAppData = nullptr;
    const HRESULT found =
        SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &localAppData);
    if (FAILED(found)) {
        CoTaskMemFree(localAppData);
        error = HRESULT_CODE(found);
        return false;
    }
    folder = std::wstring(localAppData) + L"\\Бросвель";
    CoTaskMemFree(localAppData);
    if (CreateDirectoryW(folder.c_str(), nullptr)) return true;
    error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS) return false;
    // Something of that name is there already: only a folder will do.
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// `program` beside this program.
std::wstring ProgramBeside(const std::wstring& program) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of(L'\\') + 1) + program;
}

// What the shortcut asks for: "", "--course" or "--folder"; "?" for anything else.
std::wstring Asked() {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::wstring asked = count > 1 ? arguments[1] : L"";
    if (count > 2 || (count == 2 && asked != L"--course" && asked != L"--folder")) asked = L"?";
    LocalFree(arguments);
    return asked;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const std::wstring asked = Asked();
    if (asked == L"?") return Fail(L"Неизвестный параметр запуска.", ERROR_INVALID_PARAMETER);
    std::wstring folder;
    DWORD error = 0;
    if (!MakeGameFolder(folder, error)) {
        return Fail(L"Не удаётся открыть папку игры «" + folder + L"».", error);
    }
    if (asked == L"--folder") {
        // ShellExecute answers above 32 when it has started Explorer.
        const auto opened = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        if (opened > 32) return 0;
        return Fail(L"Не удаётся открыть папку игры «" + folder + L"».", GetLastError());
    }
    const bool course = asked == L"--course";
    const std::wstring program = ProgramBeside(course ? L"brosvel-course.exe" : L"brosvel.exe");
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &process)) {
        const std::wstring what = course ? L"ход игры" : L"игру";
        return Fail(L"Не удаётся запустить " + what + L" «" + program + L"».", GetLastError());
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
