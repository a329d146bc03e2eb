#pragma once
// The engine's own sin, cos, atan, atan2, pow and hypot. Each is built from
// + - * / and sqrt alone (plus exact steps: rounding to a whole number,
// splitting into mantissa and exponent), so every compiler and platform,
// desktop or browser, computes the same bits, which the platform maths
// libraries do not promise. Replays recorded on one verify on another.
//
// Accuracy: within about one ulp of the true value. Angles are reduced
// exactly enough for any |x| below 2^29 quarter turns (about 8e8 radians);
// beyond that the result is still the same on every platform but less
// accurate. The float forms compute in double and round once at the end.

namespace eng {

[[nodiscard]] double sin(double radians);
[[nodiscard]] double cos(double radians);
[[nodiscard]] double atan(double x);
[[nodiscard]] double atan2(double y, double x);

[[nodiscard]] float sin(float radians);
[[nodiscard]] float cos(float radians);
[[nodiscard]] float atan(float x);
[[nodiscard]] float atan2(float y, float x);
[[nodiscard]] float pow(float base, float exponent);
[[nodiscard]] float hypot(float x, float y);

} // namespace eng
