// The two-pole digital formant resonator of Klatt's formant synthesiser.
#pragma once

#include <array>

namespace yammle {

// y[i] = A·x[i] + B·y[i − 1] + C·y[i − 2], starting from rest. The coefficients follow the
// centre frequency and bandwidth only when tune() is called, so the sample loop does nothing
// but multiply and add.
class FormantResonator {
  public:
    // C = −exp(−2π·W / fs), B = 2·exp(−π·W / fs)·cos(2π·F / fs), A = 1 − B − C, with π and 2π
    // at fifteen digits; A gives unit gain at 0 Hz.
    void tune(double centreHz, double bandwidthHz);

    // A, B and C, in that order.
    [[nodiscard]] std::array<double, 3> coefficients() const { return {a, b, c}; }

    [[nodiscard]] double process(double x) {
        const double y = a * x + b * previous1 + c * previous2;
        previous2 = previous1;
        previous1 = y;
        return y;
    }

  private:
    double a = 0.0, b = 0.0, c = 0.0;
    double previous1 = 0.0; // y[i − 1]
    double previous2 = 0.0; // y[i − 2]
};

} // namespace yammle
