// A picture being painted: RGBA pixels, rows from the top, origin at the
// top-left corner (y grows downwards). Every primitive paints whole pixels
// with the colour given, so pictures stay crisp and their alpha is either
// 0 or the colour's own alpha.
#pragma once

#include "Rgba.h"

#include <cstdint>
#include <functional>
#include <vector>

struct Point2 {
    float x = 0, y = 0;
};

class Image {
  public:
    Image() = default;
    Image(int width, int height, Rgba fill = kClear);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return width_ == 0 || height_ == 0; }
    [[nodiscard]] bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    // Transparent outside the picture.
    [[nodiscard]] Rgba get(int x, int y) const;
    // Ignored outside the picture.
    void set(int x, int y, Rgba c);
    [[nodiscard]] bool opaque(int x, int y) const { return get(x, y).a != 0; }
    [[nodiscard]] const std::vector<Rgba>& pixels() const { return pixels_; }

    void fill(Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);
    void strokeRect(int x, int y, int w, int h, Rgba c);
    // Pixel centres within the shape are painted.
    void fillCircle(float cx, float cy, float r, Rgba c);
    void fillEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void strokeEllipse(float cx, float cy, float rx, float ry, Rgba c);
    void fillPolygon(const std::vector<Point2>& points, Rgba c);
    void line(int x0, int y0, int x1, int y1, Rgba c);
    void thickLine(float x0, float y0, float x1, float y1, float width, Rgba c);
    // Calls paint(x, y) for every pixel whose centre is inside the shape.
    void forEachInEllipse(float cx, float cy, float rx, float ry, const std::function<void(int, int)>& paint) const;

    // Copies the opaque pixels of src with its top-left corner at (x, y).
    void blit(const Image& src, int x, int y);
    // Copies src with its centre at (cx, cy).
    void blitCentred(const Image& src, float cx, float cy);
    // Adds a ring of colour c around every opaque region (4-neighbours).
    void outline(Rgba c);
    // Paints c on opaque pixels whose neighbour at (dx, dy) is transparent.
    void edge(int dx, int dy, Rgba c);
    // Replaces every pixel of colour from by colour to.
    void replace(Rgba from, Rgba to);
    // Pixels with alpha below 255 become fully transparent or fully opaque.
    void hardenAlpha();

    [[nodiscard]] Image mirroredX() const;
    [[nodiscard]] Image mirroredY() const;
    // Rotated clockwise by degrees about the centre, same size, nearest pixel.
    [[nodiscard]] Image rotated(float degrees) const;
    // Each pixel becomes a k x k block.
    [[nodiscard]] Image scaled(int k) const;
    [[nodiscard]] Image cropped(int x, int y, int w, int h) const;
    // The same picture on a larger (or smaller) canvas, centred.
    [[nodiscard]] Image recentred(int w, int h) const;
    // Rectangle of the opaque pixels; zero size when none.
    void opaqueBounds(int& x, int& y, int& w, int& h) const;

  private:
    int width_ = 0, height_ = 0;
    std::vector<Rgba> pixels_;
};
