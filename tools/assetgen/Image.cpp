/*
 * Stores pixels in one row-major vector and draws on it with hard-edged shapes. Coordinates may
 * lie off the canvas: get() and set() check the bounds, and the shapes, copies and transforms all
 * end in them. Ellipses and polygons test pixel centres, so fractional positions decide which
 * whole pixels are painted. Filters that look at neighbours read from a copy or a mask while they
 * write, and the transforms leave their source alone and return a new picture.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

// Negative sizes become 0. The vector is sized from the clamped members, which works because they
// are declared before pixels_.
Image::Image(int width, int height, Rgba fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(std::size_t(width_) * std::size_t(height_), fill)
{
}

Rgba Image::get(int x, int y) const
{
    return inside(x, y) ? pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] : kClear;
}

void Image::set(int x, int y, Rgba c)
{
    if (inside(x, y)) pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = c;
}

void Image::fill(Rgba c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Image::fillRect(int x, int y, int w, int h, Rgba c)
{
    // Clipping moves the start but not the end: x -2 with width 5 paints columns 0 to 2. A zero or
    // negative size paints nothing.
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx)
            set(xx, yy, c);
}

void Image::strokeRect(int x, int y, int w, int h, Rgba c)
{
    // Without this check a width of 0 would still paint columns x and x - 1.
    if (w <= 0 || h <= 0) return;
    fillRect(x, y, w, 1, c);
    fillRect(x, y + h - 1, w, 1, c);
    fillRect(x, y, 1, h, c);
    fillRect(x + w - 1, y, 1, h, c);
}

void Image::forEachInEllipse(float cx, float cy, float rx, float ry, const std::function<void(int, int)>& paint) const
{
    // The radii are divisors below, so a flat ellipse has to stop here.
    if (rx <= 0 || ry <= 0) return;
    // The bounding box is cut to the canvas, so paint only receives coordinates inside the
    // picture.
    const int y0 = std::max(0, int(std::floor(cy - ry)));
    const int y1 = std::min(height_ - 1, int(std::ceil(cy + ry)));
    const int x0 = std::max(0, int(std::floor(cx - rx)));
    const int x1 = std::min(width_ - 1, int(std::ceil(cx + rx)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // Adding 0.5 measures from the pixel's centre. A circle of radius 1 at (1, 1) covers a
            // 2 x 2 block: each of those centres gives 0.25 + 0.25, within 1.
            const float dx = (float(x) + 0.5f - cx) / rx;
            const float dy = (float(y) + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1.0f) paint(x, y);
        }
    }
}

void Image::fillCircle(float cx, float cy, float r, Rgba c) { fillEllipse(cx, cy, r, r, c); }

void Image::fillEllipse(float cx, float cy, float rx, float ry, Rgba c)
{
    forEachInEllipse(cx, cy, rx, ry, [&](int x, int y) { set(x, y, c); });
}

void Image::strokeEllipse(float cx, float cy, float rx, float ry, Rgba c)
{
    // The separate mask keeps pixels already on this picture from affecting the edge test. Outside
    // the canvas counts as transparent, so an ellipse cut off by the border also gets a line along
    // it.
    Image mask(width_, height_);
    mask.fillEllipse(cx, cy, rx, ry, c);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (mask.opaque(x, y) &&
                (!mask.opaque(x - 1, y) || !mask.opaque(x + 1, y) || !mask.opaque(x, y - 1) || !mask.opaque(x, y + 1)))
                set(x, y, c);
}

// Even-odd scanline fill: each row collects where the edges cross its centre line, sorts the
// crossings and paints between pairs.
void Image::fillPolygon(const std::vector<Point2>& points, Rgba c)
{
    if (points.size() < 3) return;
    for (int y = 0; y < height_; ++y) {
        const float sy = float(y) + 0.5f;
        std::vector<float> xs;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point2 a = points[i];
            const Point2 b = points[(i + 1) % points.size()];
            // One end is inclusive and the other strict, so a corner lying exactly on the scanline
            // isn't counted twice for a passing outline and crossings come in pairs. Horizontal
            // edges never match, which keeps the division below from being by zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Starts at the first pixel whose centre is at or past the crossing: 2.3 gives
            // ceil(1.8) = 2, with its centre at 2.5.
            for (int x = std::max(0, int(std::ceil(xs[i] - 0.5f))); x < width_ && float(x) + 0.5f <= xs[i + 1]; ++x)
                set(x, y, c);
        }
    }
}

void Image::line(int x0, int y0, int x1, int y1, Rgba c)
{
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    // Bresenham's error term, with dy held negative. Both steps may happen in one round, giving a
    // diagonal move: from (0, 0) to (2, 1) the line goes through (1, 1). Both end points are
    // painted.
    int err = dx + dy;
    while (true) {
        set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Image::thickLine(float x0, float y0, float x1, float y1, float width, Rgba c)
{
    const float len = std::hypot(x1 - x0, y1 - y0);
    // A line without length has no direction to divide by, so it becomes a dot.
    if (len <= 0.0f) {
        fillCircle(x0, y0, width / 2, c);
        return;
    }
    // This is the line's normal scaled to half the width; the four corners lie that far to either
    // side, so the ends are cut square.
    const float nx = -(y1 - y0) / len * width / 2, ny = (x1 - x0) / len * width / 2;
    fillPolygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}}, c);
}

void Image::blit(const Image& src, int x, int y)
{
    for (int yy = 0; yy < src.height(); ++yy)
        for (int xx = 0; xx < src.width(); ++xx) {
            const Rgba p = src.get(xx, yy);
            // Partly transparent pixels overwrite the target and are not blended with it.
            if (p.a != 0) set(x + xx, y + yy, p);
        }
}

void Image::blitCentred(const Image& src, float cx, float cy)
{
    blit(src, int(std::lround(cx - float(src.width()) / 2)), int(std::lround(cy - float(src.height()) / 2)));
}

void Image::outline(Rgba c)
{
    // Reading from the copy keeps the ring one pixel thick; otherwise each new pixel would count
    // as opaque for the next and the colour would spread.
    const Image before = *this;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (!before.opaque(x, y) && (before.opaque(x - 1, y) || before.opaque(x + 1, y) ||
                                         before.opaque(x, y - 1) || before.opaque(x, y + 1)))
                set(x, y, c);
}

void Image::edge(int dx, int dy, Rgba c)
{
    // An opaque pixel on the canvas border counts as an edge when (dx, dy) points outside. The
    // copy matters when c is transparent, as cleared pixels would expose their neighbours.
    const Image before = *this;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            if (before.opaque(x, y) && !before.opaque(x + dx, y + dy)) set(x, y, c);
}

void Image::replace(Rgba from, Rgba to)
{
    for (Rgba& p : pixels_)
        if (p == from) p = to;
}

void Image::hardenAlpha()
{
    for (Rgba& p : pixels_)
        p.a = p.a >= 128 ? 255 : 0;
    // Clears the colour left under transparent pixels, so they all compare equal to kClear.
    for (Rgba& p : pixels_)
        if (p.a == 0) p = kClear;
}

Image Image::mirroredX() const
{
    Image out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.set(width_ - 1 - x, y, get(x, y));
    return out;
}

Image Image::mirroredY() const
{
    Image out(width_, height_);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            out.set(x, height_ - 1 - y, get(x, y));
    return out;
}

Image Image::rotated(float degrees) const
{
    Image out(width_, height_);
    const double a = double(degrees) * 3.141592653589793 / 180.0;
    const double ca = std::cos(a), sa = std::sin(a);
    const double cx = double(width_) / 2, cy = double(height_) / 2;
    // Walks the target and looks up each source pixel, so the result has no holes. Corners turned
    // off the canvas are lost.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const double dx = double(x) + 0.5 - cx, dy = double(y) + 0.5 - cy;
            // Inverse of a clockwise turn on a y-down grid.
            const double sx = ca * dx + sa * dy + cx, sy = -sa * dx + ca * dy + cy;
            // floor() sends -0.3 to -1, outside the picture; a plain cast would give 0 and smear
            // the border.
            out.set(x, y, get(int(std::floor(sx)), int(std::floor(sy))));
        }
    return out;
}

Image Image::scaled(int k) const
{
    // A k of 0 or less gives an empty picture, so the divisions below never run.
    Image out(width_ * k, height_ * k);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            out.set(x, y, get(x / k, y / k));
    return out;
}

Image Image::cropped(int x, int y, int w, int h) const
{
    // The rectangle may reach past the source; that part stays transparent.
    Image out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            out.set(xx, yy, get(x + xx, y + yy));
    return out;
}

Image Image::recentred(int w, int h) const
{
    Image out(w, h);
    // An odd difference puts the spare column on the right: 5 into 8 leaves 1 left and 2 right.
    out.blit(*this, (w - width_) / 2, (h - height_) / 2);
    return out;
}

void Image::opaqueBounds(int& x, int& y, int& w, int& h) const
{
    // The bounds start inside out, so the first opaque pixel sets all four, and x1 stays -1 if
    // there is none.
    int x0 = width_, y0 = height_, x1 = -1, y1 = -1;
    for (int yy = 0; yy < height_; ++yy)
        for (int xx = 0; xx < width_; ++xx)
            if (opaque(xx, yy)) {
                x0 = std::min(x0, xx);
                y0 = std::min(y0, yy);
                x1 = std::max(x1, xx);
                y1 = std::max(y1, yy);
            }
    if (x1 < 0) {
        x = y = w = h = 0;
        return;
    }
    x = x0;
    y = y0;
    w = x1 - x0 + 1;
    h = y1 - y0 + 1;
}
