// The sound files the yammle program writes, for comparing the library's samples with them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace yammle {

// The samples of a mono WAV file as libsndfile reads them: floats of a float file, shorts of a
// 16-bit one. Empty when the file cannot be read.
std::vector<float> wavFloats(const std::string& path);
std::vector<int16_t> wavShorts(const std::string& path);

// Runs the yammle program with the arguments; true when it exited with status 0. Its peak
// memory in KiB goes to peakKib when given.
bool runYammleProgram(const std::vector<std::string>& arguments, const std::string& folder,
                      long* peakKib = nullptr);

} // namespace yammle
