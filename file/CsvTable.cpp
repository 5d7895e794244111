// Comma-separated values as RFC 4180 writes them: records of fields, a field in double quotes
// may hold commas, line breaks and doubled quotes.
#include "file/CsvTable.h"

namespace yammle {

// Walks the text once with a single index: the outer loop takes one record per round, the inner
// loop one field. A quoted field is copied up to its closing quote, an unquoted one up to a comma
// or line end, and the code after both decides whether the record goes on. On a problem the
// records completed so far stay in the table, and the one being read is left out.
CsvTable readCsv(std::string_view text) {
    CsvTable table;
    size_t line = 1;
    size_t at = 0;
    while (at < text.size()) {
        CsvRecord record{line, {}};
        bool recordEnds = false;
        while (!recordEnds) {
            std::string field;
            if (at < text.size() && text[at] == '"') {
                // Line breaks inside the quotes move line on, so the opening line is kept for the
                // message.
                const size_t opened = line;
                ++at;
                while (true) {
                    if (at == text.size()) {
                        table.problem =
                            "line " + std::to_string(opened) + ": a quoted field is never closed";
                        return table;
                    }
                    // The pair has to be tested before the single quote, or "a""b" would end after
                    // a instead of giving a"b.
                    if (text[at] == '"' && at + 1 < text.size() && text[at + 1] == '"') {
                        field.push_back('"');
                        at += 2;
                    } else if (text[at] == '"') {
                        ++at;
                        break;
                    } else {
                        line += text[at] == '\n' ? 1 : 0;
                        field.push_back(text[at++]);
                    }
                }
            } else {
                // A CR without an LF after it is ordinary text and stays in the field.
                while (at < text.size() && text[at] != ',' && text[at] != '\n' &&
                       !(text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n')) {
                    field.push_back(text[at++]);
                }
            }
            record.fields.push_back(std::move(field));
            if (at < text.size() && text[at] == ',') {
                ++at;
                // The next round adds a field even at the end of the text, so "a," gives two
                // fields, the second one empty.
                continue;
            }
            if (at < text.size() && text[at] == '\r') {
                ++at;
            }
            // An unquoted field stops only at a comma, a line end or the end of the text, so only
            // a quoted field can get here with something else behind it.
            if (at < text.size() && text[at] != '\n') {
                table.problem = "line " + std::to_string(line) +
                                ": only a comma or the line's end may follow a closing quote";
                return table;
            }
            at += at < text.size() ? 1 : 0;
            ++line;
            recordEnds = true;
        }
        const bool blank = record.fields.size() == 1 && record.fields.front().empty();
        if (!blank) {
            table.records.push_back(std::move(record));
        }
    }
    return table;
}

} // namespace yammle
