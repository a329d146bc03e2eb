/*
 * Parses the level file's text line by line into a sorted list of levels and a list of errors. A
 * line starting in the first column is a header and opens a level; an indented line adds entries
 * to the open one. A level is stored only when the next header or the end of the text closes it,
 * and only if no fault was reported meanwhile. One bad level therefore does not stop the rest from
 * loading. Columns are counted from 0 inside and from 1 in the errors.
 */
#include "levels/LevelFile.h"

#include "manager/GameRules.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace {

// Holds a view into the line, so it is usable only while the file's text is.
struct Field {
    std::string_view text;
    std::size_t column = 0; // from 0
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Runs of blanks count as one separator. In "1-1 sky.png 5/0/0/0" the fields start at columns 0, 4
// and 12.
std::vector<Field> splitFields(std::string_view line)
{
    std::vector<Field> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i]))
            ++i;
        // Trailing blanks end in a run of length zero, which must not count as a field.
        if (i > start) fields.push_back({line.substr(start, i - start), start});
    }
    return fields;
}

// The number must use up the whole text: "3" gives 3, while "3x" and an empty text give nothing.
std::optional<int> wholeNumber(std::string_view text)
{
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reads the file level by level; a level whose header or entries are at
// fault is dropped together with its remaining lines.
class Reader {
  public:
    explicit Reader(EntryNotation::KindNamed kinds) : kinds_(kinds) {}

    // Ends the reader's work: the last level has no header after it to close it, so it is closed
    // here, and the contents are then moved out.
    LevelFileContents finish()
    {
        closeLevel();
        // The file may list levels in any order, but LevelCatalogue::after() needs them in play
        // order. No two share the same area and number, since repeated ones are refused, so the
        // order is unambiguous.
        std::sort(out_.levels.begin(), out_.levels.end(), [](const LevelDefinition& a, const LevelDefinition& b) {
            return a.area != b.area ? a.area < b.area : a.level < b.level;
        });
        return std::move(out_);
    }

    void readLine(std::string_view line)
    {
        // Counted before blank and comment lines are skipped, so that reported numbers match the
        // file as an editor shows it.
        ++lineNumber_;
        // Files with Windows line ends keep a '\r' here, which would otherwise become part of the
        // last field.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') return;
        if (first == 0) {
            closeLevel();
            readHeader(line);
        } else {
            readEntries(line);
        }
    }

  private:
    // Besides recording the error, this marks the open level as faulty, so any report made while
    // reading a level also drops it.
    void report(std::size_t column, std::string message)
    {
        out_.errors.push_back({lineNumber_, int(column) + 1, std::move(message)});
        faulty_ = true;
    }

    // Stores the open level if it is sound and clears the state for the next one. A faulty level
    // is not remembered in seen_, so a later correct header for the same level is still accepted.
    void closeLevel()
    {
        if (open_ && !faulty_) {
            seen_.push_back({current_.area, current_.level, headerLine_});
            out_.levels.push_back(std::move(current_));
        }
        // current_ may just have been moved from, so it is reset before it is used again.
        current_ = {};
        open_ = false;
        faulty_ = false;
    }

    void readHeader(std::string_view line)
    {
        // Set before the header is checked: the entries under a bad header are then skipped as
        // part of a faulty level and not reported as standing before the first one.
        open_ = true;
        headerLine_ = lineNumber_;
        const std::vector<Field> fields = splitFields(line);
        if (fields.size() != 3) {
            report(0, "expected AREA-LEVEL BACKGROUND FIRST, found " + std::to_string(fields.size()) +
                          (fields.size() == 1 ? " field" : " fields"));
            return;
        }
        if (!readAreaAndLevel(fields[0])) return;
        current_.background = std::string(fields[1].text);
        EntryError error;
        std::vector<LevelEntry> first;
        if (!EntryNotation::parseItem(fields[2].text, first, error, EntryNotation::Delays::Any, kinds_)) {
            // The parser counts from the start of the item, so the field's own column is added. A
            // fault at offset 4 of a field at column 12 is at 16, reported as column 17.
            report(fields[2].column + error.offset, error.message);
            return;
        }
        // FIRST may keep any delay because it is never released; copies of it
        // would be, with that delay.
        if (first.size() != 1) {
            report(fields[2].column, "FIRST is one entry, without a repeat count");
            return;
        }
        current_.entries.push_back(first.front());
    }

    bool readAreaAndLevel(const Field& field)
    {
        // The first dash splits the numbers: "2-3" gives area 2 and level 3. In "-1-2" the part
        // before the dash is empty, so the area reads as 0 and is refused.
        const std::size_t dash = field.text.find('-');
        // A missing or malformed number reads as 0, which is outside the range.
        const int area = wholeNumber(field.text.substr(0, dash)).value_or(0);
        const int level = dash == std::string_view::npos ? 0 : wholeNumber(field.text.substr(dash + 1)).value_or(0);
        if (area < 1 || area > GameRules::kAreas || level < 1 || level > GameRules::kLevelsPerArea) {
            std::string message = "expected a level from 1-1 to ";
            message += std::to_string(GameRules::kAreas);
            message += '-';
            message += std::to_string(GameRules::kLevelsPerArea);
            message += ", found ";
            message += field.text;
            report(field.column, std::move(message));
            return false;
        }
        // Only levels that were closed without fault are compared, so the line named in the
        // message belongs to a level that is kept.
        for (const Seen& earlier : seen_) {
            if (earlier.area == area && earlier.level == level) {
                report(field.column, "level " + std::string(field.text) + " is given twice (first on line " +
                                         std::to_string(earlier.line) + ")");
                return false;
            }
        }
        current_.area = area;
        current_.level = level;
        return true;
    }

    void readEntries(std::string_view line)
    {
        // Tested before faulty_, so each entry line ahead of the first header gets its own report.
        if (!open_) {
            report(0, "entries before the first level");
            return;
        }
        if (faulty_) return; // the level is dropped already: one report is enough
        std::size_t start = 0;
        // The bound includes line.size(), so that the piece after a final comma is looked at too.
        // The last piece sets start to size + 1, which ends the loop.
        while (start <= line.size()) {
            const std::size_t comma = std::min(line.find(',', start), line.size());
            const std::string_view item = line.substr(start, comma - start);
            // Blank pieces are skipped without error, so a line may end with a comma and continue
            // on the next.
            if (item.find_first_not_of(" \t") != std::string_view::npos) {
                EntryError error;
                if (!EntryNotation::parseItem(item, current_.entries, error, EntryNotation::Delays::Played, kinds_)) {
                    report(start + error.offset, error.message);
                    return;
                }
                // Counted after the item has been added, with its repeats. The list may go over
                // the limit for a moment, but the level is then marked faulty and dropped.
                if (!checkEntryCount(start + item.find_first_not_of(" \t"))) return;
            }
            start = comma + 1;
        }
    }

    // Reported at the item that takes the level past the limit.
    bool checkEntryCount(std::size_t column)
    {
        if (current_.entries.size() <= std::size_t(GameRules::kMaxLevelEntries)) return true;
        report(column, "a level holds at most " + std::to_string(GameRules::kMaxLevelEntries) +
                           " entries, the first included (the objects' tags run out past that)");
        return false;
    }

    struct Seen {
        int area;
        int level;
        int line; // of its header
    };
    EntryNotation::KindNamed kinds_;
    LevelFileContents out_;
    LevelDefinition current_;
    std::vector<Seen> seen_;
    int lineNumber_ = 0;
    int headerLine_ = 0;
    bool open_ = false;   // a level header has been read
    // Also set by entries ahead of the first header; closeLevel() clears it when that header
    // comes, so the first level is not affected.
    bool faulty_ = false; // the open level has a fault and will be dropped
};

} // namespace

LevelFileContents LevelFile::parse(std::string_view text, EntryNotation::KindNamed kinds)
{
    Reader reader(kinds);
    std::size_t start = 0;
    while (start < text.size()) {
        // Without a final line break find() gives npos, which min() turns into the end of the
        // text, so the last line is still read.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        reader.readLine(text.substr(start, end - start));
        start = end + 1;
    }
    return reader.finish();
}

// Builds the "file:line:column: message" form that compilers use, for example "levels.txt:12:17:
// expected a number".
std::string LevelFile::describe(const std::string& fileName, const LevelFileError& error)
{
    std::string text = fileName;
    text += ':';
    text += std::to_string(error.line);
    text += ':';
    text += std::to_string(error.column);
    text += ": ";
    text += error.message;
    return text;
}
