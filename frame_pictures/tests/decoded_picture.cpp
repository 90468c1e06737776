/*
 * Turns JPEG bytes into packed RGB pixels through TurboJPEG and measures how far two decoded
 * pictures differ. decode_jpeg reads the header first to learn the size, sizes the buffer from it,
 * and then decompresses into that buffer.
 */
#include "frame_pictures/tests/decoded_picture.h"

#include <turbojpeg.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace frame_pictures::testing {

namespace {

struct HandleDeleter {
  void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

DecodedPicture decode_jpeg(std::span<const std::uint8_t> file) {
  // The deleter frees the decoder on every way out, the throws below included.
  std::unique_ptr<void, HandleDeleter> handle(tjInitDecompress());
  if (!handle) throw std::runtime_error("cannot start a JPEG decoder");
  // TurboJPEG 2.1 takes non-const input but only reads it.
  auto* data = const_cast<unsigned char*>(file.data());
  const auto size = static_cast<unsigned long>(file.size());
  DecodedPicture picture;
  int subsampling = 0, colourspace = 0;
  if (tjDecompressHeader3(handle.get(), data, size, &picture.width, &picture.height, &subsampling,
                          &colourspace) != 0) {
    throw std::runtime_error(std::string("cannot read JPEG header: ") + tjGetErrorStr2(handle.get()));
  }
  // Three bytes per pixel: 600 by 700 gives 1,260,000.
  picture.rgb.resize(static_cast<std::size_t>(picture.width) *
                     static_cast<std::size_t>(picture.height) * 3u);
  // A pitch of 0 means rows packed back to back at width * 3 bytes, matching the buffer's size.
  if (tjDecompress2(handle.get(), data, size, picture.rgb.data(), picture.width, 0,
                    picture.height, TJPF_RGB, TJFLAG_ACCURATEDCT) != 0) {
    throw std::runtime_error(std::string("cannot decode JPEG: ") + tjGetErrorStr2(handle.get()));
  }
  return picture;
}

PictureDifference difference(const DecodedPicture& a, const DecodedPicture& b) {
  // Pictures of different shapes are refused rather than compared byte by byte.
  if (a.width != b.width || a.height != b.height || a.rgb.size() != b.rgb.size()) {
    throw std::invalid_argument("pictures differ in size");
  }
  PictureDifference result;
  long long total = 0;
  for (std::size_t i = 0; i < a.rgb.size(); ++i) {
    // Widening to int before subtracting lets the difference go negative before abs; d stays
    // between 0 and 255.
    const int d = std::abs(int{a.rgb[i]} - int{b.rgb[i]});
    total += d;
    if (d > result.largest) result.largest = d;
  }
  // The mean is over every channel value, not every pixel; an empty picture gives 0 instead of
  // dividing by zero.
  result.mean_absolute = a.rgb.empty() ? 0.0 : static_cast<double>(total) / static_cast<double>(a.rgb.size());
  return result;
}

}  // namespace frame_pictures::testing
