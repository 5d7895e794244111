// Entry of the yammle command-line renderer: parses the command line and runs one subcommand.
#include "cli/CommandLine.h"
#include "cli/ConvertSubcommand.h"
#include "cli/InfoSubcommand.h"
#include "cli/PlaySubcommand.h"
#include "cli/RenderSubcommand.h"
#include "cli/SaySubcommand.h"
#include "cli/VoiceSubcommand.h"

#include <exception>
#include <iostream>
#include <unistd.h>

namespace yammle {

namespace {

ExitCode runCommand(const CommandRequest& request, Console& console) {
    if (const auto* render = std::get_if<RenderRequest>(&request)) {
        return runRender(*render, console);
    }
    if (const auto* convert = std::get_if<ConvertRequest>(&request)) {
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
    return runVoiceShow(std::get<VoiceShowRequest>(request), std::cout, console);
}

} // namespace

} // namespace yammle

int main(int argc, char** argv) {
    using namespace yammle;
    Console console(std::cerr, isatty(STDERR_FILENO) != 0);
    try {
        const ParsedCommandLine parsed = parseCommandLine(argc, argv, std::cout, std::cerr);
        if (!parsed.request) {
            return static_cast<int>(parsed.exitCode);
        }
        return static_cast<int>(runCommand(*parsed.request, console));
    } catch (const std::exception& error) {
        console.message(std::string("yammle: ") + error.what());
    }
    return static_cast<int>(ExitCode::Failure);
}
