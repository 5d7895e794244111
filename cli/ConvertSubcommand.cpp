// `yammle convert`: a sequence file or standard audio file to another kind of file.
#include "cli/ConvertSubcommand.h"

#include "cli/ReportedFiles.h"

namespace yammle {

ExitCode runConvert(const ConvertRequest& request, Console& console) {
    LoadedSequence sequence;
    RunNotices notices;
    if (!loadInputOrReport(request.inputPath, sequence, console) ||
        !writeOutputOrReport(request.outputPath, request.outputKind, request.format,
                             sequence.buffer, sequence.totalSamples, console, notices)) {
        return ExitCode::Failure;
    }
    return ExitCode::Success;
}

} // namespace yammle
