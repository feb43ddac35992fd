// Prints what the desktop shows in words, as a screen reader would find it: each visible
// top-level window's title, then the texts of its visible controls, one to a line (their own
// line breaks made spaces), in UTF-8, a check box's or a radio button's after its state, "[x] "
// or "[ ] ". The installer check reads an installer's pages and prompts with it.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

// Through WM_GETTEXT, which also reads another program's controls.
std::wstring TextOf(HWND window) {
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(length + 1, L'\0');
    text.resize(
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
    return text;
}

bool IsCheckable(HWND control) {
    wchar_t kind[16] = {};
    GetClassNameW(control, kind, 16);
    const LONG_PTR type = GetWindowLongPtrW(control, GWL_STYLE) & BS_TYPEMASK;
    return lstrcmpiW(kind, L"Button") == 0 &&
           (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_RADIOBUTTON ||
            type == BS_AUTORADIOBUTTON);
}

void PrintLine(const char* indent, HWND window) {
    std::wstring text = TextOf(window);
    // An icon's control holds the icon's resource number, not words.
    if (text.empty() || text[0] == 0xFFFF) return;
    for (wchar_t& character : text) {
        if (character == L'\r' || character == L'\n') character = L' ';
    }
    const char* state = "";
    if (IsCheckable(window)) {
        state = SendMessageW(window, BM_GETCHECK, 0, 0) == BST_CHECKED ? "[x] " : "[ ] ";
    }
    std::printf("%s%s%s\n", indent, state, Utf8(text).c_str());
}

BOOL CALLBACK PrintControl(HWND control, LPARAM) {
    if (IsWindowVisible(control)) PrintLine("  ", control);
    return TRUE;
}

BOOL CALLBACK PrintWindow(HWND window, LPARAM) {
    if (!IsWindowVisible(window)) return TRUE;
    PrintLine("", window);
    EnumChildWindows(window, PrintControl, 0);
    return TRUE;
}

}  // namespace

int main() {
    EnumWindows(PrintWindow, 0);
    return std::fflush(stdout) == 0 ? 0 : 1;
}
