/*
 * Draws a sprite sheet and a font page pixel by pixel, composes their text descriptions and a WAV
 * beep in memory, and writes all five files into a folder named after the process. The sheet
 * description comes from the frame table and the font description from the glyph table, so each
 * must agree with the drawing routine beside it. The folder joins the search paths only after
 * every write has reported success.
 */
#include "DemoAssets.h"

#include "data/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace demo {

namespace {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// An RGBA image stored row by row from the top left, starting fully transparent.
class Picture {
  public:
    Picture(int w, int h) : w_(w), h_(h), pixels_(std::size_t(w) * std::size_t(h)) {}
    void set(int x, int y, Rgba c)
    {
        // Points outside the image are dropped, so shapes may overlap the border; without the test
        // they would write outside the vector.
        if (x >= 0 && y >= 0 && x < w_ && y < h_) pixels_[std::size_t(y) * std::size_t(w_) + std::size_t(x)] = c;
    }
    void fill(int x0, int y0, int w, int h, Rgba c)
    {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x)
                set(x, y, c);
        }
    }
    bool save(const std::string& path)
    {
        // The surface borrows the pixel memory instead of copying it, so the vector must outlive
        // it. The row length of w * 4 and the RGBA32 format rely on Rgba being four bytes in the
        // order r, g, b, a.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels_.data(), w_, h_, 32, w_ * 4, SDL_PIXELFORMAT_RGBA32);
        if (s == nullptr) return false;
        const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }

  private:
    int w_, h_;
    std::vector<Rgba> pixels_;
};

struct Frame {
    const char* name;
    int x, y, w, h;
};

// Sheet layout (64 x 64): the ship, a star, four walking frames, two buttons.
constexpr Frame kFrames[] = {
    {"ship.png", 0, 0, 16, 16},     {"star.png", 48, 0, 8, 8},          {"walk-1.png", 0, 16, 16, 16},
    {"walk-2.png", 16, 16, 16, 16}, {"walk-3.png", 32, 16, 16, 16},     {"walk-4.png", 48, 16, 16, 16},
    {"button.png", 0, 32, 48, 16},  {"button-down.png", 0, 48, 48, 16},
};

// Coordinates here are written out by hand and must stay inside the rectangles of kFrames, which
// the plist hands to the engine. Later fills cover earlier ones, so the order of drawing matters.
void drawSheet(Picture& p)
{
    const Rgba hull{220, 220, 235, 255}, glass{80, 170, 255, 255}, flame{255, 140, 40, 255};
    // The hull widens by two pixels every second row: row 0 is 1 pixel wide at x = 8, row 11 is 11
    // wide from x = 3.
    for (int y = 0; y < 12; ++y)
        p.fill(8 - y / 2, 2 + y, 1 + (y / 2) * 2, 1, hull); // nose at the top
    p.fill(7, 5, 2, 3, glass);
    p.fill(6, 14, 4, 2, flame);

    const Rgba star{255, 250, 200, 255};
    p.fill(48 + 3, 0, 2, 8, star);
    p.fill(48, 3, 8, 2, star);

    const Rgba body{120, 230, 120, 255}, leg{40, 120, 40, 255};
    for (int f = 0; f < 4; ++f) {
        const int x0 = 16 * f, bob = f % 2;
        p.fill(x0 + 4, 18 + bob, 8, 8, body);
        p.fill(x0 + 6, 20 + bob, 1, 2, Rgba{0, 0, 0, 255});
        p.fill(x0 + 9, 20 + bob, 1, 2, Rgba{0, 0, 0, 255});
        // The legs shift in opposite directions. Frame 0 puts both at x0 + 7, frame 2 spreads them
        // to x0 + 3 and x0 + 11, and frames 1 and 3 keep them at x0 + 5 and x0 + 9.
        const int stride = (f == 1 || f == 3) ? 0 : (f == 0 ? 2 : -2);
        p.fill(x0 + 5 + stride, 26, 2, 5, leg);
        p.fill(x0 + 9 - stride, 26, 2, 5, leg);
    }

    const Rgba edge{255, 255, 255, 255}, up{50, 90, 200, 255}, down{230, 160, 30, 255};
    // Both button states share one shape, a white box with a one-pixel border left around the
    // fill, so only the colour changes on a press.
    for (const auto& [y0, inside] : {std::pair{32, up}, std::pair{48, down}}) {
        p.fill(0, y0, 48, 16, edge);
        p.fill(1, y0 + 1, 46, 14, inside);
    }
}

std::string sheetPlist()
{
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
                    "<key>frames</key>\n<dict>\n";
    for (const Frame& f : kFrames) {
        s += "<key>" + std::string(f.name) + "</key><dict><key>x</key><integer>" + std::to_string(f.x) +
             "</integer><key>y</key><integer>" + std::to_string(f.y) + "</integer><key>w</key><integer>" +
             std::to_string(f.w) + "</integer><key>h</key><integer>" + std::to_string(f.h) + "</integer></dict>\n";
    }
    s += "</dict>\n<key>metadata</key><dict><key>textureFileName</key><string>demo_sheet.png</string></dict>\n"
         "</dict>\n</plist>\n";
    return s;
}

// 3 x 5 glyphs, one string of 15 cells per character, rows from the top.
struct Glyph {
    char c;
    const char* cells;
};
// Labels can show only these characters and the space that fontText adds; new label text may need
// new rows here. A glyph's index also fixes its place on the font page.
constexpr Glyph kGlyphs[] = {
    {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"}, {'3', "111001111001111"},
    {'4', "101101111001001"}, {'5', "111100111001111"}, {'6', "111100111101111"}, {'7', "111001001001001"},
    {'8', "111101111101111"}, {'9', "111101111001111"}, {'A', "010101111101101"}, {'D', "110101101101110"},
    {'E', "111100110100111"}, {'G', "111100101101111"}, {'I', "111010010010111"}, {'M', "101111111101101"},
    {'N', "110101101101101"}, {'O', "111101101101111"}, {'P', "111101111100100"}, {'S', "111100111001111"},
    {'T', "111010010010010"}, {':', "000010000010000"},
};
constexpr int kGlyphCount = int(std::size(kGlyphs));

void drawFontPage(Picture& p)
{
    for (int i = 0; i < kGlyphCount; ++i) {
        for (int cell = 0; cell < 15; ++cell) {
            // Each glyph takes a 4-pixel column, three for cells and one blank. For 'A', index 10,
            // cell 7 lands at x = 40 + 1, y = 2.
            if (kGlyphs[i].cells[cell] == '1') p.set(4 * i + cell % 3, cell / 3, Rgba{255, 255, 255, 255});
        }
    }
}

std::string fontText()
{
    // The page width and the x offsets use the same 4-pixel step as drawFontPage, and the two must
    // change together. The count is one higher than the table because the space has an entry but
    // no pixels.
    std::string s =
        "info face=\"demo\" size=5\ncommon lineHeight=7 base=6 scaleW=" + std::to_string(4 * kGlyphCount) +
        " scaleH=5 pages=1 packed=0\npage id=0 file=\"demo_font.png\"\nchars count=" + std::to_string(kGlyphCount + 1) +
        "\n";
    s += "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n";
    for (int i = 0; i < kGlyphCount; ++i) {
        s += "char id=" + std::to_string(int(kGlyphs[i].c)) + " x=" + std::to_string(4 * i) +
             " y=0 width=3 height=5 xoffset=0 yoffset=1 xadvance=4 page=0 chnl=15\n";
    }
    return s;
}

// Writes the lowest byte first, as WAV requires, whatever the byte order of the machine: 1800 in
// four bytes becomes 08 07 00 00.
void appendLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// 0.08 s of an 880 Hz square wave, 8-bit mono PCM at 22050 Hz, fading out.
std::vector<std::uint8_t> beepWav()
{
    // 22050 * 8 / 100 gives 1764 samples, and as many bytes, since each sample is one byte.
    constexpr std::uint32_t rate = 22050, samples = rate * 8 / 100;
    std::vector<std::uint8_t> wav;
    for (const char c : std::string("RIFF"))
        wav.push_back(std::uint8_t(c));
    // The RIFF size leaves out its own first 8 bytes: the remaining 36 header bytes plus the
    // samples, here 1800.
    appendLE(wav, 36 + samples, 4);
    for (const char c : std::string("WAVEfmt "))
        wav.push_back(std::uint8_t(c));
    appendLE(wav, 16, 4);
    appendLE(wav, 1, 2); // PCM
    appendLE(wav, 1, 2); // mono
    appendLE(wav, rate, 4);
    appendLE(wav, rate, 4); // bytes per second
    appendLE(wav, 1, 2);    // block align
    appendLE(wav, 8, 2);    // bits per sample
    for (const char c : std::string("data"))
        wav.push_back(std::uint8_t(c));
    appendLE(wav, samples, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // Counts half periods, 1760 per second, and is high on the even ones. Sample 12 is still
        // in half period 0, sample 13 is in 1, so the wave flips about every 12.5 samples.
        const bool high = (i * 880 * 2 / rate) % 2 == 0;
        // The amplitude falls in a straight line from 60 at the start through 30 at sample 882 to
        // 0 at the end. Eight-bit PCM is unsigned with silence at 128, hence the offset below.
        const int amplitude = int(60 * (samples - i) / samples);
        wav.push_back(std::uint8_t(128 + (high ? amplitude : -amplitude)));
    }
    return wav;
}

bool writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out);
}

} // namespace

std::string writeDemoAssets()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // The process id keeps demos running at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path(ec) / ("engine-demo-" + std::to_string(::getpid()));
    fs::create_directories(folder, ec);
    if (ec) return {};

    Picture sheet(64, 64);
    drawSheet(sheet);
    Picture font(4 * kGlyphCount, 5);
    drawFontPage(font);
    const std::vector<std::uint8_t> beep = beepWav();
    const bool ok = sheet.save((folder / "demo_sheet.png").string()) &&
                    writeFile(folder / "demo_sheet.plist", sheetPlist()) &&
                    font.save((folder / "demo_font.png").string()) && writeFile(folder / "demo_font.fnt", fontText()) &&
                    writeFile(folder / "demo_beep.wav", std::string(beep.begin(), beep.end()));
    if (!ok) return {};

    // Setting the paths replaces the whole list, so the current one is copied and extended; the
    // demo's folder goes last.
    std::vector<std::string> paths = eng::FileUtils::instance().getSearchPaths();
    paths.push_back(folder.string());
    eng::FileUtils::instance().setSearchPaths(paths);
    return folder.string();
}

} // namespace demo
