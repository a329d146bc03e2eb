// Runs every stage of the asset build: the two sprite sheets with their
// review contact sheets, the animation lists, the bitmap fonts, the sound
// effects with their catalogue, the music, and the icons. Stages that do
// not depend on each other run on their own threads.
#pragma once

#include <string>

struct AssetPaths {
    std::string data;   // the generator's tables (assets/)
    std::string out;    // the game's asset folder
    std::string review; // contact sheets for people, not shipped
    std::string font;   // the pixel font
};

class AssetGenerator {
  public:
    explicit AssetGenerator(AssetPaths paths) : paths_(std::move(paths)) {}
    // Throws std::runtime_error with the reason when any stage fails.
    void run() const;

  private:
    void buildSheet(const std::string& language) const;
    void buildAnimations() const;
    void buildFonts() const;
    void buildSounds() const;
    void buildMusic() const;

    AssetPaths paths_;
};
