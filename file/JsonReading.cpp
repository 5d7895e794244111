// A JSON document read with its nesting depth limited and each object's keys unique.
#include "file/JsonReading.h"

#include "file/JsonText.h"

#include <set>
#include <vector>

namespace yammle {

namespace {

using Json = nlohmann::ordered_json;

// nlohmann's "number overflow parsing '1e400'".
constexpr int NUMBER_OVERFLOW_ID = 406;

// The text between the first and the last quote of what, as nlohmann quotes a token.
std::string quotedToken(std::string_view what) {
    const size_t first = what.find('\'');
    const size_t last = what.rfind('\'');
    return first < last ? std::string(what.substr(first + 1, last - first - 1)) : std::string();
}

// The parser's words after its "[json.exception.parse_error.101] " tag, with the text it
// last read (which may be a whole long string) cut short.
std::string syntaxProblem(std::string_view what) {
    const size_t tagEnd = what.find("] ");
    std::string_view words = tagEnd == std::string_view::npos ? what : what.substr(tagEnd + 2);
    const size_t lastRead = words.find("; last read: '");
    if (lastRead == std::string_view::npos) {
        return textExcerpt(words);
    }
    return std::string(words.substr(0, lastRead)) + "; last read: '" +
           textExcerpt(quotedToken(words.substr(lastRead))) + "'";
}

// Watches the parser's events: refuses values deeper than JSON_DEPTH_MAX and keys given twice,
// and keeps the key of the top-level member being read. After the first problem nothing more
// is kept, so the rest of the text is only scanned.
class Watcher {
  public:
    explicit Watcher(JsonReading& reading) : reading(reading) {}

    bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
        if (reading.problem != JsonProblem::None) {
            return false;
        }
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= JSON_DEPTH_MAX) {
            reading.problem = JsonProblem::TooDeep;
            reading.key = topKey;
            return false;
        }
        if (event == Json::parse_event_t::object_start) {
            // The keys of this object come at the next depth.
            keysAt.resize(static_cast<size_t>(depth) + 2);
            keysAt[static_cast<size_t>(depth) + 1].clear();
        } else if (event == Json::parse_event_t::key) {
            std::string key = parsed.get<std::string>();
            if (depth == 1) {
                topKey = key;
            }
            if (!keysAt[static_cast<size_t>(depth)].insert(key).second) {
                reading.problem = JsonProblem::DuplicateKey;
                reading.key = std::move(key);
                return false;
            }
        }
        return true;
    }

    [[nodiscard]] const std::string& currentTopKey() const { return topKey; }

  private:
    JsonReading& reading;
    std::vector<std::set<std::string>> keysAt; // the keys seen so far in the open object of a depth
    std::string topKey;
};

} // namespace

JsonReading readJson(std::string_view text) {
    JsonReading reading;
    Watcher watcher(reading);
    try {
        Json document = Json::parse(text, std::ref(watcher));
        if (reading.problem == JsonProblem::None) {
            reading.document = std::move(document);
        }
    } catch (const Json::exception& error) {
        // A problem found before the error is the one told.
        if (reading.problem != JsonProblem::None) {
            return reading;
        }
        if (error.id == NUMBER_OVERFLOW_ID) {
            reading.problem = JsonProblem::NumberOutOfRange;
            reading.key = watcher.currentTopKey();
            reading.detail = textExcerpt(quotedToken(error.what()));
        } else {
            reading.problem = JsonProblem::Syntax;
            reading.detail = syntaxProblem(error.what());
        }
    }
    return reading;
}

} // namespace yammle
