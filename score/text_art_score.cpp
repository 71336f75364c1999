#include "score/text_art_score.h"

#include <algorithm>
#include <cmath>

#include "score/image_filters.h"

namespace {

// The SSIM's Gaussian: sigma 1.5, cut off at 5 pixels.
constexpr int32_t kSsimRadius = 5;
constexpr double kSsimSigma = 1.5;

// The five local statistics SSIM is made of (a, b, a a, b b, a b), each blurred
// along its rows, kept for the 2 r + 1 rows the blur down the columns reaches.
// Row y lives in slot y mod (2 r + 1): every row a column blur at y reads lies
// within r rows of y (mirroring at the borders only brings rows closer), so no
// slot is needed again once overwritten. This holds a few rows where whole
// images of every statistic held nearly 100 bytes a pixel.
class SsimRows {
 public:
  SsimRows(const GreyImage& a, const GreyImage& b, const std::vector<double>& weights)
      : a_(a), b_(b), weights_(weights), width_(a.width),
        slots_(kStatistics * kRows * static_cast<size_t>(a.width)),
        line_(static_cast<size_t>(a.width) + weights.size()) {}

  // The row-blurred statistic s of row y. REQUIRES: Compute(y) was the last call
  // for a row within r rows of it.
  const double* Row(int32_t s, int32_t y) const {
    return &slots_[(static_cast<size_t>(y % kRows) * kStatistics + s) * width_];
  }

  void Compute(int32_t y) {
    for (int32_t s = 0; s < kStatistics; ++s) {
      double* out = &slots_[(static_cast<size_t>(y % kRows) * kStatistics + s) * width_];
      // The row with its mirrored margins, the same sums in the same order as a
      // blur of the whole image.
      for (size_t i = 0; i < line_.size(); ++i) {
        const int32_t x = Mirrored(static_cast<int64_t>(i) - kSsimRadius, width_);
        line_[i] = Statistic(s, a_.At(x, y), b_.At(x, y));
      }
      for (int32_t x = 0; x < width_; ++x) {
        double sum = 0;
        for (size_t k = 0; k < weights_.size(); ++k) sum += weights_[k] * line_[x + k];
        out[x] = sum;
      }
    }
  }

  static constexpr int32_t kStatistics = 5;

 private:
  static constexpr int32_t kRows = 2 * kSsimRadius + 1;

  static double Statistic(int32_t s, double a, double b) {
    switch (s) {
      case 0: return a;
      case 1: return b;
      case 2: return a * a;
      case 3: return b * b;
      default: return a * b;
    }
  }

  const GreyImage& a_;
  const GreyImage& b_;
  const std::vector<double>& weights_;
  int32_t width_;
  std::vector<double> slots_;
  std::vector<double> line_;
};

double MeanSsim(const GreyImage& a, const GreyImage& b) {
  const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
  const std::vector<double> weights = GaussianWeights(kSsimSigma, kSsimRadius);
  SsimRows rows(a, b, weights);
  std::vector<double> blurred(SsimRows::kStatistics * static_cast<size_t>(a.width));
  int32_t computed = -1;
  double sum = 0;
  for (int32_t y = 0; y < a.height; ++y) {
    while (computed < std::min(y + kSsimRadius, a.height - 1)) rows.Compute(++computed);
    for (int32_t s = 0; s < SsimRows::kStatistics; ++s) {
      double* out = &blurred[static_cast<size_t>(s) * a.width];
      for (int32_t x = 0; x < a.width; ++x) out[x] = 0;
      for (size_t k = 0; k < weights.size(); ++k) {
        const double* row = rows.Row(
            s, Mirrored(static_cast<int64_t>(y) + static_cast<int64_t>(k) - kSsimRadius, a.height));
        for (int32_t x = 0; x < a.width; ++x) out[x] += weights[k] * row[x];
      }
    }
    const double* meanA = &blurred[0];
    const double* meanB = meanA + a.width;
    const double* squaresA = meanB + a.width;
    const double* squaresB = squaresA + a.width;
    const double* products = squaresB + a.width;
    for (int32_t x = 0; x < a.width; ++x) {
      const double ma = meanA[x], mb = meanB[x];
      const double varianceA = squaresA[x] - ma * ma;
      const double varianceB = squaresB[x] - mb * mb;
      const double covariance = products[x] - ma * mb;
      sum += (2 * ma * mb + c1) * (2 * covariance + c2) /
             ((ma * ma + mb * mb + c1) * (varianceA + varianceB + c2));
    }
  }
  return sum / (static_cast<double>(a.width) * a.height);
}

// The oriented part of each cell's structure tensor, two values a cell.
std::vector<double> OrientedParts(const GreyImage& image, int32_t cellWidth, int32_t cellHeight) {
  const GreyImage smooth =
      BoxBlur(image, std::max(1, cellWidth / 2), std::max(1, cellHeight / 2));
  const int32_t across = image.width / cellWidth, down = image.height / cellHeight;
  std::vector<double> parts(2 * static_cast<size_t>(across) * down, 0.0);
  for (int32_t y = 0; y < down * cellHeight; ++y) {
    for (int32_t x = 0; x < across * cellWidth; ++x) {
      const double gx = (smooth.At(Mirrored(x + 1, smooth.width), y) -
                         smooth.At(Mirrored(x - 1, smooth.width), y)) / 2;
      const double gy = (smooth.At(x, Mirrored(y + 1, smooth.height)) -
                         smooth.At(x, Mirrored(y - 1, smooth.height))) / 2;
      double* cell = &parts[2 * (static_cast<size_t>(y / cellHeight) * across + x / cellWidth)];
      cell[0] += gx * gx - gy * gy;
      cell[1] += 2 * gx * gy;
    }
  }
  return parts;
}

}  // namespace

double ToneSimilarity(const GreyImage& picture, const GreyImage& rendering, int32_t cellWidth,
                      int32_t cellHeight) {
  const GreyImage a = BoxBlur(picture, cellWidth, cellHeight);
  GreyImage b = BoxBlur(rendering, cellWidth, cellHeight);
  for (double& v : b.pixels) v = std::clamp(v, 0.0, 255.0);
  return MeanSsim(a, b);
}

double EdgeAgreement(const GreyImage& picture, const GreyImage& rendering, int32_t cellWidth,
                     int32_t cellHeight) {
  const std::vector<double> a = OrientedParts(picture, cellWidth, cellHeight);
  const std::vector<double> b = OrientedParts(rendering, cellWidth, cellHeight);
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += a[i] * b[i];
    aa += a[i] * a[i];
    bb += b[i] * b[i];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

void StretchTone(GreyImage* rendering, double darkness) {
  for (double& v : rendering->pixels) v = 255 - (255 - v) * 255 / darkness;
}
