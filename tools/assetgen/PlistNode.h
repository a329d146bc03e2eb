// A value of an XML property list being written: text, integer, real,
// dictionary (keys in insertion order) or array.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class PlistNode {
  public:
    static PlistNode string(std::string s);
    static PlistNode integer(std::int64_t i);
    static PlistNode dictionary();
    static PlistNode array();

    // Dictionary: appends an entry and returns the stored value.
    PlistNode& add(std::string key, PlistNode value);
    // Array: appends an element.
    void push(PlistNode value);

    // The whole document, with the XML header.
    [[nodiscard]] std::string document() const;
    // Throws std::runtime_error when the file cannot be written.
    void writeFile(const std::string& path) const;

  private:
    enum class Kind { String, Integer, Dictionary, Array };
    void write(std::string& out, int depth) const;

    Kind kind_ = Kind::String;
    std::string text_;
    std::int64_t integer_ = 0;
    std::vector<std::pair<std::string, PlistNode>> entries_;
    std::vector<PlistNode> items_;
};
