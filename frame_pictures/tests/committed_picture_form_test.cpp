// The committed pictures must keep the exact JPEG form the program embeds and
// expects: checked marker by marker on every file.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frame_pictures/tests/jpeg_segments.h"

namespace frame_pictures::testing {
namespace {

std::string committed_picture_path(int slot) {
  char name[32];
  std::snprintf(name, sizeof name, "/frame_%02d.jpg", slot);
  return std::string(COMMITTED_FRAME_PICTURES_DIR) + name;
}

std::string joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& p : problems) text += "\n  " + p;
  return text;
}

class CommittedPictureForm : public ::testing::TestWithParam<int> {};

TEST_P(CommittedPictureForm, HasExactlyTheExpectedSegments) {
  const std::vector<std::uint8_t> file = read_file_bytes(committed_picture_path(GetParam()));
  const std::vector<std::string> problems = frame_picture_form_problems(file);
  EXPECT_TRUE(problems.empty()) << committed_picture_path(GetParam()) << joined(problems);
}

TEST_P(CommittedPictureForm, SegmentsComeInBaselineOrder) {
  const JpegSegments read =
      read_jpeg_segments(read_file_bytes(committed_picture_path(GetParam())));
  ASSERT_GE(read.segments.size(), 4u);
  EXPECT_EQ(read.segments.front().marker, 0xD8);
  EXPECT_EQ(read.segments[1].marker, 0xE0);
  EXPECT_EQ(read.segments[read.segments.size() - 2].marker, 0xDA);
  EXPECT_EQ(read.segments.back().marker, 0xD9);
}

INSTANTIATE_TEST_SUITE_P(AllSlots, CommittedPictureForm, ::testing::Range(0, 24),
                         [](const ::testing::TestParamInfo<int>& slot_info) {
                           return "slot_" + std::to_string(slot_info.param);
                         });

// The checker itself must notice each kind of departure, or the tests above
// would pass for any file.
class FormCheckerOnAlteredCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = read_file_bytes(committed_picture_path(0));
    ASSERT_TRUE(frame_picture_form_problems(file_).empty());
  }

  // Offset of the first header segment with `marker`, found by walking the
  // segment lengths from the start.
  std::size_t segment_offset(std::uint8_t marker) const {
    std::size_t at = 2;
    while (file_.at(at + 1) != marker) {
      at += 2 + ((static_cast<std::size_t>(file_.at(at + 2)) << 8) | file_.at(at + 3));
    }
    return at;
  }

  // Offset just past the APP0 segment, where writers put extra segments.
  std::size_t after_app0() const {
    const std::size_t at = segment_offset(0xE0);
    return at + 2 + ((static_cast<std::size_t>(file_[at + 2]) << 8) | file_[at + 3]);
  }

  void insert_segment(std::size_t at, std::uint8_t marker, const std::string& content) {
    const std::size_t length = content.size() + 2;
    std::vector<std::uint8_t> segment = {0xFF, marker, static_cast<std::uint8_t>(length >> 8),
                                         static_cast<std::uint8_t>(length & 0xFF)};
    segment.insert(segment.end(), content.begin(), content.end());
    file_.insert(file_.begin() + static_cast<std::ptrdiff_t>(at), segment.begin(), segment.end());
  }

  std::vector<std::uint8_t> file_;
};

TEST_F(FormCheckerOnAlteredCopy, RejectsAComment) {
  insert_segment(after_app0(), 0xFE, "drawn by hand");
  EXPECT_FALSE(frame_picture_form_problems(file_).empty());
}

TEST_F(FormCheckerOnAlteredCopy, RejectsExifData) {
  insert_segment(after_app0(), 0xE1, std::string("Exif\0\0", 6) + "MM");
  EXPECT_FALSE(frame_picture_form_problems(file_).empty());
}

TEST_F(FormCheckerOnAlteredCopy, RejectsACommentJustBeforeTheEnd) {
  insert_segment(file_.size() - 2, 0xFE, "late note");
  EXPECT_FALSE(frame_picture_form_problems(file_).empty());
}

TEST_F(FormCheckerOnAlteredCopy, RejectsBytesAfterTheEnd) {
  file_.push_back(0x00);
  EXPECT_FALSE(frame_picture_form_problems(file_).empty());
}

TEST_F(FormCheckerOnAlteredCopy, RejectsAnotherDensity) {
  // Low byte of the horizontal density, after "JFIF\0", version and unit.
  file_[segment_offset(0xE0) + 4 + 9] = 72;
  EXPECT_FALSE(frame_picture_form_problems(file_).empty());
}

TEST_F(FormCheckerOnAlteredCopy, RejectsAProgressiveFrame) {
  file_[segment_offset(0xC0) + 1] = 0xC2;
  EXPECT_FALSE(frame_picture_form_problems(file_).empty());
}

TEST_F(FormCheckerOnAlteredCopy, RejectsA444Picture) {
  // First component's sampling factors: after precision, size, count and id.
  file_[segment_offset(0xC0) + 4 + 7] = 0x11;
  EXPECT_FALSE(frame_picture_form_problems(file_).empty());
}

}  // namespace
}  // namespace frame_pictures::testing
