// A JSON object built field by field and written as one line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class JsonLine {
  public:
    JsonLine& add(const char* key, const std::string& value);
    JsonLine& add(const char* key, const char* value);
    JsonLine& add(const char* key, long long value);
    JsonLine& add(const char* key, int value) { return add(key, static_cast<long long>(value)); }
    JsonLine& add(const char* key, std::uint64_t value);
    JsonLine& add(const char* key, double value);
    JsonLine& add(const char* key, float value);
    JsonLine& add(const char* key, bool value);
    // A value that is already JSON text (an array, an object).
    JsonLine& addRaw(const char* key, const std::string& json);
    [[nodiscard]] std::string str() const { return body_ + "}"; }
    // The fields as "{" and then the fields with their commas, but no
    // closing brace: for a writer that puts fields of its own before them.
    [[nodiscard]] const std::string& open() const { return body_; }

    // Appends the text as a JSON string.
    static void appendQuoted(std::string& out, std::string_view text);
    // Shortest text that reads back as the same number; non-finite as null.
    static std::string number(double value);
    static std::string number(float value);

  private:
    void key(const char* name);
    std::string body_ = "{";
};
