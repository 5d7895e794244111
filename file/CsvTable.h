// Comma-separated values as RFC 4180 writes them: records of fields, a field in double quotes
// may hold commas, line breaks and doubled quotes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace yammle {

struct CsvRecord {
    size_t lineNumber = 1; // the line of the text where the record starts, from 1
    std::vector<std::string> fields;
};

struct CsvTable {
    std::vector<CsvRecord> records;
    std::string problem; // empty when the text was read whole; otherwise where and why it stopped
};

// Reads the records of text. Records end at LF or CR LF; a line with nothing on it is no
// record. A quote inside an unquoted field is kept as it stands; after a closing quote only a
// comma or the record's end may follow.
[[nodiscard]] CsvTable readCsv(std::string_view text);

} // namespace yammle
