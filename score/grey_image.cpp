#include "score/grey_image.h"

GreyImage GreyOfBgrx(const uint8_t* pixels, int32_t stride, int32_t width, int32_t height) {
  GreyImage grey(width, height);
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = pixels + 4 * static_cast<size_t>(y) * stride;
    for (int32_t x = 0; x < width; ++x) {
      const uint8_t* p = row + 4 * x;
      grey.At(x, y) = 0.299 * p[2] + 0.587 * p[1] + 0.114 * p[0];
    }
  }
  return grey;
}

GreyImage GreyImageOf(const GreyBytes& bytes) {
  GreyImage grey(bytes.width, bytes.height);
  for (size_t i = 0; i < grey.pixels.size(); ++i) grey.pixels[i] = bytes.pixels[i];
  return grey;
}
