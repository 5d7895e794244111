// The same files on every vector target: renders and lines with every effect, written as 16-bit
// (and 24-bit) files by yammle forced onto each target this processor runs, are byte for byte the
// files the program wrote before its kernels were rewritten over portable vectors (their FNV-1a
// digests).
#include "CliRunner.h"
#include "core/VectorTargets.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// The 64-bit FNV-1a digest of a file's bytes.
uint64_t digestOf(const std::filesystem::path& path) {
    // The FNV-1a offset basis, which is also the digest of an empty file.
    uint64_t digest = 0xcbf29ce484222325u;
    for (const char byte : readBytes(path)) {
        // The xor comes before the multiplication, as FNV-1a requires; the other order gives other
        // digests. The cast matters where char is signed: a byte of 0xff would otherwise widen to
        // 64 one bits and flip the upper part too. The product wraps modulo 2^64 by design.
        digest = (digest ^ static_cast<unsigned char>(byte)) * 0x100000001b3u;
    }
    return digest;
}

// One command line and the files it must write. The name serves only the failure trace.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    // Names are relative to the test's folder; a batch lists each numbered file.
    std::vector<std::pair<const char*, uint64_t>> files;
};

// Shared by the four voice cases, so a change to the text changes four digests.
const std::string LINE =
    "Well, there you are at last. Did you bring the old map from the tower? We leave at dawn!";

// A digest covers the whole file, so any option that alters a sample or the format needs a new
// one. The renders fix their seed; the say cases give none and rely on the same line coming out
// alike each time.
std::vector<Case> cases() {
    return {
        {"defaults",
         {"render", "--seed", "1", "-o", "defaults.wav"},
         {{"defaults.wav", 0x6c4ecb71d409d31a}}},
        {"every effect, low notes, a batch",
         {"render", "--seed", "42", "--duration", "5000", "--freq-from", "30", "--freq-to", "120",
          "--distort", "--filter", "--metallic", "--chorus", "--wobble", "--count", "2", "-o",
          "low.wav"},
         {{"low-1.wav", 0x201a7a968b77f24a}, {"low-2.wav", 0x14486563256d0513}}},
        {"every effect, high notes, widest chorus, fastest tremolo",
         {"render",     "--seed",    "99",
          "--duration", "8000",      "--freq-from",
          "400",        "--freq-to", "750",
          "--segments", "100",       "--min-segment",
          "65",         "--chorus",  "--chorus-amount",
          "90",         "--wobble",  "--wobble-rate",
          "80",         "--filter",  "--metallic",
          "--distort",  "-o",        "high.wav"},
         {{"high.wav", 0x2f795de9360b1944}}},
        {"resampled to 48000 Hz and lowered",
         {"render", "--seed", "7", "--filter", "--chorus", "--rate", "48000", "-o", "rate48.wav"},
         {{"rate48.wav", 0xf70382f995cce883}}},
        {"24-bit",
         {"render", "--seed", "11", "--wobble", "--metallic", "--format", "pcm24", "-o", "p24.wav"},
         {{"p24.wav", 0xb4596a4b46b0950e}}},
        {"a line in the chorus voice",
         {"say", LINE, "--voice", "ghost", "-o", "ghost.wav"},
         {{"ghost.wav", 0xe33c173f028cc838}}},
        {"a line in the metallic voice",
         {"say", LINE, "--voice", "robot", "-o", "robot.wav"},
         {{"robot.wav", 0xc082547f0457679f}}},
        {"a line in the filtered voice",
         {"say", LINE, "--voice", "radio-voice", "-o", "radio.wav"},
         {{"radio.wav", 0xf4cf6b8c71b4ab8c}}},
        {"a line in the wobbling voice",
         {"say", LINE, "--voice", "old-wizard", "-o", "wizard.wav"},
         {{"wizard.wav", 0x3d458b78830577ab}}},
        {"blips",
         {"say", "Hello there, traveller! Need a sword?", "--blips", "-o", "blips.wav"},
         {{"blips.wav", 0x94ca170df33e3bb5}}},
    };
}

TEST(VectorTargetTest, SixteenBitFilesAreTheSameOnEveryTarget) {
    std::string ran;
    // Only targets that this processor can run are tried, so a pass on one machine says nothing of
    // the others.
    for (const VectorTarget target : runnableVectorTargets()) {
        const std::string name = vectorTargetName(target);
        ran += " " + name;
        for (const Case& c : cases()) {
            SCOPED_TRACE(name + ": " + c.name);
            // A new folder for each target and case, so that a file left by an earlier run cannot
            // stand in for one that was not written.
            const TemporaryFolder folder;
            const RunResult result =
                runYammle(folder.path, c.arguments, {{{"YAMMLE_VECTOR_TARGET", name}}, {}});
            // A failed run ends the whole test, while a wrong digest below is reported and the
            // remaining files and targets are still compared.
            ASSERT_EQ(result.exitCode, 0) << result.err;
            for (const auto& [file, digest] : c.files) {
                EXPECT_EQ(digestOf(folder / file), digest) << file;
            }
        }
    }
    // Kept in the test report and printed, so that a reader can tell which targets a pass covers.
    RecordProperty("vector_targets", ran);
    std::cout << "[ targets  ]" << ran << '\n';
}

} // namespace

} // namespace yammle
