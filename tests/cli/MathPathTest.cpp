// The renderer's vector math path: forced to the scalar fallback through the environment, a render
// keeps every draw, boundary and effect of the default path, and its samples stay within 1e-12.
#include "CliRunner.h"
#include "synth/VectorMath.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace yammle {

namespace {

constexpr const char* FORCE_SCALAR = "YAMMLE_SCALAR_MATH";

TEST(MathPathTest, ForcedScalarFallbackMatchesTheChosenPath) {
    struct Case {
        const char* name;
        std::vector<std::string> options;
    };
    const Case cases[] = {
        {"defaults", {"--seed", "1"}},
        {"every effect, low notes",
         {"--seed", "42", "--duration", "5000", "--freq-from", "30", "--freq-to", "120",
          "--distort", "--filter", "--metallic", "--chorus", "--wobble", "--count", "2"}},
        {"every effect, high notes, widest chorus, fastest tremolo",
         {"--seed",
          "99",
          "--duration",
          "8000",
          "--freq-from",
          "400",
          "--freq-to",
          "750",
          "--segments",
          "100",
          "--min-segment",
          "65",
          "--chorus",
          "--chorus-amount",
          "90",
          "--wobble",
          "--wobble-rate",
          "80",
          "--metallic",
          "--filter"}},
        // Its fourth sequence holds a resonant band-pass that once took the vector path 7e-12
        // away from the reference.
        {"filter over the whole note range",
         {"--seed", "21", "--count", "4", "--duration", "8000", "--freq-from", "30", "--freq-to",
          "750", "--filter", "--metallic", "--chorus", "--chorus-amount", "90", "--wobble"}},
    };
    bool anySampleDiffers = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryFolder chosen;
        const TemporaryFolder scalar;
        std::vector<std::string> arguments = {"render", "--timings", "t.json", "-o", "s.yt"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(runYammle(chosen.path, arguments, {{}, {FORCE_SCALAR}}).exitCode, 0);
        ASSERT_EQ(runYammle(scalar.path, arguments, {{{FORCE_SCALAR, "1"}}, {}}).exitCode, 0);

        // Same draws, boundaries, notes, presets and effects: the timings agree to the byte.
        EXPECT_EQ(readBytes(chosen / "t.json"), readBytes(scalar / "t.json"));
        for (const auto& entry : std::filesystem::directory_iterator(chosen.path)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() != ".yt") {
                continue;
            }
            SCOPED_TRACE(name);
            const std::vector<double> fast = readSequenceValues(chosen / name);
            const std::vector<double> reference = readSequenceValues(scalar / name);
            ASSERT_EQ(fast.size(), reference.size());
            for (size_t i = 0; i < fast.size(); ++i) {
                ASSERT_LE(std::abs(fast[i] - reference[i]), 1e-12) << "sample " << i;
                anySampleDiffers = anySampleDiffers || fast[i] != reference[i];
            }
        }
    }
    // Where the vector path exists, the variable really forced the other one.
    EXPECT_EQ(anySampleDiffers, vectorMathAvailable());
}

// The variable's earlier name still forces the scalar path: a script that set it keeps its
// renders byte for byte.
TEST(MathPathTest, EarlierNameOfTheVariableStillForcesTheScalarPath) {
    const TemporaryFolder folder;
    const std::vector<std::string> render = {"render", "--seed", "7", "--chorus", "--wobble"};
    const auto renderTo = [&](const std::string& name, const RunEnvironment& environment) {
        std::vector<std::string> arguments = render;
        arguments.insert(arguments.end(), {"-o", name});
        ASSERT_EQ(runYammle(folder.path, arguments, environment).exitCode, 0);
    };
    renderTo("math.yt", {{{FORCE_SCALAR, "1"}}, {}});
    renderTo("sines.yt", {{{"YAMMLE_SCALAR_SINES", "1"}}, {FORCE_SCALAR}});
    EXPECT_EQ(readBytes(folder / "sines.yt"), readBytes(folder / "math.yt"));
}

} // namespace

} // namespace yammle
