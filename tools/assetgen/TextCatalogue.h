// The words of the text pictures in one language (assets/text_<lang>.txt):
// rows of a key and a quoted text, where "\n" breaks a line.
#pragma once

#include <map>
#include <string>

class TextCatalogue {
  public:
    // Throws std::runtime_error when the file cannot be read.
    static TextCatalogue load(const std::string& path);
    // Throws std::runtime_error for an unknown key.
    [[nodiscard]] const std::string& get(const std::string& key) const;

  private:
    std::map<std::string, std::string> texts_;
};
