// The two-pole digital formant resonator of Klatt's formant synthesiser:
// y[i] = A·x[i] + B·y[i − 1] + C·y[i − 2], starting from rest. Its sample loop is the voice's
// (VoiceLanes.cpp), which changes the coefficients only where the glide steps, so that between
// steps it does nothing but multiply and add.
#pragma once

namespace yammle {

struct ResonatorCoefficients {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
};

// C = −exp(−2π·W / fs), B = 2·exp(−π·W / fs)·cos(2π·F / fs), A = 1 − B − C, with π and 2π at
// fifteen digits; A gives unit gain at 0 Hz.
[[nodiscard]] ResonatorCoefficients tuneResonator(double centreHz, double bandwidthHz);

} // namespace yammle
