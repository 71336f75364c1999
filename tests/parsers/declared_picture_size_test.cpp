// The sizes picture headers declare, read from the file's start only. Every input
// ends right before a page that faults, and every prefix of each is read too, so a
// read past the end shows on every platform.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "gtest/gtest.h"
#include "image/declared_picture_size.h"
#include "tests/parsers/guarded_bytes.h"

namespace {

std::string Be16(uint32_t v) { return {static_cast<char>(v >> 8), static_cast<char>(v)}; }
std::string Be32(uint32_t v) { return Be16(v >> 16) + Be16(v & 0xFFFF); }

// A JPEG start: SOI, the segments given, then a baseline frame header.
std::string Jpeg(const std::string& before, uint32_t width, uint32_t height,
                 char frame = '\xC0') {
  return std::string("\xFF\xD8", 2) + before + '\xFF' + frame + Be16(17) + '\x08' +
         Be16(height) + Be16(width) + std::string("\x03\x01\x22\x00", 4);
}
std::string Segment(char marker, const std::string& body) {
  return std::string(1, '\xFF') + marker + Be16(static_cast<uint32_t>(body.size() + 2)) + body;
}
std::string Le16(uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }
std::string Le32(uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
// A BMP start: the file header, then an info header of infoSize bytes whose sides
// are signed 32-bit, or the old 12-byte one whose sides are unsigned 16-bit.
std::string Bmp(uint32_t infoSize, uint32_t width, uint32_t height, uint32_t compression = 0) {
  const std::string file = "BM" + Le32(0) + Le32(0) + Le32(14 + infoSize);
  if (infoSize == 12) return file + Le32(12) + Le16(width) + Le16(height) + Le16(1) + Le16(24);
  return file + Le32(infoSize) + Le32(width) + Le32(height) + Le16(1) + Le16(8) +
         Le32(compression) + std::string(infoSize - 20, '\0');
}
// A GIF start: the logical screen with a global table of 2 colours, what follows it.
std::string Gif(uint32_t width, uint32_t height, const std::string& after = "") {
  return "GIF89a" + Le16(width) + Le16(height) + std::string("\x80\x00\x00", 3) +
         std::string(6, '\x11') + after;
}
std::string GifFrame(uint32_t left, uint32_t top, uint32_t width, uint32_t height) {
  return "," + Le16(left) + Le16(top) + Le16(width) + Le16(height) + std::string(1, '\0');
}
// A little-endian TIFF whose first directory holds the (tag, type, value) entries.
struct TiffEntry {
  uint32_t tag, type, value;
};
std::string Tiff(std::initializer_list<TiffEntry> entries, uint32_t directory = 8) {
  std::string file = std::string("II*\0", 4) + Le32(directory) + Le16(static_cast<uint32_t>(entries.size()));
  for (const TiffEntry& e : entries) {
    file += Le16(e.tag) + Le16(e.type) + Le32(1) + (e.type == 3 ? Le16(e.value) + Le16(0) : Le32(e.value));
  }
  return file;
}

std::string Png(uint32_t width, uint32_t height) {
  return std::string("\x89PNG\r\n\x1A\n", 8) + Be32(13) + "IHDR" + Be32(width) + Be32(height) +
         std::string("\x08\x02\x00\x00\x00", 5);
}

struct Case {
  const char* name;
  std::string file;
  bool declared;
  uint32_t width, height;
  bool fits;
};

TEST(DeclaredPictureSizeTest, ReadsTheSizeEveryGdiPlusFormatDeclares) {
  const Case cases[] = {
      {"baseline JPEG", Jpeg("", 640, 480), true, 640, 480, true},
      {"progressive JPEG", Jpeg("", 7, 9, '\xC2'), true, 7, 9, true},
      {"after APP0 and a table", Jpeg(Segment('\xE0', "JFIF") + Segment('\xDB', std::string(65, 'q')), 3, 2),
       true, 3, 2, true},
      {"after fill bytes and a restart marker", Jpeg("\xFF\xFF\xFF\xD0", 5, 5), true, 5, 5, true},
      {"DHT is no frame header", Jpeg(Segment('\xC4', "xy"), 8, 1), true, 8, 1, true},
      {"lying JPEG", Jpeg("", 65500, 65500), true, 65500, 65500, false},
      {"largest that fits", Jpeg("", 32768, 16383), true, 32768, 16383, true},
      {"one row more", Jpeg("", 32768, 16384), true, 32768, 16384, false},
      {"JPEG of height 0 (learnt later)", Jpeg("", 65535, 0), true, 65535, 0, true},
      {"scan before any frame", std::string("\xFF\xD8", 2) + Segment('\xDA', "abc"), false, 0, 0, true},
      {"segment length below 2", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), false, 0, 0, true},
      {"segment longer than the file", std::string("\xFF\xD8\xFF\xE0\xFF\xFF", 6) + "x", false, 0, 0, true},
      {"no marker where one must be", std::string("\xFF\xD8Z", 3), false, 0, 0, true},
      {"PNG", Png(24, 18), true, 24, 18, true},
      {"lying PNG", Png(100000, 100000), true, 100000, 100000, false},
      {"PNG wider than a signed count", Png(0x80000000u, 1), true, 0x80000000u, 1, false},
      {"PNG without IHDR first", std::string("\x89PNG\r\n\x1A\n", 8) + Be32(13) + "IDAT" + Be32(1) + Be32(1),
       false, 0, 0, true},
      {"BMP", Bmp(40, 24, 18), true, 24, 18, true},
      {"top-down BMP", Bmp(124, 24, static_cast<uint32_t>(-18)), true, 24, 18, true},
      {"RLE8 BMP lying", Bmp(40, 32767, 32767, 1), true, 32767, 32767, false},
      {"BMP just counted", Bmp(40, 23170, 23170), true, 23170, 23170, true},
      {"BMP height INT_MIN", Bmp(40, 24, 0x80000000u), true, 24, 0x80000000u, false},
      {"old BMP header", Bmp(12, 65535, 65535), true, 65535, 65535, false},
      {"BMP header cut in its size", Bmp(40, 1, 1).substr(0, 25), false, 0, 0, true},
      {"GIF", Gif(64, 48, GifFrame(0, 0, 64, 48)), true, 64, 48, true},
      {"lying GIF screen", Gif(65535, 65535), true, 65535, 65535, false},
      {"GIF frame past a small screen, after an extension",
       Gif(8, 8, std::string("\x21\xF9\x04", 3) + "abcd" + std::string(1, '\0') +
                     GifFrame(60000, 1, 5000, 40000)),
       true, 65000, 40001, false},
      {"TIFF", Tiff({{256, 3, 640}, {257, 4, 480}}), true, 640, 480, true},
      {"big-endian TIFF", std::string("MM\0*", 4) + Be32(8) + Be16(2) + Be16(256) + Be16(4) +
                              Be32(1) + Be32(70000) + Be16(257) + Be16(3) + Be32(1) + Be16(40000) + Be16(0),
       true, 70000, 40000, false},
      {"TIFF without a length", Tiff({{256, 4, 100000}}), false, 0, 0, true},
      {"TIFF directory past the end", Tiff({{256, 3, 1}, {257, 3, 1}}, 4000), false, 0, 0, true},
      {"text starting BM", std::string("BMW is a car."), false, 0, 0, true},
      {"empty", "", false, 0, 0, true},
  };
  for (const Case& c : cases) {
    GuardedBytes whole(c.file);
    uint32_t width = 1, height = 1;
    EXPECT_EQ(ReadDeclaredPictureSize(whole.data(), whole.size(), &width, &height), c.declared)
        << c.name;
    if (c.declared) {
      EXPECT_EQ(width, c.width) << c.name;
      EXPECT_EQ(height, c.height) << c.name;
    }
    EXPECT_EQ(DeclaredSizeFitsABitmap(whole.data(), whole.size()), c.fits) << c.name;
    // Every cut-short start: never a read past it, and a size only when complete.
    for (size_t length = 0; length < c.file.size(); ++length) {
      GuardedBytes prefix(c.file.substr(0, length));
      if (ReadDeclaredPictureSize(prefix.data(), prefix.size(), &width, &height)) {
        EXPECT_TRUE(c.declared) << c.name << ", first " << length << " bytes";
      }
    }
  }
}

}  // namespace
