// Drives the real window: the 10 MB corpus into the input pane, Extract, then Generate 10,000
// walks, reporting each step's time, the longest stall of the event loop and the peak memory.
// With --screenshot OUT.png [--sample FILE] it instead fills the window from a sample text
// and saves a picture of it.
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>

#include "corpus.h"
#include "documents/text_reader.h"
#include "ui/load_commands.h"
#include "ui/main_window.h"

namespace {

using nanakamado::ui::MainWindow;

QString Panel(const MainWindow& window, int i) {
    return window.findChild<QLabel*>(QStringLiteral("StatusPanel%1").arg(i))->text();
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
    std::printf("%-34s %8lld ms   longest stall %5lld ms\n", name, static_cast<long long>(elapsed),
                static_cast<long long>(stalls.StopWorst()));
}

int Screenshot(MainWindow& window, const QString& out, const QString& sample) {
    nanakamado::ui::ReadCommandLineFiles(window.Host(), {sample});  // as if named on the command line
    window.Extract();
    window.findChild<QComboBox*>(QStringLiteral("ComboBox3"))->setCurrentIndex(1);
    window.OnWalkCountChosen();
    window.Generate();
    QApplication::processEvents();
    const bool saved = window.grab().save(out);
    std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(out));
    return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    nanakamado::ui::InstallFontSubstitutions();
    const QStringList args = QApplication::arguments();
    MainWindow window(/*seed=*/20261216);
    window.show();
    QApplication::processEvents();

    if (const auto at = args.indexOf(QStringLiteral("--screenshot")); at > 0 && at + 1 < args.size()) {
        const auto sampleAt = args.indexOf(QStringLiteral("--sample"));
        const QString sample = sampleAt > 0 && sampleAt + 1 < args.size()
                                   ? args[sampleAt + 1]
                                   : QStringLiteral(NANAKAMADO_EXAMPLES_DIR "/sample-sjis.txt");
        return Screenshot(window, args[at + 1], sample);
    }

    const long baseline = PeakRssKilobytes();
    QString text;
    std::size_t corpusBytes = 0;
    {
        const std::string bytes = nanakamado::bench::MakeCorpusCp932();
        corpusBytes = bytes.size();
        const std::vector<std::u16string> lines = nanakamado::DecodeTextLines(bytes).lines;
        for (const auto& line : lines) {
            text += QString::fromStdU16String(line);
            text += QLatin1Char('\n');
        }
        std::printf("corpus: %.1f MB Shift-JIS, %zu lines\n", static_cast<double>(corpusBytes) / (1 << 20),
                    lines.size());
    }

    StallMeter stalls;
    Measure("put the text into the input pane", stalls, [&] {
        window.Host().InputPane()->setPlainText(text);
        text.clear();
        text.squeeze();
    });
    Measure("count the displayed lines (idle)", stalls, [&] {
        while (Panel(window, 0).isEmpty()) QApplication::processEvents();
    });
    std::printf("  panel 0 %s\n", qPrintable(Panel(window, 0)));
    Measure("Extract", stalls, [&] { window.Extract(); });
    std::printf("  %s words, panel 1 %s\n", qPrintable(QString::number(window.Host().WordPane()->blockCount() - 1)),
                qPrintable(Panel(window, 1)));
    window.findChild<QComboBox*>(QStringLiteral("ComboBox3"))->setCurrentIndex(3);
    window.OnWalkCountChosen();
    Measure("Generate 10,000 (with analysis)", stalls, [&] { window.Generate(); });
    std::printf("  %s\n", qPrintable(Panel(window, 2)));
    Measure("Generate 10,000 (model current)", stalls, [&] { window.Generate(); });
    std::printf("  %s\n", qPrintable(Panel(window, 2)));
    const long peak = PeakRssKilobytes();
    std::printf("peak memory %.1f MB (before the corpus %.1f MB): %.1f x the Shift-JIS text\n", peak / 1024.0,
                baseline / 1024.0, static_cast<double>(peak) * 1024 / static_cast<double>(corpusBytes));
    return 0;
}
