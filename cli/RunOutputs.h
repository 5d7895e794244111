// The files a run reads and writes, and the one rule for its outputs: each output a file of its
// own, none of them an input, standard output taken by one of them at most.
#pragma once

#include "cli/Commands.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace yammle {

class RunFiles {
  public:
    // A file as the user named it.
    struct NamedFile {
        std::string option;
        std::filesystem::path name;
        std::string part;
    };

    // option: how the user gave the file ("--voice", "IN").
    void addInput(std::string option, std::filesystem::path name);

    // part: which file of a batch it is ("line 2"), empty for a single file.
    void addOutput(std::string option, std::filesystem::path name, std::string part = {});

    // The numbered files of a batch of count (see batchFileName); unit names one of its parts.
    void addBatch(const std::string& option, const std::filesystem::path& name, int32_t count,
                  std::string_view unit);

    // One line naming both options and the file of the first clash, or none. Every way of
    // naming a file counts: relative and absolute names, "..", links and hard links.
    [[nodiscard]] std::optional<std::string> firstClash() const;

  private:
    std::vector<NamedFile> inputs;
    std::vector<NamedFile> outputs;
};

// The clash among the files of a render, a conversion, or a say of lineCount lines (named by
// their ids when a script gives them).
[[nodiscard]] std::optional<std::string> renderFileClash(const RenderRequest& request);
[[nodiscard]] std::optional<std::string> convertFileClash(const ConvertRequest& request);
[[nodiscard]] std::optional<std::string> sayFileClash(const SayRequest& request, int32_t lineCount,
                                                      const std::vector<std::string>& ids = {});

} // namespace yammle
