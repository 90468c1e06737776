/*
 * Picks the frame picture a screenshot shows. The constructor finds the telling spots, where some
 * channel varies across the frames by more than kTellingSpread, thins them, and lays a sparse
 * grid. It stores each frame's channel values at both sets of spots, with the closest distance
 * between two frames. classify gathers a screenshot at the same spots and names a slot only when
 * both distances are small.
 */
#include "harness/slot_classifier.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "harness/frame_references.h"

namespace desktop {
namespace {

// Channel spread above which a pixel counts as one that tells pictures apart;
// well above what JPEG noise does to a pixel that the pictures share.
constexpr int kTellingSpread = 48;
// Enough pixels for a sure answer, few enough for many screenshots a second.
constexpr std::size_t kMostTellingSpots = 20000;
// Grid spots are the pixels whose x and y are both 2 modulo 5, one per 5 by 5 block: a 640 by 480
// picture gives 128 times 96, or 12288 spots.
constexpr int kGridStep = 5;
// A shown picture is a copy of a decoded one; only decoder differences remain.
constexpr double kMostOverallDistance = 6.0;
constexpr int kWhiteFrom = 245;

}  // namespace

std::string Sight::describe() const {
  std::ostringstream text;
  switch (kind) {
    case Kind::slot: text << "slot " << slot; break;
    case Kind::blank: text << "a blank picture area"; break;
    case Kind::unclear: text << "no clear slot (closest " << slot << ")"; break;
  }
  text << " [distance " << distance << ", next " << runner_up << ", overall " << overall << "]";
  return text.str();
}

// Keeps only a reference to frames, so that vector must outlive the classifier. Throws on fewer
// than two frames, frames of different sizes, no telling pixel, or two frames closer than 1.0.
SlotClassifier::SlotClassifier(const std::vector<RgbPicture>& frames) : frames_(frames) {
  if (frames_.size() < 2) throw std::runtime_error("fewer than two frame pictures");
  const int width = frames_.front().width;
  const int height = frames_.front().height;
  for (const RgbPicture& frame : frames_) {
    if (frame.width != width || frame.height != height) {
      throw std::runtime_error("the frame pictures differ in size");
    }
  }

  std::vector<Spot> all_telling;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      bool telling = false;
      for (int c = 0; c < 3 && !telling; ++c) {
        int low = 255;
        int high = 0;
        for (const RgbPicture& frame : frames_) {
          const int value = frame.at(x, y)[c];
          low = std::min(low, value);
          high = std::max(high, value);
        }
        telling = high - low > kTellingSpread;
      }
      if (telling) all_telling.push_back({x, y});
      if (x % kGridStep == kGridStep / 2 && y % kGridStep == kGridStep / 2) grid_.push_back({x, y});
    }
  }
  if (all_telling.empty()) throw std::runtime_error("the frame pictures are all alike");
  // Keeps every stride-th telling spot, always the first, so telling_ is never empty and holds
  // fewer than twice kMostTellingSpots: 50000 spots give a stride of 2 and 25000 kept, while 39999
  // give a stride of 1 and all are kept.
  const std::size_t stride = std::max<std::size_t>(1, all_telling.size() / kMostTellingSpots);
  for (std::size_t i = 0; i < all_telling.size(); i += stride) telling_.push_back(all_telling[i]);
  for (const RgbPicture& frame : frames_) {
    frames_telling_.push_back(gather(frame, telling_));
    frames_grid_.push_back(gather(frame, grid_));
  }

  closest_pair_ = std::numeric_limits<double>::max();
  for (std::size_t a = 0; a < frames_.size(); ++a) {
    for (std::size_t b = a + 1; b < frames_.size(); ++b) {
      closest_pair_ = std::min(closest_pair_, distance(frames_telling_[a], frames_telling_[b]));
    }
  }
  if (closest_pair_ < 1.0) throw std::runtime_error("two frame pictures are too alike to tell");
}

std::vector<std::uint8_t> SlotClassifier::gather(const RgbPicture& picture,
                                                 const std::vector<Spot>& spots) {
  std::vector<std::uint8_t> values;
  values.reserve(spots.size() * 3);
  for (const Spot& spot : spots) {
    const std::uint8_t* p = picture.at(spot.x, spot.y);
    values.insert(values.end(), p, p + 3);
  }
  return values;
}

double SlotClassifier::distance(const std::vector<std::uint8_t>& a,
                                const std::vector<std::uint8_t>& b) {
  long total = 0;
  // The uint8_t operands are promoted to int before subtracting, so abs sees a signed difference;
  // the mean is per channel value, from 0 to 255.
  for (std::size_t i = 0; i < a.size(); ++i) total += std::abs(a[i] - b[i]);
  return static_cast<double>(total) / static_cast<double>(a.size());
}

Sight SlotClassifier::classify(const RgbPicture& screen) const {
  Sight sight;
  if (screen.width < picture_width() || screen.height < picture_height()) return sight;

  bool white = true;
  for (const Spot& spot : grid_) {
    const std::uint8_t* p = screen.at(spot.x, spot.y);
    white = white && p[0] >= kWhiteFrom && p[1] >= kWhiteFrom && p[2] >= kWhiteFrom;
  }

  const std::vector<std::uint8_t> telling = gather(screen, telling_);
  double best = std::numeric_limits<double>::max();
  double second = std::numeric_limits<double>::max();
  for (std::size_t slot = 0; slot < frames_.size(); ++slot) {
    const double d = distance(telling, frames_telling_[slot]);
    if (d < best) {
      second = best;
      best = d;
      sight.slot = static_cast<int>(slot);
    } else if (d < second) {
      second = d;
    }
  }
  sight.distance = best;
  sight.runner_up = second;
  sight.overall =
      distance(gather(screen, grid_), frames_grid_[static_cast<std::size_t>(sight.slot)]);

  // Both tests must hold: with closest_pair_ 40, the telling distance must be at most 10 and the
  // grid distance at most 6. A white screen that passes them is still a slot; one that fails them
  // is blank, and anything else stays unclear.
  if (best <= closest_pair_ / 4 && sight.overall <= kMostOverallDistance) {
    sight.kind = Sight::Kind::slot;
  } else if (white) {
    sight.kind = Sight::Kind::blank;
  }
  return sight;
}

const SlotClassifier& slot_classifier() {
  // Built on the first call; if the constructor throws, the next call tries again.
  static const SlotClassifier classifier(frame_references());
  return classifier;
}

}  // namespace desktop
