/*
 * Opens addresses either through a watched xdg-open process or through QDesktopServices, as the
 * platform decides. The process path returns at once and reports later from signal handlers; the
 * other reports before it returns. Each process is owned by no one and deletes itself in whichever
 * handler ends it. Those handlers use the opener's members, so the opener must outlive them.
 */
#include "desktop/url_opener.h"

#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <memory>

namespace nanakamado::desktop {

QString XdgOpenFailure(int exitStatus) {
    switch (exitStatus) {
        case 1: return QStringLiteral("xdg-open に渡した指定が正しくありません。");
        case 2: return QStringLiteral("開くファイルが見つかりません。");
        case 3:
            return QStringLiteral(
                "開くためのプログラムが見つかりません（既定のブラウザーやビューアーが設定されていません）。");
        case 4: return QStringLiteral("開くためのプログラムが失敗しました。");
        default: return QStringLiteral("xdg-open が終了コード %1 で終わりました。").arg(exitStatus);
    }
}

void XdgOpener::Open(const QUrl& url, QObject* context, OpenFailed failed) {
    auto* process = new QProcess;
    QPointer<QObject> alive = context;
    // A null context and a destroyed one both leave `alive` null; this flag tells them apart, so a
    // caller without a context still hears of failures.
    const bool bound = context != nullptr;
    // Told only while whoever asked is still there; the process cleans up after itself either way.
    auto tell = [failed = std::move(failed), alive, bound](const QString& reason) {
        if (!bound || alive) failed(reason);
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [this, process, tell](QProcess::ProcessError error) {
        // Only a failed start is not followed by finished(). A crash raises both signals, so
        // handling it here too would report and count it twice.
        if (error != QProcess::FailedToStart) return;
        ++ended_;
        tell(QStringLiteral("%1 を起動できません（見つからないか、実行できません）。").arg(program_));
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [this, process, tell](int exitCode, QProcess::ExitStatus status) {
                         ++ended_;
                         // Checked first because the exit code means nothing after a crash.
                         if (status != QProcess::NormalExit) {
                             tell(QStringLiteral("%1 が異常終了しました。").arg(program_));
                         } else if (exitCode != 0) {
                             tell(XdgOpenFailure(exitCode));
                         }
                         process->deleteLater();
                     });
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // Started last, with both handlers connected, so an immediate failure is not missed. The
    // address is passed as one argument, without a shell.
    process->start(program_, {url.toString(QUrl::FullyEncoded)});
}

void DesktopServicesOpener::Open(const QUrl& url, QObject*, OpenFailed failed) {
    if (!QDesktopServices::openUrl(url)) failed(QStringLiteral("開くためのプログラムが見つかりません。"));
}

std::unique_ptr<UrlOpener> PlatformUrlOpener() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    return std::make_unique<XdgOpener>();
#else
    return std::make_unique<DesktopServicesOpener>();
#endif
}

}  // namespace nanakamado::desktop
