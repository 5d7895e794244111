// Whole processes side by side: the `yammle` program against espeak-ng's Klatt voice, a speech
// synthesiser a user might otherwise pick, on the same work. Each iteration runs one process of
// each in turn, so that both meet the same machine; the figure is seconds of audio made per
// CPU-second (user and system time of the process), start-up included, over at least two
// CPU-seconds of yammle, enough pairs for the drift of a shared machine to even out. The
// reported time is the yammle process's CPU time.
#include "support/ChildProcess.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sndfile.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// The program built beside this benchmark, or another build named by YAMMLE_BENCH_PROGRAM (to
// compare two versions against the same yardstick).
const std::string YAMMLE = [] {
    const char* other = std::getenv("YAMMLE_BENCH_PROGRAM");
    return std::string(other != nullptr && *other != '\0' ? other : YAMMLE_PROGRAM);
}();
const std::string ESPEAK = "espeak-ng";
// A character's script: fourteen lines of a village's talk.
const std::filesystem::path SCRIPT = YAMMLE_BENCH_SCRIPT;
const std::string LINE = "Hello there, traveller. The road ahead is long and dark.";
// A line that espeak-ng speaks in about the two seconds of a default render (1.97 s).
const std::string SHORT_LINE = "The road ahead is long and dark.";

const std::vector<std::string> EVERY_EFFECT = {"--distort", "--filter", "--metallic", "--chorus",
                                               "--wobble"};

// Runs a program to its end with its output discarded. Returns its CPU seconds, or a negative
// number when it could not start or did not succeed.
double cpuSecondsOf(const std::vector<std::string>& arguments) {
    yammle::ChildProcess child;
    rusage usage{};
    if (!child.start(arguments, "/dev/null", "/dev/null") || !child.finish(usage)) {
        return -1;
    }
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Seconds of audio in the sound files of a folder.
double audioSecondsIn(const std::filesystem::path& folder) {
    double seconds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SF_INFO info{};
        SNDFILE* file = sf_open(entry.path().c_str(), SFM_READ, &info);
        if (file != nullptr) {
            seconds += static_cast<double>(info.frames) / info.samplerate;
            sf_close(file);
        }
    }
    return seconds;
}

// A folder of its own for one side's output, emptied before each run.
class OutputFolder {
  public:
    explicit OutputFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("yammle-versus-" + std::to_string(getpid()) + "-" + name)) {
        std::filesystem::create_directories(path_);
    }
    ~OutputFolder() { std::filesystem::remove_all(path_); }
    OutputFolder(const OutputFolder&) = delete;
    OutputFolder& operator=(const OutputFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    [[nodiscard]] std::string file(const std::string& name) const {
        return (path_ / name).string();
    }
    void empty() const {
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            std::filesystem::remove(entry.path());
        }
    }

  private:
    std::filesystem::path path_;
};

// The script's lines `times` over, as a text file in folder.
std::string repeatedScript(const OutputFolder& folder, int times) {
    std::ifstream input(SCRIPT);
    std::stringstream text;
    text << input.rdbuf();
    const std::string path = folder.file("script.txt");
    std::ofstream output(path);
    for (int i = 0; i < times; ++i) {
        output << text.str();
    }
    return path;
}

struct Side {
    std::vector<std::string> arguments;
    double cpuSeconds = 0;
    double audioSeconds = 0;
};

// Runs both commands in turn, each into its own emptied folder, as many times as the benchmark
// asks, and reports each side's audio seconds per CPU-second and their ratio.
void runSideBySide(benchmark::State& state, Side& yammle, Side& espeak,
                   const OutputFolder& yammleFolder, const OutputFolder& espeakFolder) {
    // One run of a side; false when it could not run.
    const auto run = [&state](Side& side, const OutputFolder& folder) {
        folder.empty();
        const double cpu = cpuSecondsOf(side.arguments);
        if (cpu < 0) {
            state.SkipWithError((side.arguments.front() + " could not run").c_str());
            return false;
        }
        side.cpuSeconds += cpu;
        side.audioSeconds += audioSecondsIn(folder.path());
        return true;
    };
    for (auto _ : state) {
        const double cpuBefore = yammle.cpuSeconds;
        if (!run(yammle, yammleFolder) || !run(espeak, espeakFolder)) {
            return;
        }
        state.SetIterationTime(yammle.cpuSeconds - cpuBefore);
    }
    const double yammleRate = yammle.audioSeconds / yammle.cpuSeconds;
    const double espeakRate = espeak.audioSeconds / espeak.cpuSeconds;
    state.counters["yammle_audio_per_cpu_s"] = yammleRate;
    state.counters["espeak_audio_per_cpu_s"] = espeakRate;
    state.counters["ratio"] = yammleRate / espeakRate;
}

// espeak-ng's Klatt voice speaking text (the line itself, or "-f" and a file) into folder.
Side espeakSpeaking(const OutputFolder& folder, const std::vector<std::string>& text) {
    Side espeak{{ESPEAK, "-v", "en+klatt", "-w", folder.file("speech.wav")}};
    espeak.arguments.insert(espeak.arguments.end(), text.begin(), text.end());
    return espeak;
}

std::vector<std::string> withEveryEffect(std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), EVERY_EFFECT.begin(), EVERY_EFFECT.end());
    return arguments;
}

// The script spoken as babble line by line with every effect allowed, the argument's number of
// times over, against espeak-ng speaking the same text.
void BM_ScriptSpoken(benchmark::State& state) {
    const OutputFolder yammleFolder("script-yammle");
    const OutputFolder espeakFolder("script-espeak");
    const OutputFolder texts("script-text");
    const std::string script = repeatedScript(texts, static_cast<int>(state.range(0)));
    Side yammle{withEveryEffect(
        {YAMMLE, "say", "--lines", script, "--output", yammleFolder.file("line.wav")})};
    Side espeak = espeakSpeaking(espeakFolder, {"-f", script});
    runSideBySide(state, yammle, espeak, yammleFolder, espeakFolder);
}
BENCHMARK(BM_ScriptSpoken)
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

// One line spoken with the default settings, against espeak-ng speaking it.
void BM_LineSpoken(benchmark::State& state) {
    const OutputFolder yammleFolder("line-yammle");
    const OutputFolder espeakFolder("line-espeak");
    Side yammle{{YAMMLE, "say", LINE, "--output", yammleFolder.file("line.wav")}};
    Side espeak = espeakSpeaking(espeakFolder, {LINE});
    runSideBySide(state, yammle, espeak, yammleFolder, espeakFolder);
}
BENCHMARK(BM_LineSpoken)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

// A render of the argument's number of 8-second sequences with every effect allowed, against
// espeak-ng speaking the script once (9 sequences) or ten times over (more).
void BM_RenderBatch(benchmark::State& state) {
    const OutputFolder yammleFolder("batch-yammle");
    const OutputFolder espeakFolder("batch-espeak");
    const OutputFolder texts("batch-text");
    const auto count = static_cast<int>(state.range(0));
    const std::string script = repeatedScript(texts, count > 9 ? 10 : 1);
    Side yammle{
        withEveryEffect({YAMMLE, "render", "--count", std::to_string(count), "--duration", "8000",
                         "--seed", "7", "--output", yammleFolder.file("babble.wav")})};
    Side espeak = espeakSpeaking(espeakFolder, {"-f", script});
    runSideBySide(state, yammle, espeak, yammleFolder, espeakFolder);
}
BENCHMARK(BM_RenderBatch)
    ->Arg(9)
    ->Arg(90)
    ->UseManualTime()
    ->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

// A single default render (2 seconds), against espeak-ng speaking a line of about that length.
void BM_RenderSingle(benchmark::State& state) {
    const OutputFolder yammleFolder("single-yammle");
    const OutputFolder espeakFolder("single-espeak");
    Side yammle{{YAMMLE, "render", "--seed", "7", "--output", yammleFolder.file("babble.wav")}};
    Side espeak = espeakSpeaking(espeakFolder, {SHORT_LINE});
    runSideBySide(state, yammle, espeak, yammleFolder, espeakFolder);
}
BENCHMARK(BM_RenderSingle)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
