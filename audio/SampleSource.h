// A run of samples read from the front, a block at a time.
#pragma once

#include <cstddef>
#include <span>

namespace yammle {

class SampleSource {
  public:
    SampleSource() = default;
    SampleSource(const SampleSource&) = delete;
    SampleSource& operator=(const SampleSource&) = delete;
    virtual ~SampleSource() = default;

    // Writes the next samples, at most out.size() of them, and returns how many: fewer only at
    // the run's end, 0 once it is reached.
    virtual size_t read(std::span<double> out) = 0;
};

// The samples of a buffer the caller keeps.
class BufferSource : public SampleSource {
  public:
    explicit BufferSource(std::span<const double> samples) : samples_(samples) {}
    size_t read(std::span<double> out) override;

  private:
    std::span<const double> samples_;
};

} // namespace yammle
