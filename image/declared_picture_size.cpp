#include "image/declared_picture_size.h"

#include <climits>
#include <cstring>

#include "image/dib_size.h"

namespace {

uint32_t BigEndian16(const uint8_t* p) { return uint32_t{p[0]} << 8 | p[1]; }
uint32_t BigEndian32(const uint8_t* p) { return BigEndian16(p) << 16 | BigEndian16(p + 2); }
uint32_t LittleEndian16(const uint8_t* p) { return uint32_t{p[1]} << 8 | p[0]; }
uint32_t LittleEndian32(const uint8_t* p) {
  return LittleEndian16(p + 2) << 16 | LittleEndian16(p);
}

// The size of a signed side: rows stored top-down have a negative height, and the
// magnitude of INT_MIN (2^31) is past every bitmap, so nothing wraps.
uint32_t Magnitude(uint32_t stored) {
  return (stored & 0x80000000u) != 0 ? 0u - stored : stored;
}

// Frame headers: SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC), which share
// the range.
bool IsFrameMarker(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers that stand alone, without a length: TEM and RST0 to RST7.
bool IsStandaloneMarker(uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

bool ReadJpegSize(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height) {
  if (size < 2 || data[0] != 0xFF || data[1] != 0xD8) return false;
  size_t at = 2;
  for (;;) {
    if (at >= size || data[at] != 0xFF) return false;
    while (at < size && data[at] == 0xFF) ++at;  // fill bytes before the marker
    if (at >= size) return false;
    const uint8_t marker = data[at++];
    if (IsStandaloneMarker(marker)) continue;
    // The picture's data or its end before any frame header: no size to read.
    if (marker == 0xDA || marker == 0xD9 || size - at < 2) return false;
    const uint32_t length = BigEndian16(data + at);
    if (length < 2) return false;
    if (IsFrameMarker(marker)) {
      // Length, precision, then the height and the width.
      if (length < 7 || size - at < 7) return false;
      *height = BigEndian16(data + at + 3);
      *width = BigEndian16(data + at + 5);
      return true;
    }
    if (size - at < length) return false;
    at += length;
  }
}

bool ReadPngSize(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The signature, then the IHDR chunk: its length, its type, the width and height.
  if (size < 24 || std::memcmp(data, kSignature, 8) != 0 ||
      std::memcmp(data + 12, "IHDR", 4) != 0) {
    return false;
  }
  *width = BigEndian32(data + 16);
  *height = BigEndian32(data + 20);
  return true;
}

// The file header (14 bytes), then the info header: the old 12-byte one with
// unsigned 16-bit sides, or any later one with signed 32-bit sides.
bool ReadBmpSize(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height) {
  if (size < 18 || data[0] != 'B' || data[1] != 'M') return false;
  const uint32_t infoSize = LittleEndian32(data + 14);
  if (infoSize == 12) {
    if (size < 22) return false;
    *width = LittleEndian16(data + 18);
    *height = LittleEndian16(data + 20);
    return true;
  }
  if (infoSize < 16 || size < 26) return false;
  *width = Magnitude(LittleEndian32(data + 18));
  *height = Magnitude(LittleEndian32(data + 22));
  return true;
}

// The logical screen, widened by the first frame's extent (past any extensions
// before it): a decoder sizes its canvas by the larger.
bool ReadGifSize(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height) {
  if (size < 13 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0)) {
    return false;
  }
  *width = LittleEndian16(data + 6);
  *height = LittleEndian16(data + 8);
  size_t at = 13;
  if ((data[10] & 0x80) != 0) at += 3u << ((data[10] & 0x07) + 1);  // global colours
  while (at < size) {
    if (data[at] == 0x2C) {  // image descriptor: left, top, width, height
      if (size - at < 9) return true;
      const uint32_t right = LittleEndian16(data + at + 1) + LittleEndian16(data + at + 5);
      const uint32_t bottom = LittleEndian16(data + at + 3) + LittleEndian16(data + at + 7);
      if (right > *width) *width = right;
      if (bottom > *height) *height = bottom;
      return true;
    }
    if (data[at] != 0x21 || size - at < 2) return true;
    at += 2;  // introducer and label, then sub-blocks until an empty one
    while (at < size && data[at] != 0) at += 1u + data[at];
    ++at;
  }
  return true;
}

// The first image file directory's ImageWidth (256) and ImageLength (257), each a
// SHORT or a LONG; false unless both are found within the bytes read.
bool ReadTiffSize(const uint8_t* data, size_t size, uint32_t* width, uint32_t* height) {
  if (size < 8) return false;
  const bool little = std::memcmp(data, "II*\0", 4) == 0;
  if (!little && std::memcmp(data, "MM\0*", 4) != 0) return false;
  auto read16 = [little](const uint8_t* p) { return little ? LittleEndian16(p) : BigEndian16(p); };
  auto read32 = [little](const uint8_t* p) { return little ? LittleEndian32(p) : BigEndian32(p); };
  const uint32_t directory = read32(data + 4);
  if (directory > size - 2) return false;
  const uint32_t count = read16(data + directory);
  bool haveWidth = false, haveHeight = false;
  for (uint32_t i = 0; i < count; ++i) {
    const size_t entry = directory + 2 + size_t{12} * i;
    if (size < 12 || entry > size - 12) break;
    const uint32_t tag = read16(data + entry);
    const uint32_t type = read16(data + entry + 2);
    if ((tag != 256 && tag != 257) || (type != 3 && type != 4)) continue;
    const uint32_t value = type == 3 ? read16(data + entry + 8) : read32(data + entry + 8);
    if (tag == 256) {
      *width = value;
      haveWidth = true;
    } else {
      *height = value;
      haveHeight = true;
    }
  }
  return haveWidth && haveHeight;
}

}  // namespace

bool ReadDeclaredPictureSize(const uint8_t* data, size_t size, uint32_t* width,
                             uint32_t* height) {
  return ReadJpegSize(data, size, width, height) || ReadPngSize(data, size, width, height) ||
         ReadBmpSize(data, size, width, height) || ReadGifSize(data, size, width, height) ||
         ReadTiffSize(data, size, width, height);
}

bool DeclaredSizeFitsABitmap(const uint8_t* data, size_t size) {
  uint32_t width = 0, height = 0;
  if (!ReadDeclaredPictureSize(data, size, &width, &height)) return true;
  // A side of 0 is for the decoder to refuse (or, in a JPEG, to learn later).
  if (width == 0 || height == 0) return true;
  int bytes = 0;
  return width <= INT_MAX && height <= INT_MAX &&
         DibPixelBytes(32, static_cast<int>(width), static_cast<int>(height), &bytes);
}
