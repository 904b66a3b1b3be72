// One instance per executable name, across real processes.
#include "app/single_instance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace nanakamado::app {
namespace {

// Checks how the instance name and the caption come from the executable's path, then starts real
// copies of the program and follows them through the lines they write to standard output. Start
// launches a process in the test's private folder, and WaitFor gathers its output until "ready",
// "activated" or another text appears. Processes of one test share that folder, which is how they
// meet. TearDown ends whatever still runs before the folder is removed.
TEST(InstanceName, DropsFolderAndLastExtension) {
    EXPECT_EQ(InstanceNameFor(QStringLiteral("/opt/x/tool.exe")), QStringLiteral("tool"));
    EXPECT_EQ(InstanceNameFor(QStringLiteral("/opt/x/tool.new.exe")), QStringLiteral("tool.new"));
    EXPECT_EQ(InstanceNameFor(QStringLiteral("/usr/bin/nanakamado")), QStringLiteral("nanakamado"));
    // The caption is cut at the first dot and the instance name at the last: TOOL.NEW.EXE gives
    // Tool here, while tool.new.exe above keeps tool.new.
    EXPECT_EQ(DefaultCaptionFor(QStringLiteral("C:/x/TOOL.NEW.EXE")), QStringLiteral("Tool"));
    EXPECT_EQ(DefaultCaptionFor(QStringLiteral("/usr/bin/nanakamado")), QStringLiteral("nanakamado"));
}

class Instances : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        // XDG_RUNTIME_DIR is meant to be accessible to its user alone, so the other permissions
        // are dropped.
        QFile::Permissions userOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
        QFile::setPermissions(runtime.path(), userOnly);
    }
    void TearDown() override {
        // Covers processes that a failed test left running. Each is waited for before its QProcess
        // is deleted.
        for (QProcess* p : started) {
            p->kill();
            p->waitForFinished(5000);
            delete p;
        }
    }

    // Returns without waiting for the program to be up. The fixture keeps ownership, so tests must
    // not delete the result.
    QProcess* Start() {
        auto* process = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
#ifdef Q_OS_WIN
        // The user's temporary folder; the program's own platform.
        env.insert(QStringLiteral("TMP"), QDir::toNativeSeparators(runtime.path()));
        env.insert(QStringLiteral("TEMP"), QDir::toNativeSeparators(runtime.path()));
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
#else
        // Keeps the lock and socket apart from those of a copy the user may be running.
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
#endif
        env.insert(QStringLiteral("NANAKAMADO_TEST_SEAMS"), QStringLiteral("1"));
        process->setProcessEnvironment(env);
        // Warnings on standard error stay out of the output that the tests search.
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(QStringLiteral(NANAKAMADO_APP), {});
        started.push_back(process);
        return process;
    }

    // Waits until the process has written a line containing text.
    static bool WaitFor(QProcess* p, const QByteArray& text, QByteArray& seen) {
        // Gives up after about ten seconds, 100 rounds of 100 ms. Output is added to seen, so a
        // text split over two reads is found and a later call continues from the earlier one.
        for (int i = 0; i < 100 && !seen.contains(text); ++i) {
            p->waitForReadyRead(100);
            seen += p->readAllStandardOutput();
        }
        return seen.contains(text);
    }

    QTemporaryDir runtime;
    std::vector<QProcess*> started;
};

TEST_F(Instances, SecondStartShowsTheNoticeActivatesTheFirstAndExitsZero) {
    QProcess* first = Start();
    QByteArray firstOut;
    // The first must be up before the second starts, or the second could win.
    ASSERT_TRUE(WaitFor(first, "ready", firstOut)) << firstOut.toStdString();

    QProcess* second = Start();
    // The process must end by itself; nobody is there to answer its notice.
    ASSERT_TRUE(second->waitForFinished(10000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    const QString notice = QString::fromUtf8(second->readAllStandardOutput());
    EXPECT_TRUE(notice.contains(QStringLiteral("notice: nanakamado: 既に起動されています。"))) << notice.toStdString();
    EXPECT_FALSE(notice.contains(QStringLiteral("ready")));
    EXPECT_TRUE(WaitFor(first, "activated", firstOut)) << firstOut.toStdString();
    EXPECT_EQ(first->state(), QProcess::Running);
}

TEST_F(Instances, ALockLeftByACrashedInstanceDoesNotBlock) {
    QProcess* crashed = Start();
    QByteArray out;
    ASSERT_TRUE(WaitFor(crashed, "ready", out));
    crashed->kill();  // no clean-up: the lock file and the socket stay behind
    ASSERT_TRUE(crashed->waitForFinished(5000));
#ifndef Q_OS_WIN  // where the system lets go of the mutex
    // Confirms that a stale lock really exists; without it the next start would prove nothing.
    ASSERT_TRUE(QFile::exists(QDir(runtime.path()).filePath(QStringLiteral("nanakamado.lock"))));
#endif

    QProcess* next = Start();
    QByteArray nextOut;
    EXPECT_TRUE(WaitFor(next, "ready", nextOut)) << nextOut.toStdString();
}

TEST_F(Instances, OnlyOneOfTwoSimultaneousStartsRuns) {
    // No wait in between: either process may win, so the checks below are written for both
    // outcomes.
    QProcess* a = Start();
    QProcess* b = Start();
    // One of them finishes after its notice; the other runs on.
    for (int i = 0; i < 100 && a->state() != QProcess::NotRunning && b->state() != QProcess::NotRunning; ++i) {
        a->waitForFinished(50);
        b->waitForFinished(50);
    }
    ASSERT_TRUE(a->state() == QProcess::NotRunning || b->state() == QProcess::NotRunning);
    // Had both ended, a would count as the ended one and b would fail the last check.
    QProcess* ended = a->state() == QProcess::NotRunning ? a : b;
    QProcess* running = ended == a ? b : a;
    EXPECT_EQ(ended->exitCode(), 0);
    EXPECT_TRUE(ended->readAllStandardOutput().contains("notice"));
    QByteArray runningOut;
    EXPECT_TRUE(WaitFor(running, "ready", runningOut));
    EXPECT_EQ(running->state(), QProcess::Running);
}

}  // namespace
}  // namespace nanakamado::app
