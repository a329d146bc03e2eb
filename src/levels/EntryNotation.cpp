/*
 * Parses the text of level entries into numbers, one item at a time from left to right. A small
 * reader holds the position in the item; each step either moves it forward or fills in the error
 * and returns false, which the caller passes straight on. Entries reach the output only after the
 * whole item has been accepted. A comma-separated list is parsed by the same item routine, with
 * refused items skipped.
 */
#include "levels/EntryNotation.h"

#include "manager/GameRules.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

namespace {

// The cast matters because isalpha() is undefined for negative values, which a plain char can hold
// for characters outside ASCII.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Reads the item character by character, remembering where it is so that a
// refusal can point at the offending character.
class ItemReader {
  public:
    // Keeps a view and not a copy, so the text must outlive the reader.
    explicit ItemReader(std::string_view text) : text_(text) {}

    [[nodiscard]] std::size_t at() const { return at_; }
    [[nodiscard]] bool done() const { return at_ >= text_.size(); }
    // Gives '\0' at the end of the text, so take() and readType() can test the next character
    // without asking done() first.
    [[nodiscard]] char peek() const { return done() ? '\0' : text_[at_]; }
    void skipSpaces()
    {
        while (!done() && (text_[at_] == ' ' || text_[at_] == '\t'))
            ++at_;
    }
    bool take(char c)
    {
        if (peek() != c) return false;
        ++at_;
        return true;
    }
    // Reads a number with an optional minus sign; from_chars accepts neither a plus sign nor
    // leading spaces. It stops at the first character that is not a digit, so "12abc" yields 12
    // and leaves "abc" for the caller to refuse. The position moves only on success, so an error
    // points at the start of the number.
    bool integer(int& value, EntryError& error)
    {
        const char* begin = text_.data() + at_;
        const char* end = text_.data() + text_.size();
        const auto [ptr, ec] = std::from_chars(begin, end, value);
        if (ec == std::errc::result_out_of_range) return fail(error, "number out of range");
        if (ec != std::errc() || ptr == begin) return fail(error, "expected a number");
        at_ += std::size_t(ptr - begin);
        return true;
    }
    std::string_view name()
    {
        const std::size_t start = at_;
        while (!done() && isNamePart(text_[at_]))
            ++at_;
        return text_.substr(start, at_ - start);
    }
    bool fail(EntryError& error, std::string message) const { return failAt(at_, error, std::move(message)); }
    // Returns false so that a caller can report and leave in one statement. The explicit offset is
    // for faults noticed after the reader has already moved past them.
    static bool failAt(std::size_t offset, EntryError& error, std::string message)
    {
        error.offset = offset;
        error.message = std::move(message);
        return false;
    }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

// The first character decides: a letter means a name, anything else is read as a number. The start
// is remembered because name() moves on before the name is known to be wrong.
bool readType(ItemReader& in, int& type, EntryError& error, EntryNotation::KindNamed kinds)
{
    if (!isNameStart(in.peek())) return in.integer(type, error);
    const std::size_t start = in.at();
    const std::string_view name = in.name();
    const std::optional<int> named = kinds != nullptr ? kinds(name) : std::nullopt;
    if (!named) return ItemReader::failAt(start, error, "unknown type " + std::string(name));
    type = *named;
    return true;
}

} // namespace

bool EntryNotation::parseItem(std::string_view item, std::vector<LevelEntry>& out, EntryError& error, Delays delays,
                              KindNamed kinds)
{
    ItemReader in(item);
    in.skipSpaces();
    LevelEntry entry;
    if (!readType(in, entry.type, error, kinds)) return false;
    std::size_t delayAt = 0;
    // The fields are filled in written order, so after the loop delayAt holds the start of the
    // last one, the delay, for the check below.
    for (int* field : {&entry.position, &entry.offset, &entry.delay}) {
        if (!in.take('/')) return in.fail(error, "expected '/' (an entry is TYPE/POSITION/OFFSET/DELAY)");
        delayAt = in.at();
        if (!in.integer(*field, error)) return false;
    }
    if (delays == Delays::Played && !isPlayedDelay(entry.delay)) {
        return ItemReader::failAt(delayAt, error,
                                  "delay " + std::to_string(entry.delay) +
                                      " would stop the level for good (use -1, 0, 1, 2, 3, 5, 10, 15, 20, 30, 40, 50 "
                                      "or 60)");
    }
    // Without a count the entry is added once. "Scout/100/0/2 x3" adds three equal entries, and
    // the space before the x may be left out; a space between x and the number is refused.
    int repeat = 1;
    in.skipSpaces();
    if (in.take('x')) {
        const std::size_t countAt = in.at();
        if (!in.integer(repeat, error)) return false;
        if (repeat < 1 || repeat > kMaxRepeat) {
            return ItemReader::failAt(countAt, error, "repeat count outside 1.." + std::to_string(kMaxRepeat));
        }
        in.skipSpaces();
    }
    if (!in.done()) return in.fail(error, "unexpected text after the entry");
    // The only change to the output, made after the last check, which is why a refused item leaves
    // the list as it was.
    out.insert(out.end(), std::size_t(repeat), entry);
    return true;
}

bool EntryNotation::isPlayedDelay(int delay)
{
    return delay == GameRules::kDelayNextAtOnce || delay == GameRules::kDelayUntilClear ||
           std::find(GameRules::kTimedDelays.begin(), GameRules::kTimedDelays.end(), delay) !=
               GameRules::kTimedDelays.end();
}

// The result of parseItem() can be ignored because a refused item adds nothing. An empty item, as
// in "1/2/3/0,,2/2/3/0", is refused in the same way, so that list gives two entries.
std::vector<LevelEntry> EntryNotation::parseList(const std::string& list, KindNamed kinds)
{
    std::vector<LevelEntry> out;
    std::stringstream items(list);
    std::string item;
    EntryError ignored;
    while (std::getline(items, item, ','))
        parseItem(item, out, ignored, Delays::Any, kinds);
    return out;
}
