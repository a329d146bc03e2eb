/*
 * Renders one sample string as a mask, tints it white and stacks a plain and an enlarged copy on a
 * single sheet, which is then saved.
 */
#include "FontReview.h"

#include "PngFile.h"
#include "TextArt.h"

#include <algorithm>
#include <vector>

void FontReview::write(const PixelFont& font, const std::string& path)
{
    std::string ascii;
    for (char c = ' '; c <= '~'; ++c) {
        ascii += c;
        // Breaking after '?' and '_' splits the 95 characters into rows of 32, 32 and 31.
        if (c == '?' || c == '_') ascii += '\n';
    }
    const std::string sample = ascii + "\nNeptune, Moon, Mars. MINIMUM 1-1\nThe year 2186: lights, jump, quickly, "
                                       "swim, gamma\nエリア 1-1 クリア！ せってい もどる";
    const Image mask = textart::lines(font, sample, font.lineHeight() + 2);
    const Image text = textart::fill(mask, {255, 255, 255, 255});
    const Image big = text.scaled(4);
    constexpr int kGap = 8;
    Image sheet(std::max(text.width(), big.width()) + 2 * kGap, text.height() + big.height() + 3 * kGap,
                {11, 14, 31, 255});
    sheet.blit(text, kGap, kGap);
    sheet.blit(big, kGap, text.height() + 2 * kGap);
    PngFile::write(path, sheet);
}
