#ifndef GLYPHRANE_CONVERT_PICTURE_RESAMPLE_H_
#define GLYPHRANE_CONVERT_PICTURE_RESAMPLE_H_

#include <cstdint>
#include <vector>

// Resamples a picture of 4-byte pixels (blue, green, red, unused) to another size,
// each direction on its own: a smaller side averages the source pixels each new
// pixel covers, weighted by how much of each it covers; a larger side interpolates
// linearly between the two nearest source pixel centres. Whole-number arithmetic
// throughout, so every build writes the same bytes; the unused byte comes out 0.
// Rows keep their order (top-down or bottom-up alike). False, with out untouched,
// when a size is not positive or the result cannot be held.
bool ResamplePicture(const uint8_t* pixels, int32_t width, int32_t height, int32_t newWidth,
                     int32_t newHeight, std::vector<uint8_t>* out);

// The height that keeps a width x height picture's shape at newWidth, rounded to
// the nearest pixel and at least 1. REQUIRES: all positive.
int32_t ProportionalHeight(int32_t width, int32_t height, int32_t newWidth);

#endif  // GLYPHRANE_CONVERT_PICTURE_RESAMPLE_H_
