// Drives the real window: the 10 MB corpus (or a file named on the command line) into the input
// pane, Extract, then Generate 10,000 walks, reporting each step's time, the longest stall of the
// event loop and the peak memory.
// With --load FILE it instead reads one file as if named on the command line, and reports the time until its lines are
// counted, the longest stall and the peak memory.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "corpus.h"
#include "desktop/window_desktop.h"
#include "documents/text_reader.h"
#include "ui/extract_command.h"
#include "ui/generate_command.h"
#include "ui/japanese_faces.h"
#include "ui/large_blocks.h"
#include "ui/load_commands.h"
#include "ui/main_window.h"
#include "ui/pane_lines.h"

namespace {

using nanakamado::ui::MainWindow;

QString Panel(const MainWindow& window, int i) {
    return window.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i))->text();
}

// Resident memory now, from /proc (0 where there is none).
long CurrentRssKilobytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

long PeakRssKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Notes the largest gap between ticks of a 1 ms timer: how long the event loop went unserved.
class StallMeter : public QObject {
public:
    StallMeter() {
        timer_.setInterval(1);
        connect(&timer_, &QTimer::timeout, this, [this] { worst_ = std::max(worst_, clock_.restart()); });
    }
    void Start() {
        worst_ = 0;
        clock_.start();
        timer_.start();
    }
    qint64 StopWorst() {
        timer_.stop();
        return std::max(worst_, clock_.elapsed());
    }

private:
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 worst_ = 0;
};

template <typename Step>
void Measure(const char* name, StallMeter& stalls, Step step) {
    stalls.Start();
    QApplication::processEvents();
    QElapsedTimer clock;
    clock.start();
    step();
    const qint64 elapsed = clock.elapsed();
    QApplication::processEvents();
    std::printf("%-34s %8lld ms   longest stall %5lld ms   memory now %6.1f MB, peak %6.1f MB\n", name,
                static_cast<long long>(elapsed), static_cast<long long>(stalls.StopWorst()),
                CurrentRssKilobytes() / 1024.0, PeakRssKilobytes() / 1024.0);
}

// Reads path through the command-line route and waits until panel 0 shows its line count.
int Load(MainWindow& window, const QString& path) {
    StallMeter stalls;
    const long baseline = PeakRssKilobytes();
    const qint64 bytes = QFileInfo(path).size();
    Measure("load and count the displayed lines", stalls, [&] {
        nanakamado::ui::ReadCommandLineFiles(window.Host(), {path});
        while (Panel(window, 0).isEmpty()) QApplication::processEvents();
        window.repaint();  // and the pane's own layout of what it shows
    });
    const long peak = PeakRssKilobytes();
    std::printf("  %s, %s\n", qPrintable(Panel(window, 0)), qPrintable(Panel(window, 3)));
    const double fileKilobytes = static_cast<double>(std::max<qint64>(bytes, 1)) / 1024;
    std::printf("peak memory %.1f MB (before the file %.1f MB): %.1f x the file, %.1f x counting what it added\n",
                peak / 1024.0, baseline / 1024.0, static_cast<double>(peak) / fileKilobytes,
                static_cast<double>(peak - baseline) / fileKilobytes);
    return 0;
}

// Writes the 10 MB corpus to path from a child process; its size, or -1.
long long WriteCorpusInChild(const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    const pid_t child = fork();
    if (child == 0) {
        const std::string bytes = nanakamado::bench::MakeCorpusCp932();
        std::FILE* out = std::fopen(file.constData(), "wb");
        const bool written = out != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
        _exit(out != nullptr && std::fclose(out) == 0 && written ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return QFileInfo(path).size();
}

}  // namespace

int main(int argc, char** argv) {
    nanakamado::ui::MapLargeBlocksApart();  // as the program's own main does
    const bool wholeRun =
        std::none_of(argv + 1, argv + argc, [](const char* arg) { return std::strcmp(arg, "--load") == 0; });
    // The corpus as a file, read the way the window reads one named on the command line. It is
    // made in a child process, so that the peak memory below is the window's alone. A file named
    // on the command line is read instead.
    QTemporaryDir folder;
    const bool given = wholeRun && argc == 2;
    QString path = given ? QFile::decodeName(argv[1]) : folder.filePath(QStringLiteral("corpus.txt"));
    const long long corpusBytes = !wholeRun ? 0 : given ? QFileInfo(path).size() : WriteCorpusInChild(path);
    if (wholeRun && ((!given && !folder.isValid()) || corpusBytes <= 0)) {
        std::fprintf(stderr, "cannot %s %s\n", given ? "read" : "write", qPrintable(path));
        return 1;
    }
    QApplication application(argc, argv);
    nanakamado::ui::InstallFontSubstitutions();
    const QStringList args = QApplication::arguments();
    MainWindow window(std::make_unique<nanakamado::desktop::WindowDesktop>(), /*seed=*/20261216);
    window.show();
    QApplication::processEvents();

    if (const auto at = args.indexOf(QStringLiteral("--load")); at > 0 && at + 1 < args.size()) {
        return Load(window, args[at + 1]);
    }

    std::printf("corpus: %.1f MB\n", static_cast<double>(corpusBytes) / (1 << 20));
    const long baseline = PeakRssKilobytes();

    StallMeter stalls;
    Measure("read the file into the input pane", stalls,
            [&] { nanakamado::ui::ReadCommandLineFiles(window.Host(), {path}); });
    Measure("count the displayed lines (idle)", stalls, [&] {
        while (Panel(window, 0).isEmpty()) QApplication::processEvents();
    });
    std::printf("  panel 0 %s\n", qPrintable(Panel(window, 0)));
    Measure("Extract", stalls, [&] { nanakamado::ui::RunExtract(window.Host()); });
    std::printf("  %s words, panel 1 %s\n",
                qPrintable(QString::number(nanakamado::ui::PaneLineCount(window.Host().WordPane()))),
                qPrintable(Panel(window, 1)));
    window.findChild<QComboBox*>(QStringLiteral("ComboBox3"))->setCurrentIndex(3);
    window.OnWalkCountChosen();
    Measure("Generate 10,000 (with analysis)", stalls, [&] { nanakamado::ui::RunGenerate(window.Host()); });
    std::printf("  %s\n", qPrintable(Panel(window, 2)));
    Measure("Generate 10,000 (model current)", stalls, [&] { nanakamado::ui::RunGenerate(window.Host()); });
    std::printf("  %s\n", qPrintable(Panel(window, 2)));
    const long peak = PeakRssKilobytes();
    std::printf("peak memory %.1f MB (before the corpus %.1f MB): %.1f x the file\n", peak / 1024.0, baseline / 1024.0,
                static_cast<double>(peak) * 1024 / static_cast<double>(corpusBytes));
    return 0;
}
