#pragma once

// Baseline JPEG encoding through libjpeg, which (unlike TurboJPEG 2.1) lets us
// set the JFIF density.

#include <cstdint>
#include <span>
#include <vector>

namespace frame_pictures::jpeg {

inline constexpr int kQuality = 92;
inline constexpr int kDotsPerInch = 100;

// `rgb` holds `height` rows of `width` pixels, three bytes (R, G, B) each.
// The result is a JFIF 1.01 file with 4:2:0 chroma and standard Huffman
// tables, the same bytes for the same input.
std::vector<std::uint8_t> encode_rgb(std::span<const std::uint8_t> rgb, int width, int height);

}  // namespace frame_pictures::jpeg
