#include "platform/jpeg_decoder.h"

#include <turbojpeg.h>

#include <memory>

#include "platform/runtime_error.h"

namespace platform {
namespace {

struct TurboJpegCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};

}  // namespace

DecodedPicture decode_jpeg(std::span<const std::byte> jpeg, const std::string& source) {
  const std::unique_ptr<void, TurboJpegCloser> decoder(tjInitDecompress());
  if (!decoder) raise_runtime_error(ErrorNumber::out_of_memory, source);

  const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
  const auto size = static_cast<unsigned long>(jpeg.size());
  DecodedPicture picture;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(decoder.get(), data, size, &picture.width, &picture.height,
                          &subsampling, &colorspace) != 0 ||
      picture.width <= 0 || picture.height <= 0) {
    raise_runtime_error(ErrorNumber::invalid_picture, source);
  }
  picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                        static_cast<std::size_t>(picture.height) * 4);
  // A corrupt or truncated stream is a failure, not a warning with a half-grey picture.
  if (tjDecompress2(decoder.get(), data, size, picture.pixels.data(), picture.width, 0,
                    picture.height, TJPF_BGRX, TJFLAG_STOPONWARNING) != 0) {
    raise_runtime_error(ErrorNumber::invalid_picture, source);
  }
  return picture;
}

}  // namespace platform
