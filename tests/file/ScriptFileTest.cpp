// Scripts of lines: CSV as RFC 4180 writes it, JSON arrays, and ids that must be safe parts of
// file names.
#include "file/ScriptFile.h"

#include "file/CsvTable.h"

#include <gtest/gtest.h>

namespace yammle {

namespace {

using Fields = std::vector<std::vector<std::string>>;

Fields fieldsOf(const CsvTable& table) {
    Fields fields;
    for (const CsvRecord& record : table.records) {
        fields.push_back(record.fields);
    }
    return fields;
}

// Quoted fields hold commas, line breaks and doubled quotes; LF and CR LF end records; blank
// lines are no records; a record's line is where it starts.
TEST(ScriptFileTest, CsvFieldsKeepTheirQuotedCommasLineBreaksAndQuotes) {
    const std::pair<const char*, Fields> cases[] = {
        {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"\"x, y\",\"say \"\"hi\"\"\"\n", {{"x, y", "say \"hi\""}}},
        {"\"two\nlines\",\"crlf\r\nkept\"\r\n", {{"two\nlines", "crlf\r\nkept"}}},
        {"a,,\n\n,b\n", {{"a", "", ""}, {"", "b"}}},
        {"it's,5\" tall\n", {{"it's", "5\" tall"}}},
        {"\"\",x\n", {{"", "x"}}},
    };
    for (const auto& [text, fields] : cases) {
        SCOPED_TRACE(text);
        const CsvTable table = readCsv(text);
        EXPECT_EQ(table.problem, "");
        EXPECT_EQ(fieldsOf(table), fields);
    }
    const CsvTable lines = readCsv("h\n\"a\nb\"\nc\n");
    ASSERT_EQ(lines.records.size(), 3U);
    EXPECT_EQ(lines.records[2].lineNumber, 4U);
    EXPECT_EQ(readCsv("a\n\"open\nstill").problem, "line 2: a quoted field is never closed");
    EXPECT_EQ(readCsv("\"a\"b,c\n").problem,
              "line 1: only a comma or the line's end may follow a closing quote");
}

// Both kinds of script give the same lines; a voice is optional; ids that cannot be part of a
// file name, and ids given twice, are refused naming the line.
TEST(ScriptFileTest, ScriptsGiveIdsTextsAndVoices) {
    const Script csv = readScript("text,id,voice\n\"Hi, you\",a_1,robot\n...,b-2,\n", "s.CSV");
    const Script json = readScript(
        R"([{"id": "a_1", "text": "Hi, you", "voice": "robot"}, {"text": "...", "id": "b-2"}])",
        "s.json");
    for (const Script* script : {&csv, &json}) {
        ASSERT_EQ(script->problem, "");
        ASSERT_EQ(script->lines.size(), 2U);
        EXPECT_EQ(script->lines[0].id, "a_1");
        EXPECT_EQ(script->lines[0].text, "Hi, you");
        EXPECT_EQ(script->lines[0].voice, "robot");
        EXPECT_EQ(script->lines[1].voice, std::nullopt);
    }
    EXPECT_EQ(csv.lines[1].where, "line 3");
    EXPECT_EQ(json.lines[1].where, "item 2");

    const std::pair<const char*, const char*> bad[] = {
        {"id,text\na/b,Hi\n", "line 2 has the id \"a/b\", which cannot be part of a file name"},
        {"id,text\nx,Hi\n..,Ho\n", "line 3 has the id \"..\""},
        {"id,text\n\"a\tb\",Hi\n", "line 2 has the id \"a\tb\""},
        {"id,text\nx\\y,Hi\n", "line 2 has the id \"x\\y\""},
        {"id,text\n,Hi\n", "line 2 has no id"},
        {"id,text\nx,Hi\n\"x\",Ho\n", "line 3 has the id \"x\" that an earlier line has"},
        {"name,text\nx,Hi\n", "line 1: the header row needs the columns id and text"},
        {"id,text\nx,Hi,extra\n", "line 2 has 3 fields; the header row has 2"},
    };
    for (const auto& [text, problem] : bad) {
        SCOPED_TRACE(text);
        EXPECT_NE(readScript(text, "s.csv").problem.find(problem), std::string::npos)
            << readScript(text, "s.csv").problem;
    }
    const std::pair<const char*, const char*> badJson[] = {
        {R"({"id": "x", "text": "Hi"})", "not an array"},
        {R"([{"id": "x", "text": 5}])", "item 1 needs an \"id\" and a \"text\""},
        {R"([{"id": "x", "text": "a", "voice": 1}])", "item 1 needs"},
        {R"([{"id": "x", "text": "a"}, {"id": "x", "text": "b"}])",
         "item 2 has the id \"x\" that an earlier line has"},
        {R"([{"id": "x", "text": "a"},])", "not JSON"},
    };
    for (const auto& [text, problem] : badJson) {
        SCOPED_TRACE(text);
        EXPECT_NE(readScript(text, "s.json").problem.find(problem), std::string::npos)
            << readScript(text, "s.json").problem;
    }
}

} // namespace

} // namespace yammle
