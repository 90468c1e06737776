#include "frame_pictures/embedded_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The file committed for `slot`, found by its name.
std::vector<std::byte> committed_file(int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%02d.jpg", slot);
  std::ifstream file(std::string(COMMITTED_FRAME_PICTURES_DIR) + name, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
  if (bytes.empty()) throw std::runtime_error(std::string("cannot read ") + name);
  const auto as_bytes = std::as_bytes(std::span(bytes));
  return {as_bytes.begin(), as_bytes.end()};
}

// Byte for byte, the first and the last slot included: a picture shifted by
// one slot, or one cut at a neighbour's start, shows here.
TEST(EmbeddedFrames, EverySlotIsTheFileCommittedForIt) {
  for (int slot = 0; slot < frame_pictures::kCount; ++slot) {
    const auto embedded = frame_pictures::jpeg(slot);
    const auto committed = committed_file(slot);
    EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), committed.begin(), committed.end()))
        << "slot " << slot << ": " << embedded.size() << " bytes embedded, " << committed.size()
        << " committed";
  }
}

TEST(EmbeddedFrames, ASlotOutsideZeroToTwentyThreeIsRefused) {
  for (const int slot : {-1, 24, 25, 1000, INT_MAX, INT_MIN}) {
    EXPECT_THROW(frame_pictures::jpeg(slot), std::out_of_range) << "slot " << slot;
  }
}

}  // namespace
