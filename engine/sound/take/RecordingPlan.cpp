/*
 * Turns recordings into tab-separated lines and back. recordingPlanText passes its strings through
 * field so that none can hold a tab, bar or line break, and parseRecordingPlan cuts each line with
 * split, first at tabs and then at bars. A line that fails a check adds one message to problems
 * and is left out while the rest are still read, so a caller must look at problems as well as the
 * returned plan.
 */
#include "engine/sound/take/RecordingPlan.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

/// A text as one field: the plan's separators inside it become spaces.
std::string field(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c == '\t' || c == '\n' || c == '\r' || c == '|') {
            c = ' ';
        }
    }
    return out;
}

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // With no separator left, the oversized count makes substr take the rest. Empty pieces are
        // kept: "a||b" gives three parts, and an empty text gives one empty part.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

bool parsePage(const std::string& text, int& page) {
    // Four digits at most keep the page within 9999, so the sum below cannot overflow.
    if (text.empty() || text.size() > 4) {
        return false;
    }
    page = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        page = page * 10 + (c - '0');
    }
    return true;
}

}  // namespace

std::string recordingPlanText(const std::vector<PlannedRecording>& plan) {
    std::ostringstream out;
    out << "# Every recording of the book, in recording order; made by the content build.\n"
        << "# NAME\tPAGE\tSOURCE\tLABEL\tPRINTED\tWORDS (LANGUAGE:TEXT|...)\n";
    for (const PlannedRecording& r : plan) {
        out << field(r.name) << '\t' << r.page << '\t' << field(r.source) << '\t' << field(r.label)
            << '\t' << field(r.printed) << '\t';
        for (std::size_t i = 0; i < r.parts.size(); ++i) {
            out << (i > 0 ? "|" : "") << field(r.parts[i].language) << ':'
                << field(r.parts[i].text);
        }
        out << '\n';
    }
    return out.str();
}

std::vector<PlannedRecording> parseRecordingPlan(const std::string& text,
                                                 std::vector<std::string>& problems) {
    std::vector<PlannedRecording> plan;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline removes only the newline, so a line ending in CR LF would otherwise carry the CR
        // into its last field.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::vector<std::string> fields = split(line, '\t');
        PlannedRecording r;
        if (fields.size() != 6) {
            problems.push_back(std::to_string(number) + ": " + std::to_string(fields.size()) +
                               " fields where a recording has 6");
            continue;
        }
        if (fields[0].empty() || !parsePage(fields[1], r.page)) {
            problems.push_back(std::to_string(number) +
                               ": no name, or a page that is not a number");
            continue;
        }
        r.name = fields[0];
        r.source = fields[2];
        r.label = fields[3];
        r.printed = fields[4];
        bool partsRead = true;
        // A recording without words is valid. Splitting the empty field would yield one empty
        // part, which the colon test would reject.
        if (!fields[5].empty()) {
            for (const std::string& part : split(fields[5], '|')) {
                // Only the first colon divides, so "en:a:b" is language "en" with the text "a:b".
                const std::size_t colon = part.find(':');
                if (colon == std::string::npos || colon == 0) {
                    partsRead = false;
                    break;
                }
                r.parts.push_back({part.substr(0, colon), part.substr(colon + 1)});
            }
        }
        // The break above leaves only the inner loop; this drops the whole recording rather than
        // keeping the parts read so far.
        if (!partsRead) {
            problems.push_back(std::to_string(number) + ": a spoken part is not LANGUAGE:TEXT");
            continue;
        }
        plan.push_back(std::move(r));
    }
    return plan;
}

std::vector<PlannedRecording> readRecordingPlan(const std::string& contentDir,
                                                std::vector<std::string>& problems) {
    const std::string path = contentDir + "/" + kRecordingPlanFile;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back(path + ": cannot be read (build the content first)");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Collected separately so that only messages from this parse get the path in front, not those
    // the caller already had in problems.
    std::vector<std::string> lineProblems;
    std::vector<PlannedRecording> plan = parseRecordingPlan(text.str(), lineProblems);
    for (const std::string& problem : lineProblems) {
        problems.push_back(path + ":" + problem);
    }
    return plan;
}

}  // namespace engine
