// The resampler on pictures whose results are known exactly: a constant stays
// itself, shrinking averages what each new pixel covers, growing interpolates
// between pixel centres, and the sides are resampled on their own.
#include "convert/picture_resample.h"

#include <cstdint>
#include <vector>

#include "gtest/gtest.h"

namespace {

// A grey picture, values row by row, as 4-byte pixels (the three colours equal).
std::vector<uint8_t> Grey(const std::vector<int>& values) {
  std::vector<uint8_t> pixels;
  for (int v : values) pixels.insert(pixels.end(), {uint8_t(v), uint8_t(v), uint8_t(v), 77});
  return pixels;
}

std::vector<int> Blues(const std::vector<uint8_t>& pixels) {
  std::vector<int> blues;
  for (size_t i = 0; i < pixels.size(); i += 4) {
    EXPECT_EQ(pixels[i + 1], pixels[i]);
    EXPECT_EQ(pixels[i + 2], pixels[i]);
    EXPECT_EQ(pixels[i + 3], 0) << "the unused byte";
    blues.push_back(pixels[i]);
  }
  return blues;
}

TEST(PictureResampleTest, KnownPicturesGiveKnownPixels) {
  struct Case {
    const char* name;
    std::vector<int> values;
    int32_t width, height, newWidth, newHeight;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"constant, shrunk and grown", std::vector<int>(12, 200), 4, 3, 3, 5,
       std::vector<int>(15, 200)},
      {"gradient halved: pairs averaged", {0, 10, 20, 30, 40, 50}, 6, 1, 3, 1, {5, 25, 45}},
      // Each new pixel covers one and a half old ones: (0 x 4 + 30 x 2) / 6, ...
      {"six into four: overlaps weighted", {0, 30, 60, 90, 120, 150}, 6, 1, 4, 1,
       {10, 50, 100, 140}},
      {"one-pixel line averaged into its third", {0, 255, 0, 0, 0, 0}, 6, 1, 2, 1, {85, 0}},
      {"one-pixel column kept across rows", {255, 0, 255, 0}, 2, 2, 1, 1, {128}},
      {"doubled: centres a quarter and three quarters between", {0, 100}, 2, 1, 4, 1,
       {0, 25, 75, 100}},
      {"tripled one pixel", {90}, 1, 1, 3, 2, {90, 90, 90, 90, 90, 90}},
      {"rows shrunk, columns grown", {0, 40, 80, 120}, 1, 4, 2, 2, {20, 20, 100, 100}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    ASSERT_TRUE(ResamplePicture(Grey(c.values).data(), c.width, c.height, c.newWidth,
                                c.newHeight, &out))
        << c.name;
    EXPECT_EQ(out.size(), static_cast<size_t>(c.newWidth) * c.newHeight * 4) << c.name;
    EXPECT_EQ(Blues(out), c.expected) << c.name;
  }
}

TEST(PictureResampleTest, KeepsTheColoursApartAndRefusesSizesItCannotHold) {
  // Blue, green and red of one pixel each: halving averages each on its own.
  const std::vector<uint8_t> two = {200, 0, 10, 5, 0, 100, 30, 5};
  std::vector<uint8_t> out;
  ASSERT_TRUE(ResamplePicture(two.data(), 2, 1, 1, 1, &out));
  EXPECT_EQ(out, (std::vector<uint8_t>{100, 50, 20, 0}));

  std::vector<uint8_t> kept = {1, 2, 3, 4};
  for (const auto& size : {std::vector<int32_t>{0, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, -3},
                           {1, 1, 1 << 30, 1 << 30}, {1, 1 << 20, 1 << 12, 1}}) {
    EXPECT_FALSE(ResamplePicture(two.data(), size[0], size[1], size[2], size[3], &kept));
    EXPECT_EQ(kept, (std::vector<uint8_t>{1, 2, 3, 4})) << "untouched";
  }
}

TEST(PictureResampleTest, RefusesRowsPastWhatA32BitVectorHolds) {
  // 4,000 values a row over 70,000 rows: 280 million 8-byte sums pass the
  // 32-bit count check but not a 32-bit build's vector limit (268 million).
  if (sizeof(size_t) > 4) {
    GTEST_SKIP() << "a 64-bit build would allocate the 2.2 GB the case is about";
  }
  const std::vector<uint8_t> column(70000 * 4, 128);
  std::vector<uint8_t> kept = {1, 2, 3, 4};
  EXPECT_FALSE(ResamplePicture(column.data(), 1, 70000, 1000, 1, &kept));
  EXPECT_EQ(kept, (std::vector<uint8_t>{1, 2, 3, 4})) << "untouched";
}

TEST(PictureResampleTest, ProportionalHeightRoundsToTheNearestPixel) {
  EXPECT_EQ(ProportionalHeight(4000, 3000, 900), 675);
  EXPECT_EQ(ProportionalHeight(640, 480, 900), 675);
  EXPECT_EQ(ProportionalHeight(3, 1, 2), 1);   // 0.67 rounds up
  EXPECT_EQ(ProportionalHeight(3, 1, 1), 1);   // 0.33 is still a row
  EXPECT_EQ(ProportionalHeight(7, 10, 5), 7);  // 7.14
}

}  // namespace
