// The committed pictures must be what the drawing program makes today: draw
// them afresh and compare, allowing only for JPEG rounding.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "frame_pictures/draw/frame_picture_files.h"
#include "frame_pictures/draw/picture_layout.h"
#include "frame_pictures/tests/decoded_picture.h"
#include "frame_pictures/tests/jpeg_segments.h"

namespace frame_pictures::testing {
namespace {

// Mean and largest per-channel difference that decoding noise may leave
// between a fresh drawing and the committed file. A part moved by a pixel
// makes differences far above the largest.
constexpr double kMeanDifferenceAllowed = 0.5;
constexpr int kLargestDifferenceAllowed = 40;

std::string slot_file_name(int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%02d.jpg", slot);
  return name;
}

std::filesystem::path committed_picture(int slot) {
  return std::filesystem::path(COMMITTED_FRAME_PICTURES_DIR) / slot_file_name(slot);
}

class RedrawnPictures : public ::testing::TestWithParam<int> {};

TEST_P(RedrawnPictures, MatchTheCommittedPicture) {
  const int slot = GetParam();
  const DecodedPicture fresh = decode_jpeg(frame_picture_jpeg(slot));
  const DecodedPicture committed = decode_jpeg(read_file_bytes(committed_picture(slot).string()));
  ASSERT_EQ(fresh.width, picture::kWidth);
  ASSERT_EQ(fresh.height, picture::kHeight);
  ASSERT_EQ(committed.width, fresh.width);
  ASSERT_EQ(committed.height, fresh.height);
  const PictureDifference d = difference(fresh, committed);
  EXPECT_LE(d.mean_absolute, kMeanDifferenceAllowed)
      << committed_picture(slot) << " has drifted; run the redraw_frame_pictures target";
  EXPECT_LE(d.largest, kLargestDifferenceAllowed)
      << committed_picture(slot) << " has drifted; run the redraw_frame_pictures target";
}

INSTANTIATE_TEST_SUITE_P(AllSlots, RedrawnPictures, ::testing::Range(0, 24),
                         [](const ::testing::TestParamInfo<int>& slot_info) {
                           return "slot_" + std::to_string(slot_info.param);
                         });

TEST(RedrawnPictureComparison, TellsNeighbouringSlotsApart) {
  // If one crank step passed as noise, so would a real drift.
  for (int slot = 0; slot < 24; ++slot) {
    const DecodedPicture here = decode_jpeg(read_file_bytes(committed_picture(slot).string()));
    const DecodedPicture next =
        decode_jpeg(read_file_bytes(committed_picture((slot + 1) % 24).string()));
    const PictureDifference d = difference(here, next);
    EXPECT_GT(d.largest, kLargestDifferenceAllowed) << "slot " << slot;
  }
}

TEST(RedrawnPictureFiles, AreWrittenOnePerSlotUnderTheirNames) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "redrawn_frames_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path directory(pattern);
  write_frame_pictures(directory);

  std::vector<std::string> expected, written;
  for (int slot = 0; slot < 24; ++slot) expected.push_back(slot_file_name(slot));
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    written.push_back(entry.path().filename().string());
    EXPECT_TRUE(frame_picture_form_problems(read_file_bytes(entry.path().string())).empty())
        << entry.path();
  }
  std::sort(written.begin(), written.end());
  EXPECT_EQ(written, expected);
  // Slot order: the file named for a slot holds that slot's picture.
  EXPECT_EQ(read_file_bytes((directory / slot_file_name(5)).string()), frame_picture_jpeg(5));
  std::filesystem::remove_all(directory);
}

TEST(RedrawnPictureEncoding, GivesTheSameBytesEveryTime) {
  EXPECT_EQ(frame_picture_jpeg(7), frame_picture_jpeg(7));
}

}  // namespace
}  // namespace frame_pictures::testing
