#pragma once

// A reader for the marker segments of a JPEG file, and a check of the exact
// form the frame pictures must have.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace frame_pictures::testing {

struct JpegSegment {
  std::uint8_t marker = 0;
  // Bytes after the length field; empty for SOI and EOI.
  std::vector<std::uint8_t> payload;
};

struct JpegSegments {
  std::vector<JpegSegment> segments;
  // Bytes found after EOI.
  std::size_t trailing_bytes = 0;
};

// Splits `file` at its markers, skipping the entropy-coded data after each
// SOS. Throws std::runtime_error if the file is cut short or a marker is
// missing where one must be.
JpegSegments read_jpeg_segments(std::span<const std::uint8_t> file);

// Everything about `file` that differs from the frame pictures' form:
// baseline JFIF 1.01 at 100 x 100 dpi without thumbnail, 8-bit, 600 x 700,
// YCbCr 4:2:0, two quantisation and four Huffman tables, one scan and no
// other segments. Empty when the file has that form.
std::vector<std::string> frame_picture_form_problems(std::span<const std::uint8_t> file);

std::vector<std::uint8_t> read_file_bytes(const std::string& path);

}  // namespace frame_pictures::testing
