// Which pixels of a render target a tree of sprites leaves non-zero in the
// red or the blue channel when drawn alone over transparent black, as bit
// rows over the tree's box in target pixels.
//
// The pixel test asks the same object about many pairs in one step, and
// asks again next step when nothing has moved: the raster is kept while the
// tree draws the same quads (same textures, rectangles, transforms, flips,
// opacity and tint) into a target of the same size, and its rows are worked
// out only when a pair first needs them. Once its buffers have grown to the
// object's size, refreshing it allocates nothing.
#pragma once

#include "core/Geometry.h"
#include "render/QuadSampler.h"

#include <cstdint>
#include <vector>

namespace eng {
class Node;
class Texture;
} // namespace eng

class CoverageRaster {
  public:
    enum Channel : std::uint8_t { kRed = 0, kBlue = 1 };

    // Target pixels, inclusive; empty when x1 < x0 or y1 < y0.
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
        [[nodiscard]] bool empty() const { return x1 < x0 || y1 < y0; }
    };

    // Takes the quads that drawing `root` into a target of the given size
    // would draw; keeps the rows already worked out when they are unchanged.
    // False when the tree holds a node that draws something other than
    // sprite quads (the caller must then draw it).
    bool update(const eng::Node& root, int targetWidth, int targetHeight);

    // Pixels that may show something, within the target.
    [[nodiscard]] const PixelBox& box() const { return box_; }

    // The bits of row y (within the box) in the channel: bit i of the row
    // tells whether pixel box().x0 + i shows, and every row is followed by a
    // spare zero word, so 64 bits can be read from any column of the box out
    // of two neighbouring words. Only columns first..last (target pixels,
    // within the box) are sure to be worked out; the others read 0 until
    // some pair needs them.
    const std::uint64_t* row(Channel channel, int y, int first, int last)
    {
        const auto index = std::size_t(y - box_.y0);
        Span& done = built_[channel][index];
        if (first < done.first || last > done.last) buildRow(channel, index, first, last);
        return bits_[channel].data() + index * wordsPerRow_;
    }
    // Works out columns first..last of rows firstRow..lastRow now, so that a
    // loop over them can walk rowsFrom() without further checks.
    void prepareRows(Channel channel, int firstRow, int lastRow, int first, int last);
    // Row `first` of the channel, followed by the later rows at a distance
    // of wordsPerRow() words each.
    [[nodiscard]] const std::uint64_t* rowsFrom(Channel channel, int first) const
    {
        return bits_[channel].data() + std::size_t(first - box_.y0) * wordsPerRow_;
    }
    [[nodiscard]] std::size_t wordsPerRow() const { return wordsPerRow_; }

  private:
    // What one quad of the tree draws with, in the order it is drawn.
    struct QuadKey {
        const eng::Texture* texture = nullptr;
        std::uint64_t textureId = 0;
        eng::Rect source;
        eng::AffineTransform toTarget;
        std::uint8_t opacity = 0;
        eng::Color3B tint;
        bool flipX = false, flipY = false;
        bool operator==(const QuadKey&) const = default;
    };
    struct Quad {
        QuadKey key;
        eng::QuadSampler sampler;
    };

    bool collect(const eng::Node& node, const eng::AffineTransform& parentToTarget, std::uint8_t parentOpacity);
    void rebuild();
    // Columns of a row already worked out (target pixels); empty at first.
    struct Span {
        int first = 1, last = 0;
    };
    void buildRow(Channel channel, std::size_t row, int first, int last);
    void buildColumns(Channel channel, int y, std::uint64_t* words, int first, int last) const;
    void buildPlainColumns(Channel channel, int y, std::uint64_t* words, int first, int last) const;
    void buildBlendedColumns(Channel channel, int y, std::uint64_t* words, int first, int last) const;

    std::vector<QuadKey> keys_;    // what the raster was built from
    std::vector<QuadKey> pending_; // what the tree draws now
    std::vector<Quad> quads_;
    int targetWidth_ = -1, targetHeight_ = -1;
    PixelBox box_;
    std::size_t wordsPerRow_ = 0;
    std::vector<std::uint64_t> bits_[2];
    std::vector<Span> built_[2];
    // The last block prepareRows() worked out in each channel: still whole,
    // since rows only ever gain columns until the next rebuild.
    PixelBox prepared_[2];
};
