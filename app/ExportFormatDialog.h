// The Export Audio command's small dialog: sample format, sample rate and loudness target.
#pragma once

#include "file/OutputFormat.h"

#include <optional>

class QWidget;

namespace yammle {

inline constexpr double PROPOSED_LOUDNESS_LUFS = -16.0;

// Asks over owner how an export of this kind is written: 16-bit, 24-bit or (for WAV) float
// samples, which Ogg Vorbis has none of; 44100, 48000 or 22050 Hz; and, when ticked, the
// integrated loudness to normalise to. Nothing when the user cancelled.
[[nodiscard]] std::optional<AudioFormat> askExportFormat(QWidget* owner, OutputKind kind);

} // namespace yammle
