// The setting table as the command line sees it: every row is an option with the table's
// name, limits and default.
#include "core/SettingTable.h"

#include "cli/CommandLine.h"

#include <sstream>

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Walks the setting table and, for each row, parses a render command line with that row's option
// at its low limit, at its high limit, one step outside each, and left out. parseRender calls the
// parser directly on a fixed base command, so no program is started, and keeps the error text
// beside the result. renderedSetting then reads the row's field back out of the parsed request. A
// test must first assert that a request exists, because renderedSetting dereferences it without
// checking.
struct Parse {
    ParsedCommandLine parsed;
    std::string err;
};

Parse parseRender(const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {"yammle", "render", "-o", "out.wav", "--seed", "1"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<const char*> argv;
    // argv points into the strings of arguments, so that vector must be complete before this loop;
    // growing it afterwards could leave the pointers dangling.
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    Parse result;
    result.parsed = parseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
    result.err = err.str();
    return result;
}

int32_t renderedSetting(const Parse& parse, const SettingRow& row) {
    return std::get<RenderRequest>(*parse.parsed.request).generator.settings.*row.field;
}

TEST(SettingTableOptions, AcceptTheLimitsRefuseBeyondThemAndDefaultToTheStartValue) {
    for (const SettingRow& row : SETTING_TABLE) {
        SCOPED_TRACE(std::string(row.name));
        const std::string option = "--" + std::string(row.name);
        // The pitch limits are tried one at a time, each within the other's start value.
        const bool isFrom = row.field == &GeneratorSettings::freqFromHz;
        const bool isTo = row.field == &GeneratorSettings::freqToHz;
        // freqToHz at its low limit is sent with --freq-from 30, and freqFromHz at its high limit
        // with --freq-to 750, so the two ends stay in order. Other rows get an empty partner.
        const std::vector<std::string> lowPartner =
            isTo ? std::vector<std::string>{"--freq-from", "30"} : std::vector<std::string>{};
        const std::vector<std::string> highPartner =
            isFrom ? std::vector<std::string>{"--freq-to", "750"} : std::vector<std::string>{};

        std::vector<std::string> low = {option, std::to_string(row.low)};
        low.insert(low.end(), lowPartner.begin(), lowPartner.end());
        const Parse atLow = parseRender(low);
        ASSERT_TRUE(atLow.parsed.request) << atLow.err;
        EXPECT_EQ(renderedSetting(atLow, row), row.low);

        std::vector<std::string> high = {option, std::to_string(row.high)};
        high.insert(high.end(), highPartner.begin(), highPartner.end());
        const Parse atHigh = parseRender(high);
        ASSERT_TRUE(atHigh.parsed.request) << atHigh.err;
        EXPECT_EQ(renderedSetting(atHigh, row), row.high);

        const std::string rangeMessage = option + " must be a whole number from " +
                                         std::to_string(row.low) + " to " +
                                         std::to_string(row.high);
        // A row from 0 to 10 would try -1 and 11. The minus sign must be read as part of the value
        // and refused for its range, not taken for another option.
        for (const int32_t beyond : {row.low - 1, row.high + 1}) {
            const Parse refused = parseRender({option, std::to_string(beyond)});
            EXPECT_FALSE(refused.parsed.request);
            EXPECT_EQ(refused.parsed.exitCode, ExitCode::BadInput);
            EXPECT_NE(refused.err.find(rangeMessage), std::string::npos) << refused.err;
        }

        const Parse byDefault = parseRender({});
        ASSERT_TRUE(byDefault.parsed.request);
        EXPECT_EQ(renderedSetting(byDefault, row), startValueOf(row));
    }
}

} // namespace

} // namespace yammle
