#include "convert/picture_resample.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace {

// One output sample: the source indices and whole-number weights that make it,
// over a common denominator.
struct Tap {
  int32_t first = 0;
  std::vector<uint32_t> weights;  // of first, first + 1, ...
};

// The taps of every output position along one direction, over Denominator(n, m).
// Shrinking: output pixel i covers source [i n / m, (i + 1) n / m); scaled by m,
// source pixel j covers [j m, (j + 1) m) and output i covers [i n, (i + 1) n), so
// every overlap is a whole number and they sum to n. Growing: output pixel i's
// centre lies at source position ((2 i + 1) n - m) / (2 m), between two source
// centres, weighted by its distance from each over 2 m; outside the first and
// last centre it takes the edge pixel.
std::vector<Tap> Taps(int32_t n, int32_t m) {
  std::vector<Tap> taps(static_cast<size_t>(m));
  if (m <= n) {
    for (int32_t i = 0; i < m; ++i) {
      const int64_t begin = int64_t{i} * n, end = begin + n;
      Tap& tap = taps[i];
      tap.first = static_cast<int32_t>(begin / m);
      for (int64_t j = tap.first; j * m < end; ++j) {
        const int64_t from = j * m > begin ? j * m : begin;
        const int64_t to = (j + 1) * m < end ? (j + 1) * m : end;
        tap.weights.push_back(static_cast<uint32_t>(to - from));
      }
    }
    return taps;
  }
  const int64_t scale = 2 * int64_t{m};
  for (int32_t i = 0; i < m; ++i) {
    const int64_t position = (2 * int64_t{i} + 1) * n - m;  // in units of 1 / (2 m)
    Tap& tap = taps[i];
    if (position <= 0) {
      tap.first = 0;
      tap.weights = {static_cast<uint32_t>(scale)};
    } else if (position >= (int64_t{n} - 1) * scale) {
      tap.first = n - 1;
      tap.weights = {static_cast<uint32_t>(scale)};
    } else {
      tap.first = static_cast<int32_t>(position / scale);
      const int64_t past = position % scale;
      tap.weights = {static_cast<uint32_t>(scale - past), static_cast<uint32_t>(past)};
    }
  }
  return taps;
}

// What the taps of n source pixels for m output pixels sum to.
uint64_t Denominator(int32_t n, int32_t m) {
  return m <= n ? static_cast<uint64_t>(n) : 2 * static_cast<uint64_t>(m);
}

}  // namespace

int32_t ProportionalHeight(int32_t width, int32_t height, int32_t newWidth) {
  const int64_t scaled = (int64_t{height} * newWidth + width / 2) / width;
  return scaled < 1 ? 1 : scaled > INT32_MAX ? INT32_MAX : static_cast<int32_t>(scaled);
}

bool ResamplePicture(const uint8_t* pixels, int32_t width, int32_t height, int32_t newWidth,
                     int32_t newHeight, std::vector<uint8_t>* out) {
  if (width <= 0 || height <= 0 || newWidth <= 0 || newHeight <= 0) return false;
  // Like a bitmap, neither the result nor the rows between the passes may pass a
  // signed 32-bit count of values; and the sums of the second pass reach 255 times
  // the product of the two denominators, which must fit 64 bits.
  const uint64_t across = static_cast<uint64_t>(newWidth) * 4;
  const uint64_t denominatorX = Denominator(width, newWidth);
  const uint64_t denominatorY = Denominator(height, newHeight);
  if (across * static_cast<uint64_t>(newHeight) > INT32_MAX ||
      across * static_cast<uint64_t>(height) > INT32_MAX ||
      denominatorX > UINT64_MAX / 255 / denominatorY) {
    return false;
  }
  try {
    const std::vector<Tap> tapsX = Taps(width, newWidth);
    const std::vector<Tap> tapsY = Taps(height, newHeight);
    // Along the rows first, kept unrounded; the second pass divides once by both
    // denominators.
    std::vector<uint64_t> rows(static_cast<size_t>(across) * height);
    for (int32_t y = 0; y < height; ++y) {
      const uint8_t* source = pixels + static_cast<size_t>(y) * width * 4;
      uint64_t* target = rows.data() + static_cast<size_t>(y) * across;
      for (int32_t x = 0; x < newWidth; ++x) {
        const Tap& tap = tapsX[x];
        for (int c = 0; c < 3; ++c) {
          uint64_t sum = 0;
          for (size_t k = 0; k < tap.weights.size(); ++k) {
            sum += uint64_t{tap.weights[k]} * source[(static_cast<size_t>(tap.first) + k) * 4 + c];
          }
          target[static_cast<size_t>(x) * 4 + c] = sum;
        }
      }
    }
    const uint64_t denominator = denominatorX * denominatorY;
    std::vector<uint8_t> result(static_cast<size_t>(across) * newHeight, 0);
    for (int32_t y = 0; y < newHeight; ++y) {
      const Tap& tap = tapsY[y];
      uint8_t* target = result.data() + static_cast<size_t>(y) * across;
      for (size_t i = 0; i < across; ++i) {
        if (i % 4 == 3) continue;
        uint64_t sum = 0;
        for (size_t k = 0; k < tap.weights.size(); ++k) {
          sum += uint64_t{tap.weights[k]} * rows[(static_cast<size_t>(tap.first) + k) * across + i];
        }
        target[i] = static_cast<uint8_t>((sum + denominator / 2) / denominator);
      }
    }
    out->swap(result);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    // A 32-bit build's vectors hold fewer 8-byte values than the counts above allow
    // (PTRDIFF_MAX bytes); past that the library throws this, not bad_alloc.
    return false;
  }
}
