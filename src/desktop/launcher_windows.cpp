// Windows shortcuts: shell links in the user's Desktop, Startup and Programs known folders.
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <windows.h>

#include <QDir>
#include <QString>
#include <cstdio>
#include <filesystem>
#include <string>

#include "desktop/launcher.h"
#include "documents/atomic_file.h"
#include "documents/file_error.h"

namespace nanakamado::desktop {
namespace {

const KNOWNFOLDERID& FolderId(LauncherPlace place) {
    switch (place) {
        case LauncherPlace::Desktop: return FOLDERID_Desktop;
        case LauncherPlace::Startup: return FOLDERID_Startup;
        case LauncherPlace::Programs: return FOLDERID_Programs;
    }
    return FOLDERID_Desktop;
}

// A COM interface, released when it goes.
template <typename Interface>
class Com {
public:
    Com() = default;
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    ~Com() {
        if (pointer_ != nullptr) pointer_->Release();
    }
    Interface* operator->() const { return pointer_; }
    Interface* Get() const { return pointer_; }
    void** Out() { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_ = nullptr;
};

// COM for this thread while a link is made: the window's thread has it already (the platform
// starts it), then this only counts one more use.
class ComUse {
public:
    ComUse() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    ComUse(const ComUse&) = delete;
    ComUse& operator=(const ComUse&) = delete;
    ~ComUse() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }

private:
    HRESULT result_;
};

std::string Hex(HRESULT result) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
    return text;
}

FileError Failure(const QString& path, const std::string& reason) {
    return FileError(std::filesystem::path(path.toStdU16String()), reason);
}

// The link's bytes, as the shell's link object stores them: its target the executable, and
// nothing else set.
std::string LinkBytes(const QString& executable, const QString& path) {
    const ComUse com;
    Com<IShellLinkW> link;
    HRESULT result = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Out());
    if (FAILED(result))
        throw Failure(path, "シェルリンク（CLSID_ShellLink）を作れません（エラー " + Hex(result) + "）。");
    const std::wstring target = QDir::toNativeSeparators(executable).toStdWString();
    result = link->SetPath(target.c_str());
    if (FAILED(result)) throw Failure(path, "リンク先を設定できません（エラー " + Hex(result) + "）。");
    Com<IPersistStream> persist;
    result = link->QueryInterface(IID_IPersistStream, persist.Out());
    if (FAILED(result)) throw Failure(path, "シェルリンクを保存できません（エラー " + Hex(result) + "）。");
    Com<IStream> stream;
    result = CreateStreamOnHGlobal(nullptr, TRUE, reinterpret_cast<IStream**>(stream.Out()));
    if (SUCCEEDED(result)) result = persist->Save(stream.Get(), TRUE);
    HGLOBAL memory = nullptr;
    if (SUCCEEDED(result)) result = GetHGlobalFromStream(stream.Get(), &memory);
    if (FAILED(result)) throw Failure(path, "シェルリンクを保存できません（エラー " + Hex(result) + "）。");
    STATSTG stat{};
    result = stream->Stat(&stat, STATFLAG_NONAME);
    if (FAILED(result)) throw Failure(path, "シェルリンクを保存できません（エラー " + Hex(result) + "）。");
    const auto* bytes = static_cast<const char*>(GlobalLock(memory));
    if (bytes == nullptr) throw Failure(path, "シェルリンクを保存できません（メモリが足りません）。");
    std::string copy(bytes, static_cast<std::size_t>(stat.cbSize.QuadPart));
    GlobalUnlock(memory);
    return copy;
}

}  // namespace

QString LauncherFolder(LauncherPlace place) {
    PWSTR path = nullptr;
    QString folder;
    if (SUCCEEDED(SHGetKnownFolderPath(FolderId(place), KF_FLAG_DEFAULT, nullptr, &path)))
        folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    return folder;
}

QString PlatformLauncherWriter::Write(LauncherPlace place, const QString& executable) {
    const QString folder = LauncherFolder(place);
    if (folder.isEmpty()) throw Failure(LauncherFileName(), "登録先のフォルダーが分かりません。");
    const QString path = QDir::toNativeSeparators(folder + u'/' + LauncherFileName());
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(folder.toStdU16String()), error);
    if (error) throw Failure(folder, "フォルダーを作れません。");
    const std::string bytes = LinkBytes(executable, path);
    // Written beside and renamed over an old one, as every file of the program; a link (or a
    // junction) in its place is replaced, never written through.
    AtomicWriteOptions options;
    options.followLinks = false;
    WriteFileAtomically(std::filesystem::path(path.toStdU16String()), bytes, options);
    return path;
}

}  // namespace nanakamado::desktop
