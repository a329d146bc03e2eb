#include "data/PlistJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace eng::plistjson {

namespace {

using Json = nlohmann::ordered_json;

// Builds the value as the parser reads, without a JSON tree in between, so
// that a dictionary of n keys costs n hash lookups (a tree of ordered_json
// looks each key up in a list). A repeated key keeps its first place and
// takes the last value, as in the XML form.
class Builder {
  public:
    using Integer = Json::number_integer_t;
    using Unsigned = Json::number_unsigned_t;
    using Float = Json::number_float_t;
    using String = Json::string_t;

    bool null() { return false; }
    bool boolean(bool value) { return add(PlistValue::makeBoolean(value)); }
    bool number_integer(Integer value) { return add(PlistValue::makeInteger(value)); }
    bool number_unsigned(Unsigned value)
    {
        if (value > Unsigned(std::numeric_limits<std::int64_t>::max())) return false;
        return add(PlistValue::makeInteger(std::int64_t(value)));
    }
    bool number_float(Float value, const String&) { return std::isfinite(value) && add(PlistValue::makeReal(value)); }
    bool string(String& value) { return add(PlistValue::makeString(std::move(value))); }
    bool binary(Json::binary_t&) { return false; }
    bool start_object(std::size_t) { return open(true); }
    bool key(String& name)
    {
        open_.back().key = std::move(name);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

    PlistValue take() { return std::move(root_); }

  private:
    struct Container {
        bool dictionary = false;
        std::vector<PlistValue> items;
        std::vector<std::pair<std::string, PlistValue>> entries;
        std::unordered_map<std::string, std::size_t> index; // key -> place in entries
        std::string key;                                    // the key the next value belongs to
    };

    // The root is at depth 0 and each container's values one deeper.
    [[nodiscard]] bool tooDeep() const { return open_.size() > std::size_t(kMaxDepth); }

    bool open(bool dictionary)
    {
        if (tooDeep()) return false;
        open_.emplace_back().dictionary = dictionary;
        return true;
    }

    bool close()
    {
        Container done = std::move(open_.back());
        open_.pop_back();
        return add(done.dictionary ? PlistValue::makeDictionary(std::move(done.entries))
                                   : PlistValue::makeArray(std::move(done.items)));
    }

    bool add(PlistValue value)
    {
        if (tooDeep()) return false;
        if (open_.empty()) {
            root_ = std::move(value);
            return true;
        }
        Container& into = open_.back();
        if (!into.dictionary) {
            into.items.push_back(std::move(value));
        } else if (const auto it = into.index.find(into.key); it != into.index.end()) {
            into.entries[it->second].second = std::move(value);
        } else {
            into.index.emplace(into.key, into.entries.size());
            into.entries.emplace_back(std::move(into.key), std::move(value));
        }
        return true;
    }

    std::vector<Container> open_;
    PlistValue root_;
};

Json toJson(const PlistValue& value)
{
    switch (value.type()) {
    case PlistValue::Type::String:
        return value.asString();
    case PlistValue::Type::Integer:
        return value.asInt();
    case PlistValue::Type::Real:
        return value.asDouble();
    case PlistValue::Type::Boolean:
        return value.asBool();
    case PlistValue::Type::Array: {
        Json array = Json::array();
        for (const PlistValue& item : value.items()) {
            if (!item.isNull()) array.push_back(toJson(item));
        }
        return array;
    }
    case PlistValue::Type::Dictionary: {
        // Appended to the object's list directly: its operator[] would look
        // each key up in the list first. A key given twice keeps its first
        // value, the one lookups find.
        Json object = Json::object();
        auto& list = object.get_ref<Json::object_t&>();
        list.reserve(value.entries().size());
        std::unordered_set<std::string_view> written;
        for (const auto& [key, item] : value.entries()) {
            if (!item.isNull() && written.insert(key).second) list.emplace_back(key, toJson(item));
        }
        return object;
    }
    case PlistValue::Type::Null:
        break;
    }
    return nullptr;
}

} // namespace

PlistValue parse(std::string_view json)
{
    // Without exceptions: a fault stops the parser and gives null.
    Builder builder;
    if (!Json::sax_parse(json.begin(), json.end(), &builder)) return {};
    return builder.take();
}

std::string write(const PlistValue& value)
{
    return toJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool looksLikeJson(std::string_view text)
{
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        return c == '{' || c == '[';
    }
    return false;
}

} // namespace eng::plistjson
