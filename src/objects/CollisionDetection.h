// Pixel-accurate collisions between two objects in play.
//
// Two objects touch where both show a visible pixel: exactly the pixels for
// which drawing `a` (with its children) into the red channel and `b` into the
// blue channel of the level's render target, both over transparent black,
// would leave red and blue both non-zero. Only every fourth pixel of the
// examined rectangle counts, numbered in read order (rows from the bottom).
//
// The answer is computed on the CPU from each object's coverage raster (see
// CoverageRaster), without drawing into the target and, once an object's
// raster has grown to its size, without allocating. The target still bounds
// the examined area (pixels outside it read as zero).
#pragma once

#include "core/Geometry.h"
#include "render/RenderTarget.h"

#include <cstdint>
#include <memory>

class GameCharacter;

// The rectangle of target pixels the pixel test examines, and the one
// conversion from points every implementation of the test must share.
struct CollisionRect {
    unsigned x = 0, y = 0, width = 0, height = 0;
};

class CollisionDetection {
  public:
    static CollisionDetection* GetInstance();

    // False when b is dead or out of fuel, or the bounding boxes (in the
    // parent's space) do not meet; true when they meet and pixelPerfect is
    // false; otherwise the pixel test. A null target gives false for the
    // pixel test.
    bool areTheSpritesColliding(GameCharacter* a, GameCharacter* b, bool pixelPerfect, eng::RenderTarget* target);

    // The examined rectangle for boxes A (of a) and B (of b) that intersect:
    // from B's left edge to A's right edge when A's right edge is right of
    // B's left edge (else from A's left to B's right); from A's bottom to B's
    // top when B's top is below A's top (else from B's bottom to A's top).
    // Scaled by the content scale factor; the left and bottom edges truncate
    // towards zero, the right and top edges round up, so the rectangle holds
    // every pixel of the intersection; negative values clamp to 0.
    static CollisionRect examinedRect(const eng::Rect& boxA, const eng::Rect& boxB, float contentScale);

    ~CollisionDetection();
    CollisionDetection(const CollisionDetection&) = delete;
    CollisionDetection& operator=(const CollisionDetection&) = delete;

  private:
    CollisionDetection();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
