#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "harness/rgb_picture.h"

namespace desktop {

// What a screenshot of the picture area shows.
struct Sight {
  enum class Kind {
    slot,     // clearly one frame picture: `slot`
    blank,    // white: no picture drawn yet
    unclear,  // neither; `slot` is only the closest picture
  };
  Kind kind = Kind::unclear;
  int slot = -1;
  double distance = 0;   // to the closest picture, where the pictures differ
  double runner_up = 0;  // to the next closest, likewise
  double overall = 0;    // to the closest picture, over the whole picture

  std::string describe() const;
};

// Tells which frame picture a screenshot shows, by the mean absolute
// difference of the colour channels. It compares mostly the pixels at which
// the pictures differ from one another (the moving parts), since a whole-
// picture mean would be swamped by what every picture shares. A slot is only
// named when the screenshot is much closer to one picture than any two
// pictures are to each other.
class SlotClassifier {
 public:
  explicit SlotClassifier(const std::vector<RgbPicture>& frames);

  Sight classify(const RgbPicture& screen) const;

  // The smallest distance between two different pictures.
  double closest_pair() const { return closest_pair_; }

  int picture_width() const { return frames_.front().width; }
  int picture_height() const { return frames_.front().height; }

 private:
  struct Spot {
    int x = 0;
    int y = 0;
  };

  // The channels of `picture` at `spots`, one after the other: compared as
  // such, a screenshot costs one pass over a short array per picture.
  static std::vector<std::uint8_t> gather(const RgbPicture& picture,
                                          const std::vector<Spot>& spots);
  static double distance(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

  const std::vector<RgbPicture>& frames_;
  std::vector<Spot> telling_;
  std::vector<Spot> grid_;
  std::vector<std::vector<std::uint8_t>> frames_telling_;
  std::vector<std::vector<std::uint8_t>> frames_grid_;
  double closest_pair_ = 0;
};

// The classifier for the pictures embedded in the program.
const SlotClassifier& slot_classifier();

}  // namespace desktop
