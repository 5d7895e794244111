// Entry of the yammle command-line renderer: parses the command line and runs one subcommand.
#include "cli/CommandLine.h"
#include "cli/ConvertSubcommand.h"
#include "cli/InfoSubcommand.h"
#include "cli/InterruptCleanup.h"
#include "cli/LeftoverCleanup.h"
#include "cli/PlaySubcommand.h"
#include "cli/RenderSubcommand.h"
#include "cli/SaySubcommand.h"
#include "cli/VoiceBlipsSubcommand.h"
#include "cli/VoiceSubcommand.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <new>
#include <unistd.h>
#include <vector>

namespace yammle {

namespace {

// The outputs a render writes, a sprite and its manifest counting as one; its timings are
// a companion to them, not counted.
int32_t renderOutputCount(const RenderRequest& request) {
    // A sprite makes request.count irrelevant here: a count of 8 with a saved voice gives 2 with a
    // sprite and 9 without.
    return (request.sprite ? 1 : request.count) + (request.saveVoicePath ? 1 : 0);
}

// Lists paths for the leftover cleanup, so unlike renderOutputCount it includes the timings and
// the sprite's manifest as entries of their own.
std::vector<std::filesystem::path> renderOutputs(const RenderRequest& request) {
    std::vector<std::filesystem::path> outputs{request.outputPath};
    for (const auto& path : {request.timingsPath, request.saveVoicePath}) {
        if (path) {
            outputs.push_back(*path);
        }
    }
    if (request.sprite) {
        outputs.push_back(request.manifestPath);
    }
    return outputs;
}

// Tries the request types one by one. For render and convert, leftovers of the output paths are
// removed and the signal handling is set up before the run starts writing.
ExitCode runCommand(const CommandRequest& request, Console& console) {
    if (const auto* render = std::get_if<RenderRequest>(&request)) {
        removeLeftoversOrReport(renderOutputs(*render), console);
        stopCleanlyOnSignals(renderOutputCount(*render));
        return runRender(*render, console);
    }
    if (const auto* convert = std::get_if<ConvertRequest>(&request)) {
        removeLeftoversOrReport({convert->outputPath}, console);
        stopCleanlyOnSignals(1);
        return runConvert(*convert, console);
    }
    if (const auto* info = std::get_if<InfoRequest>(&request)) {
        return runInfo(*info, std::cout, console);
    }
    if (const auto* say = std::get_if<SayRequest>(&request)) {
        return runSay(*say, console);
    }
    if (const auto* play = std::get_if<PlayRequest>(&request)) {
        return runPlay(*play, console);
    }
    if (std::holds_alternative<VoiceListRequest>(request)) {
        return runVoiceList(std::cout, console);
    }
    if (const auto* blips = std::get_if<VoiceBlipsRequest>(&request)) {
        // runVoiceBlips writes one file per group, so the number of groups is the number of
        // outputs.
        stopCleanlyOnSignals(static_cast<int32_t>(BLIP_GROUPS.size()));
        return runVoiceBlips(*blips, console);
    }
    // The one type left after the tests above. A request type added without its own branch would
    // end here, and std::get would throw std::bad_variant_access.
    return runVoiceShow(std::get<VoiceShowRequest>(request), std::cout, console);
}

// A report or help text that did not reach standard output (a full disk, a closed pipe) is a
// failure, not a success.
ExitCode checkStandardOutput(ExitCode exitCode, Console& console) {
    // Cleared so that a stale value from the run is not reported as the cause. If the stream had
    // failed before this point, errno may stay 0 and the message says "write error".
    errno = 0;
    std::cout.flush();
    // The stream's fail state persists, so this also catches a write that failed earlier in the
    // run. The fflush covers text that cout has already passed on to the C library's buffer.
    if (std::cout.fail() || std::fflush(stdout) != 0) {
        // Copied before the message is built, because the calls made for that may change errno.
        const int systemError = errno;
        console.message(std::string("yammle: cannot write to standard output: ") +
                        (systemError != 0 ? std::strerror(systemError) : "write error"));
        // A code that already tells of a problem is kept, so BadInput stays BadInput; only Success
        // is turned into Failure.
        return exitCode == ExitCode::Success ? ExitCode::Failure : exitCode;
    }
    return exitCode;
}

} // namespace

} // namespace yammle

int main(int argc, char** argv) {
    using namespace yammle;
    // Built outside the try block so that the handlers below can still report through it.
    Console console(std::cerr, isatty(STDERR_FILENO) != 0);
    try {
        const ParsedCommandLine parsed = parseCommandLine(argc, argv, std::cout, std::cerr);
        // Without a request the parser's own exit code is used. It passes through the output check
        // as well, so help text that was not written counts as a failure.
        const ExitCode exitCode =
            parsed.request ? runCommand(*parsed.request, console) : parsed.exitCode;
        return static_cast<int>(checkStandardOutput(exitCode, console));
    } catch (const std::bad_alloc&) {
        // std::bad_alloc derives from std::exception, so its handler has to come first to be
        // reached.
        console.message("yammle: not enough memory");
    } catch (const std::exception& error) {
        console.message(std::string("yammle: ") + error.what());
    }
    // Reached only after an exception was reported; the normal path returns inside the try block.
    return static_cast<int>(ExitCode::Failure);
}
