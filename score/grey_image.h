#ifndef GLYPHRANE_SCORE_GREY_IMAGE_H_
#define GLYPHRANE_SCORE_GREY_IMAGE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

// A grey picture for scoring: width x height values, rows top-down, 0 black and
// 255 white; values may leave that range while a rendering is being stretched.
struct GreyImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<double> pixels;

  GreyImage() = default;
  GreyImage(int32_t w, int32_t h, double value = 0)
      : width(w), height(h), pixels(static_cast<size_t>(w) * h, value) {}
  double& At(int32_t x, int32_t y) { return pixels[static_cast<size_t>(y) * width + x]; }
  double At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The grey of the top-left width x height of a grid of pixels of 4 bytes (blue,
// green, red, any), rows top-down and stride pixels apart, as the engine's grid
// holds them: 0.299 red + 0.587 green + 0.114 blue. Taken in place, so the grid's
// whole grey is never held beside the part that is scored.
// REQUIRES: width <= stride.
GreyImage GreyOfBgrx(const uint8_t* pixels, int32_t stride, int32_t width, int32_t height);

// Grey bytes, 0 black and 255 white, rows top-down: a drawing as a PNG holds it.
struct GreyBytes {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;
};

GreyImage GreyImageOf(const GreyBytes& bytes);

#endif  // GLYPHRANE_SCORE_GREY_IMAGE_H_
