/*
 * Checks decode_jpeg on an embedded frame picture and on input that is not a whole picture. Such
 * input must raise a RuntimeError numbered invalid_picture whose source is the holder name passed
 * in.
 */
#include "platform/jpeg_decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "frame_pictures/embedded_frames.h"
#include "platform/runtime_error.h"

namespace {

TEST(JpegDecoder, DecodesAnEmbeddedPictureAtItsOwnSize) {
  const auto picture = platform::decode_jpeg(frame_pictures::jpeg(0), "Image1");
  EXPECT_EQ(picture.size.width, 600);
  EXPECT_EQ(picture.size.height, 700);
  // Four bytes for each pixel: 600 × 700 × 4 = 1,680,000 bytes.
  ASSERT_EQ(picture.pixels.size(), 600u * 700u * 4u);
  // A picture, not a flat fill.
  const auto [darkest, lightest] = std::minmax_element(picture.pixels.begin(), picture.pixels.end());
  EXPECT_GT(*lightest - *darkest, 100);
}

void expect_invalid_picture(std::span<const std::byte> jpeg) {
  try {
    platform::decode_jpeg(jpeg, "Image9");
    // Reached only if decoding returned normally, which counts as a failure.
    ADD_FAILURE() << "decoded";
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.number(), static_cast<int>(platform::ErrorNumber::invalid_picture));
    EXPECT_EQ(error.source(), "Image9");
  }
}

TEST(JpegDecoder, ATruncatedPictureIsARuntimeError) {
  const auto whole = frame_pictures::jpeg(3);
  // Keeps only the first two thirds of the file's bytes, so the data ends early.
  expect_invalid_picture(whole.first(whole.size() * 2 / 3));
}

TEST(JpegDecoder, SomethingElseIsARuntimeError) {
  const std::vector<std::byte> not_a_picture(64, std::byte{0x42});
  expect_invalid_picture(not_a_picture);
  // An empty span is an error too, with no bytes to read at all.
  expect_invalid_picture({});
}

}  // namespace
