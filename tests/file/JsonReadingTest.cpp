// Reading JSON with bounded nesting and unique keys: where the limits lie, and what is told.
#include "file/JsonReading.h"

#include <gtest/gtest.h>

namespace yammle {

namespace {

// Depth 2 gives "[[]]". A negative depth would turn into a huge size_t, so callers pass zero or
// more.
std::string nestedArrays(int depth) {
    return std::string(static_cast<size_t>(depth), '[') +
           std::string(static_cast<size_t>(depth), ']');
}

TEST(JsonReadingTest, NestingIsRefusedBeyondTheLimitOnly) {
    EXPECT_EQ(readJson(nestedArrays(JSON_DEPTH_MAX)).problem, JsonProblem::None);
    // One level past the limit is enough. No object encloses the arrays, so there is no key to
    // tell.
    const JsonReading tooDeep = readJson(nestedArrays(JSON_DEPTH_MAX + 1));
    EXPECT_EQ(tooDeep.problem, JsonProblem::TooDeep);
    EXPECT_EQ(tooDeep.key, "");

    // The depth is far beyond the limit, so a reader that recursed through all of it could exhaust
    // the stack. The key told is "b", the one whose value is too deep, not its neighbours.
    const JsonReading underKey =
        readJson(R"({"a": 1, "b": )" + nestedArrays(100000) + R"(, "c": 2})");
    EXPECT_EQ(underKey.problem, JsonProblem::TooDeep);
    EXPECT_EQ(underKey.key, "b");
}

TEST(JsonReadingTest, KeysAreUniqueWithinEachObject) {
    // The same key in sibling or nested objects is no repeat.
    const JsonReading fine = readJson(R"([{"a": 1}, {"a": 2, "b": {"a": 3, "b": {}}}, {"a": 4}])");
    EXPECT_EQ(fine.problem, JsonProblem::None);
    EXPECT_EQ(fine.document[1]["b"]["a"], 3);

    for (const char* text :
         {R"({"a": 1, "b": 2, "a": 3})", R"([{"x": 0}, {"b": 1, "\u0061": 2, "a": 3}])",
          R"({"a": {"b": {"a": 1, "a": 2}}})"}) {
        SCOPED_TRACE(text);
        const JsonReading repeated = readJson(text);
        EXPECT_EQ(repeated.problem, JsonProblem::DuplicateKey);
        EXPECT_EQ(repeated.key, "a");
    }
}

TEST(JsonReadingTest, NumbersOutOfRangeAndSyntaxErrorsAreToldShortly) {
    const JsonReading overflow = readJson(R"({"a": 1, "b": [1, -2e999]})");
    EXPECT_EQ(overflow.problem, JsonProblem::NumberOutOfRange);
    EXPECT_EQ(overflow.key, "b");
    EXPECT_EQ(overflow.detail, "-2e999");

    // The C++ \n puts a real line feed inside the JSON string, where only the escaped form is
    // allowed. The detail must name it without quoting the 100000 characters before it.
    const JsonReading syntax = readJson("{\"a\": \"" + std::string(100000, 'x') + "\n\"}");
    EXPECT_EQ(syntax.problem, JsonProblem::Syntax);
    EXPECT_LT(syntax.detail.size(), 300U);
    EXPECT_NE(syntax.detail.find("control character U+000A"), std::string::npos) << syntax.detail;

    // The first problem is the one told.
    EXPECT_EQ(readJson(R"({"a": 1, "a": 2, "b": 1e999})").problem, JsonProblem::DuplicateKey);
}

} // namespace

} // namespace yammle
