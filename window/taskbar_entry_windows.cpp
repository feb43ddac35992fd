#include "taskbar_entry_windows.h"

#include <windows.h>
// The property keys are defined here, not only declared.
#include <initguid.h>
#include <propkey.h>
#include <propvarutil.h>
#include <shellapi.h>
#include <shobjidl.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QWidget>
#include <string>

namespace {

// As the installer gives the shortcuts (desktop/windows/NSIS.template.in).
constexpr wchar_t kAppUserModelId[] = BROSVEL_APP_USER_MODEL_ID_TEXT;

std::wstring Quoted(const QString& path) {
    return L"\"" + QDir::toNativeSeparators(path).toStdWString() + L"\"";
}

// Sets one of the window's properties, or empties it when text is null. The taskbar is a
// nicety: a shell that refuses a property leaves the game as it is.
void SetProperty(IPropertyStore& store, const PROPERTYKEY& key, const wchar_t* text) {
    PROPVARIANT value;
    PropVariantInit(&value);
    if (text != nullptr && FAILED(InitPropVariantFromString(text, &value))) return;
    store.SetValue(key, value);
    PropVariantClear(&value);
}

// The window's properties, or null where the shell keeps none.
IPropertyStore* WindowProperties(QWidget& window) {
    IPropertyStore* store = nullptr;
    const HWND handle = reinterpret_cast<HWND>(window.winId());
    if (FAILED(SHGetPropertyStoreForWindow(handle, IID_PPV_ARGS(&store)))) return nullptr;
    return store;
}

}  // namespace

TTaskbarEntry::TTaskbarEntry(QWidget& window) : Window(window) {
    SetCurrentProcessExplicitAppUserModelID(kAppUserModelId);
    IPropertyStore* store = WindowProperties(Window);
    if (store == nullptr) return;
    // The launcher is beside the game where it is installed; a game started from its build
    // folder is pinned as itself.
    const QString folder = QCoreApplication::applicationDirPath();
    const QString launcher = folder + QStringLiteral("/brosvel-menu-start.exe");
    if (QFileInfo::exists(launcher)) {
        const std::wstring icon =
            QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdWString() +
            L",-1";
        SetProperty(*store, PKEY_AppUserModel_RelaunchCommand, Quoted(launcher).c_str());
        SetProperty(*store, PKEY_AppUserModel_RelaunchDisplayNameResource, L"Бросвель");
        SetProperty(*store, PKEY_AppUserModel_RelaunchIconResource, icon.c_str());
    }
    // The ID last: the taskbar reads the relaunch properties when it is set.
    SetProperty(*store, PKEY_AppUserModel_ID, kAppUserModelId);
    store->Release();
}

TTaskbarEntry::~TTaskbarEntry() {
    IPropertyStore* store = WindowProperties(Window);
    if (store == nullptr) return;
    for (const PROPERTYKEY& key :
         {PKEY_AppUserModel_ID, PKEY_AppUserModel_RelaunchCommand,
          PKEY_AppUserModel_RelaunchDisplayNameResource, PKEY_AppUserModel_RelaunchIconResource}) {
        SetProperty(*store, key, nullptr);
    }
    store->Release();
}
