/*
 * Decodes each embedded frame picture with the TurboJPEG API into packed RGB, apart from the
 * program's own decoder, and keeps the results for the whole test process. decode handles one slot
 * and throws std::runtime_error when a picture cannot be read. decode_all fills slots 0 to kCount
 * - 1 in order, so a picture's index is its slot. The first call to frame_references does all the
 * decoding.
 */
#include "harness/frame_references.h"

#include <turbojpeg.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "frame_pictures/embedded_frames.h"

namespace desktop {
namespace {

struct DecoderCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};

RgbPicture decode(int slot) {
  // The handle is destroyed on every way out, the throws below included.
  const std::unique_ptr<void, DecoderCloser> decoder(tjInitDecompress());
  if (!decoder) throw std::runtime_error("cannot start a JPEG decoder");
  const auto file = frame_pictures::jpeg(slot);
  auto* data = reinterpret_cast<const unsigned char*>(file.data());
  const auto size = static_cast<unsigned long>(file.size());
  RgbPicture picture;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(decoder.get(), data, size, &picture.width, &picture.height, &subsampling,
                          &colorspace) != 0 ||
      picture.width <= 0 || picture.height <= 0) {
    throw std::runtime_error("frame picture " + std::to_string(slot) + " is no JPEG file");
  }
  // Three bytes a pixel: a 100 x 50 picture takes 15000 bytes. The pitch of 0 given below means
  // rows packed at width * 3.
  picture.rgb.resize(static_cast<std::size_t>(picture.width) *
                     static_cast<std::size_t>(picture.height) * 3);
  if (tjDecompress2(decoder.get(), data, size, picture.rgb.data(), picture.width, 0, picture.height,
                    TJPF_RGB, 0) != 0) {
    throw std::runtime_error("frame picture " + std::to_string(slot) + " does not decode");
  }
  return picture;
}

std::vector<RgbPicture> decode_all() {
  std::vector<RgbPicture> pictures;
  for (int slot = 0; slot < frame_pictures::kCount; ++slot) pictures.push_back(decode(slot));
  return pictures;
}

}  // namespace

const std::vector<RgbPicture>& frame_references() {
  // Initialised once, even with threads; if a decode throws, the next call tries all the pictures
  // again.
  static const std::vector<RgbPicture> pictures = decode_all();
  return pictures;
}

}  // namespace desktop
