#include "objects/CollisionDetection.h"

#include "core/Director.h"
#include "objects/CoverageRaster.h"
#include "objects/GameCharacter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kRed = 0;
constexpr int kBlue = 2;

unsigned toPixels(float points, float scale)
{
    const float v = points * scale;
    // NaN and negative values give 0; truncation towards zero otherwise.
    if (!(v > 0)) return 0;
    if (v >= 4294967295.0f) return 4294967295u;
    return unsigned(v);
}

// Every fourth pixel, starting with bit 0.
constexpr std::uint64_t kEveryFourth = 0x1111111111111111ull;

// The 64 bits of a raster row from bit `offset` on.
std::uint64_t bitsFrom(const std::uint64_t* row, unsigned offset)
{
    const unsigned word = offset >> 6, shift = offset & 63;
    // Shifting left by 64 - shift in two steps keeps shift == 0 defined.
    return (row[word] >> shift) | ((row[word + 1] << 1) << (63 - shift));
}

// Is there a sampled pixel of rectangle r that a shows in red and b in blue?
// Pixel (px, py) is sampled when its number in read order,
// (py - r.y) * r.width + (px - r.x), is a multiple of 4.
bool sampledOverlap(CoverageRaster& a, CoverageRaster& b, const CollisionRect& r)
{
    if (r.width == 0 || r.height == 0) return false;
    const CoverageRaster::PixelBox &boxA = a.box(), &boxB = b.box();
    if (boxA.empty() || boxB.empty()) return false;
    const std::int64_t x0 = r.x, y0 = r.y, w = r.width, h = r.height;
    const std::int64_t firstRow = std::max({y0, std::int64_t(boxA.y0), std::int64_t(boxB.y0)});
    const std::int64_t lastRow = std::min({y0 + h - 1, std::int64_t(boxA.y1), std::int64_t(boxB.y1)});
    const std::int64_t firstColumn = std::max({x0, std::int64_t(boxA.x0), std::int64_t(boxB.x0)});
    const std::int64_t lastColumn = std::min({x0 + w - 1, std::int64_t(boxA.x1), std::int64_t(boxB.x1)});
    if (firstColumn > lastColumn || firstRow > lastRow) return false;
    const auto span = unsigned(lastColumn - firstColumn + 1);
    const auto offsetA = unsigned(firstColumn - boxA.x0), offsetB = unsigned(firstColumn - boxB.x0);
    // The sampled bits of a row by the number of its first examined pixel
    // modulo 4; that number moves on by the width from one row to the next.
    std::uint64_t stride[4];
    for (unsigned phase = 0; phase < 4; ++phase)
        stride[phase] = kEveryFourth << ((4 - phase) & 3);
    const auto widthStep = unsigned(w & 3);
    auto phase = unsigned((((firstRow - y0) & 3) * widthStep + unsigned(firstColumn - x0)) & 3);
    const std::uint64_t lastChunk = span % 64 == 0 ? ~std::uint64_t(0) : (std::uint64_t(1) << (span % 64)) - 1;
    const unsigned chunks = (span + 63) / 64;
    // a's rows are all needed; b's only where a shows something.
    const int left = int(firstColumn), right = int(lastColumn);
    a.prepareRows(CoverageRaster::kRed, int(firstRow), int(lastRow), left, right);
    const std::uint64_t* rowA = a.rowsFrom(CoverageRaster::kRed, int(firstRow));
    const std::size_t strideA = a.wordsPerRow();
    if (chunks == 1) {
        // Most pairs: the columns in common fit in one word.
        for (auto y = int(firstRow); y <= int(lastRow); ++y, phase = (phase + widthStep) & 3, rowA += strideA) {
            const std::uint64_t shown = bitsFrom(rowA, offsetA) & stride[phase] & lastChunk;
            if (shown != 0 && (shown & bitsFrom(b.row(CoverageRaster::kBlue, y, left, right), offsetB)) != 0)
                return true;
        }
        return false;
    }
    for (auto y = int(firstRow); y <= int(lastRow); ++y, phase = (phase + widthStep) & 3, rowA += strideA) {
        const std::uint64_t* rowB = nullptr;
        for (unsigned chunk = 0; chunk < chunks; ++chunk) {
            std::uint64_t shown = bitsFrom(rowA, offsetA + chunk * 64) & stride[phase];
            if (chunk + 1 == chunks) shown &= lastChunk;
            if (shown == 0) continue;
            if (rowB == nullptr) rowB = b.row(CoverageRaster::kBlue, y, left, right);
            if ((shown & bitsFrom(rowB, offsetB + chunk * 64)) != 0) return true;
        }
    }
    return false;
}

} // namespace

struct CollisionDetection::Impl {
    std::vector<std::uint8_t> readBack;

    // Draws both trees into the target and reads the rectangle back: for
    // trees holding nodes that draw something other than sprite quads.
    bool drawnOverlap(GameCharacter* a, GameCharacter* b, const CollisionRect& r, eng::RenderTarget* target);
};

bool CollisionDetection::Impl::drawnOverlap(GameCharacter* a, GameCharacter* b, const CollisionRect& r,
                                            eng::RenderTarget* target)
{
    const auto clampInt = [](unsigned v) { return int(std::min<unsigned>(v, 0x7fffffffu)); };
    target->beginWithClear({0, 0, 0, 0});
    target->setColorMask(true, false, false, true);
    target->drawNode(a);
    target->setColorMask(false, false, true, true);
    target->drawNode(b);
    target->setColorMask(true, true, true, true);
    target->readPixels(clampInt(r.x), clampInt(r.y), clampInt(r.width), clampInt(r.height), readBack);
    target->end();
    const std::size_t pixels = readBack.size() / 4;
    for (std::size_t k = 0; k < pixels; k += 4) {
        if (readBack[k * 4 + kRed] != 0 && readBack[k * 4 + kBlue] != 0) return true;
    }
    return false;
}

CollisionDetection::CollisionDetection() : impl_(std::make_unique<Impl>()) {}

CollisionDetection::~CollisionDetection() = default;

CollisionDetection* CollisionDetection::GetInstance()
{
    static CollisionDetection* instance = new CollisionDetection();
    return instance;
}

CollisionRect CollisionDetection::examinedRect(const eng::Rect& boxA, const eng::Rect& boxB, float contentScale)
{
    float x = 0, y = 0, width = 0, height = 0;
    if (boxA.maxX() > boxB.minX()) {
        x = boxB.minX();
        width = boxA.maxX() - boxB.minX();
    } else {
        x = boxA.minX();
        width = boxB.maxX() - boxA.minX();
    }
    if (boxB.maxY() < boxA.maxY()) {
        y = boxA.minY();
        height = boxB.maxY() - boxA.minY();
    } else {
        y = boxB.minY();
        height = boxA.maxY() - boxB.minY();
    }
    // The left and bottom edges truncate, the right and top edges round up:
    // truncating the width as well would cut off the last column or row of
    // the boxes' intersection, and a shot standing in that column could then
    // pass through a body unseen.
    const unsigned left = toPixels(x, contentScale), bottom = toPixels(y, contentScale);
    const unsigned right = toPixels(std::ceil((x + width) * contentScale), 1);
    const unsigned top = toPixels(std::ceil((y + height) * contentScale), 1);
    return {left, bottom, right > left ? right - left : 0, top > bottom ? top - bottom : 0};
}

bool CollisionDetection::areTheSpritesColliding(GameCharacter* a, GameCharacter* b, bool pixelPerfect,
                                                eng::RenderTarget* target)
{
    if (a == nullptr || b == nullptr) return false;
    const CharacterStates stateB = b->getCharacterState();
    if (stateB == kStateDead || stateB == kStateOutOfFuel) return false;
    const eng::Rect boxA = a->boundingBox(), boxB = b->boundingBox();
    if (!boxA.intersectsRect(boxB)) return false;
    if (!pixelPerfect) return true;
    if (target == nullptr) return false;

    const CollisionRect rect = examinedRect(boxA, boxB, eng::Director::instance().getContentScaleFactor());
    const int width = target->getPixelsWide(), height = target->getPixelsHigh();
    CoverageRaster& rasterA = a->coverageRaster();
    CoverageRaster& rasterB = b->coverageRaster();
    if (!rasterA.update(*a, width, height) || !rasterB.update(*b, width, height)) {
        return impl_->drawnOverlap(a, b, rect, target);
    }
    return sampledOverlap(rasterA, rasterB, rect);
}
