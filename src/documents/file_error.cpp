#include "documents/file_error.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace nanakamado {
namespace {

// The table is searched from the top by code, so its order carries no meaning, and several codes
// may share one text.
struct Wording {
    int code;
    const char* text;  // UTF-8
};

// The causes a user meets reading and writing files, in the user's language.
constexpr Wording kWordings[] = {
    {ENOENT, "ファイルが見つかりません。"},
    {EACCES, "アクセスが拒否されました。"},
    {EPERM, "アクセスが拒否されました。"},
    {EISDIR, "フォルダーです。ファイルを指定してください。"},
    {ENOTDIR, "パスの途中にフォルダーではないものがあります。"},
    {EEXIST, "同じ名前のものが既にあります。"},
    {ENOSPC, "ディスクに空きがありません。"},
#ifdef EDQUOT  // not on Windows
    {EDQUOT, "ディスクの使用量の上限を超えています。"},
#endif
    {EROFS, "書き込みが禁止されています。"},
    {ENAMETOOLONG, "パスが長すぎます。"},
    {EFBIG, "ファイルが大きすぎます。"},
    {EOVERFLOW, "ファイルが大きすぎます。"},
    {ELOOP, "シンボリックリンクが循環しています。"},
    {EBUSY, "使用中です。"},
    {ETXTBSY, "実行中のプログラムのファイルです。"},
    {EMFILE, "開いているファイルが多すぎます。"},
    {ENFILE, "開いているファイルが多すぎます。"},
    {ENOMEM, "メモリが足りません。"},
    {EIO, "入出力エラーが起きました。"},
    {EINVAL, "この場所またはこの名前には使えません。"},
    {EXDEV, "別のファイルシステムへは移せません。"},
    {ENXIO, "デバイスがありません。"},
    {ENODEV, "デバイスがありません。"},
    {EAGAIN, "一時的に使えません。もう一度試してください。"},
    {EINTR, "処理が中断されました。"},
    {ENOTEMPTY, "フォルダーが空ではありません。"},
    {EMLINK, "リンクが多すぎます。"},
    {EPIPE, "書き込み先が閉じられました。"},
    {ENOSYS, "この操作はできません。"},
    {EOPNOTSUPP, "この操作はできません。"},
#ifdef ESTALE  // not on Windows
    {ESTALE, "ネットワーク上のファイルが見つからなくなりました。"},
#endif
    {EBADF, "開かれていないか、既に閉じられています。"},
    {ESPIPE, "読み書きの位置を移せません（パイプなど）。"},
    {ECONNRESET, "接続が切られました。"},
    {ENOTCONN, "接続されていません。"},
    {ETIMEDOUT, "時間内に応答がありませんでした。"},
    {ENETDOWN, "ネットワークにつながりません。"},
    {ENETUNREACH, "ネットワークにつながりません。"},
    {EHOSTUNREACH, "相手のコンピューターにつながりません。"},
    {ENOBUFS, "システムのバッファーが足りません。"},
    {ENOLCK, "ファイルをロックできません。"},
    {EDEADLK, "ロックの待ち合いになるため中止しました。"},
    {ECANCELED, "処理が取り消されました。"},
#ifdef ENOMEDIUM
    {ENOMEDIUM, "メディアが入っていません。"},
#endif
#ifdef EREMOTEIO
    {EREMOTEIO, "リモートの入出力エラーが起きました。"},
#endif
#ifdef EUCLEAN
    {EUCLEAN, "ファイルシステムが壊れています。"},
#endif
};

}  // namespace

FileError::FileError(std::filesystem::path path, int code) : FileError(std::move(path), SystemReason(code), code) {}

// The base class is initialized before the members, so path and reason are still whole when the
// message is built and are moved from only afterwards. Path "a" and reason "b" give "a: b"; an
// empty path gives "b" alone.
FileError::FileError(std::filesystem::path path, std::string reason, int code)
    : std::runtime_error(path.u8string().empty()
                             ? reason
                             : std::string(reinterpret_cast<const char*>(path.u8string().c_str())) + ": " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)),
      code_(code) {}

std::optional<FileError> NotARegularFile(const std::filesystem::path& path, bool writing) {
    std::error_code error;
    // status follows symbolic links, so a link to a named pipe is judged as the pipe.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // What is missing or unreadable, and a folder, gets the reason that opening it gives.
    if (error || !std::filesystem::exists(status) || std::filesystem::is_directory(status) ||
        std::filesystem::is_regular_file(status)) {
        return std::nullopt;
    }
    // No errno value belongs to this refusal, so Code() stays 0.
    return FileError(path, writing ? "通常のファイルではありません（名前付きパイプやデバイスには書き込めません）。"
                                   : "通常のファイルではありません（名前付きパイプやデバイスは読み込めません）。");
}

std::string SystemReason(int e) {
    for (const Wording& wording : kWordings) {
        if (wording.code == e) return wording.text;
    }
    // A cause without wording of ours: a general one, with the number to look up (the system's
    // own words are English, and no Japanese message may hold them).
    return "システムのエラーが起きました（エラー番号 " + std::to_string(e) + "）。";
}

}  // namespace nanakamado
