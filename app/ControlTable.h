// The MainWindow's layout: its title and size, its menu items and its 25 controls in order.
#pragma once

#include "app/ControlId.h"
#include "core/SettingTable.h"
#include "sequence/PlannerArithmetic.h"

#include <array>
#include <cstdint>

namespace yammle {

inline constexpr const char* MAIN_WINDOW_TITLE = "Yammle Tolvex v" YAMMLE_PROGRAM_VERSION;

// What the status label says when the planner cannot meet the settings' criteria.
inline constexpr const char* CANNOT_MEET_CRITERIA_TEXT = "Cannot Meet Criteria!";
// The client area; the menu bar takes its height out of it.
inline constexpr int32_t MAIN_WINDOW_WIDTH = 541;
inline constexpr int32_t MAIN_WINDOW_HEIGHT = 245;

struct MenuItemSpec {
    const char* menuTitle;
    MenuId id;
    const char* text; // the part after the tab is shown right-aligned; it is not a shortcut
};

inline constexpr std::array<MenuItemSpec, 7> MAIN_WINDOW_MENU = {{
    {"File", MenuId::MenuOpen, "Open\tCtrl+O"},
    {"File", MenuId::MenuSave, "Save\tCtrl+S"},
    {"File", MenuId::MenuOpenVoice, "Open Voice..."},
    {"File", MenuId::MenuSaveVoice, "Save Voice..."},
    {"File", MenuId::MenuExportAudio, "Export Audio..."},
    {"?", MenuId::MenuAbout, "About"},
    {"?", MenuId::MenuHelp, "Help"},
}};

enum class ControlKind {
    PlayButton,
    VerticalSlider, // maximum at the top
    HorizontalSlider,
    CheckBox,
    GroupFrame,
    Label, // left-aligned, wraps at word boundaries
    ProgressBar,
};

// Places are in pixels from the top left of the area below the menu bar. Sliders take range
// and start value from the setting they drive; the progress bar counts the planner's
// reported attempts; other kinds ignore the range.
struct ControlRow {
    ControlId id;
    ControlKind kind;
    int32_t x, y, width, height;
    int32_t minimum, maximum, startValue;
    const char* caption;
};

// In the order of creation, which is also the keyboard focus order.
inline constexpr std::array<ControlRow, 25> MAIN_WINDOW_CONTROLS = {{
    // clang-format off
    //  id                                  kind                           x    y    w    h   min   max  start  caption
    {ControlId::PlayButton,             ControlKind::PlayButton,       400,  28, 110,  90,   0,    0,    0, "Play"},
    {ControlId::DurationSlider,         ControlKind::VerticalSlider,    40,  50,  20, 130, DURATION_SETTING.low, DURATION_SETTING.high, startValueOf(DURATION_SETTING), ""},
    {ControlId::FreqFromSlider,         ControlKind::VerticalSlider,    90,  50,  20, 130, FREQ_FROM_SETTING.low, FREQ_FROM_SETTING.high, startValueOf(FREQ_FROM_SETTING), ""},
    {ControlId::FreqToSlider,           ControlKind::VerticalSlider,   140,  50,  20, 130, FREQ_TO_SETTING.low, FREQ_TO_SETTING.high, startValueOf(FREQ_TO_SETTING), ""},
    {ControlId::DistortBox,             ControlKind::CheckBox,         330,  40,  60,  20,   0,    1,    0, "Distort"},
    {ControlId::FilterBox,              ControlKind::CheckBox,         330,  70,  60,  20,   0,    1,    0, "Filter"},
    {ControlId::MetallicBox,            ControlKind::CheckBox,         330, 100,  60,  20,   0,    1,    0, "Metallic"},
    {ControlId::ChorusBox,              ControlKind::CheckBox,         330, 130,  50,  20,   0,    1,    0, "Chorus"},
    {ControlId::WobbleBox,              ControlKind::CheckBox,         330, 160,  60,  20,   0,    1,    0, "Wobble"},
    {ControlId::RepeatBox,              ControlKind::CheckBox,         330, 200,  60,  20,   0,    1,    0, "Repeat"},
    {ControlId::EffectsFrame,           ControlKind::GroupFrame,       320,  10, 210, 180,   0,    0,    0, "Effects On Segments"},
    {ControlId::ChorusAmountSlider,     ControlKind::HorizontalSlider, 390, 132, 130,  20, CHORUS_AMOUNT_SETTING.low, CHORUS_AMOUNT_SETTING.high, startValueOf(CHORUS_AMOUNT_SETTING), ""},
    {ControlId::WobbleRateSlider,       ControlKind::HorizontalSlider, 390, 162, 130,  20, WOBBLE_RATE_SETTING.low, WOBBLE_RATE_SETTING.high, startValueOf(WOBBLE_RATE_SETTING), ""},
    {ControlId::SegmentCountSlider,     ControlKind::VerticalSlider,   190,  50,  20, 130, SEGMENT_COUNT_SETTING.low, SEGMENT_COUNT_SETTING.high, startValueOf(SEGMENT_COUNT_SETTING), ""},
    {ControlId::MinSegmentLengthSlider, ControlKind::VerticalSlider,   240,  50,  20, 130, MIN_SEGMENT_SETTING.low, MIN_SEGMENT_SETTING.high, startValueOf(MIN_SEGMENT_SETTING), ""},
    {ControlId::DurationLabel,          ControlKind::Label,             20,  30,  50,  20,   0,    0,    0, "Duration"},
    {ControlId::FreqFromLabel,          ControlKind::Label,             70,  30,  50,  20,   0,    0,    0, "Frq From"},
    {ControlId::FreqToLabel,            ControlKind::Label,            130,  30,  40,  20,   0,    0,    0, "Frq To"},
    {ControlId::EnvSlider,              ControlKind::VerticalSlider,   290,  50,  20, 130, ENVELOPE_SETTING.low, ENVELOPE_SETTING.high, startValueOf(ENVELOPE_SETTING), ""},
    {ControlId::SequenceFrame,          ControlKind::GroupFrame,        10,  10, 305, 180,   0,    0,    0, "Yammle Sequence"},
    {ControlId::SegmentCountLabel,      ControlKind::Label,            170,  20,  50,  30,   0,    0,    0, "Num Of Sgmts"},
    {ControlId::MinSegmentLengthLabel,  ControlKind::Label,            220,  20,  50,  30,   0,    0,    0, "Min Sgmt Length"},
    {ControlId::EnvLabel,               ControlKind::Label,            280,  30,  20,  20,   0,    0,    0, "Env"},
    {ControlId::ProgressBar,            ControlKind::ProgressBar,       10, 200, 150,  10,   0, REPORTED_ATTEMPTS, 0, ""},
    {ControlId::StatusLabel,            ControlKind::Label,            170, 200, 100,  20,   0,    0,    0, ""},
    // clang-format on
}};

} // namespace yammle
