// The numbers of the MainWindow's controls and menu items, the keys of its event dispatch.
#pragma once

#include <cstdint>

namespace yammle {

// Numbers the controls and menu items so that a WindowEvent can carry either as a plain int32_t,
// which dispatchEvent casts back by the event's kind. The two ranges overlap (2 is both
// DurationSlider and MenuSave), so a number means nothing without that kind.
enum class ControlId : int32_t {
    DurationSlider = 2,
    FreqFromSlider = 3,
    DistortBox = 5,
    FilterBox = 6,
    MetallicBox = 7,
    ChorusBox = 8,
    WobbleBox = 9,
    EffectsFrame = 10,
    ChorusAmountSlider = 11,
    WobbleRateSlider = 12,
    FreqToSlider = 13,
    SegmentCountSlider = 14,
    MinSegmentLengthSlider = 15,
    DurationLabel = 16,
    FreqFromLabel = 17,
    FreqToLabel = 18,
    EnvSlider = 19,
    SequenceFrame = 20,
    SegmentCountLabel = 21,
    MinSegmentLengthLabel = 22,
    EnvLabel = 23,
    RepeatBox = 24,
    ProgressBar = 25,
    StatusLabel = 26,
    PlayButton = 30,
};

enum class MenuId : int32_t {
    MenuOpen = 1,
    MenuSave = 2,
    MenuAbout = 3,
    MenuHelp = 4,
    MenuOpenVoice = 5,
    MenuSaveVoice = 6,
    MenuExportAudio = 7,
};

} // namespace yammle
