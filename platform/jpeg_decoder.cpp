#include "platform/jpeg_decoder.h"

#include <turbojpeg.h>

#include <memory>

#include "platform/runtime_error.h"

namespace platform {
namespace {

struct TurboJpegCloser {
  void operator()(void* handle) const { tjDestroy(handle); }
};

using Decoder = std::unique_ptr<void, TurboJpegCloser>;

Decoder new_decoder(const std::string& source) {
  Decoder decoder(tjInitDecompress());
  if (!decoder) raise_runtime_error(ErrorNumber::out_of_memory, source);
  return decoder;
}

const unsigned char* bytes_of(std::span<const std::byte> jpeg) {
  return reinterpret_cast<const unsigned char*>(jpeg.data());
}

}  // namespace

PictureSize jpeg_size(std::span<const std::byte> jpeg, const std::string& source) {
  const Decoder decoder = new_decoder(source);
  PictureSize size;
  int subsampling = 0;
  int colorspace = 0;
  if (tjDecompressHeader3(decoder.get(), bytes_of(jpeg), static_cast<unsigned long>(jpeg.size()),
                          &size.width, &size.height, &subsampling, &colorspace) != 0 ||
      size.width <= 0 || size.height <= 0) {
    raise_runtime_error(ErrorNumber::invalid_picture, source);
  }
  return size;
}

void decode_jpeg_into(std::span<const std::byte> jpeg, const std::string& source, PictureSize size,
                      std::span<std::uint8_t> pixels) {
  if (pixels.size() < size.bytes()) raise_runtime_error(ErrorNumber::internal_error, source);
  const Decoder decoder = new_decoder(source);
  // A corrupt or truncated stream is a failure, not a warning with a half-grey picture.
  if (tjDecompress2(decoder.get(), bytes_of(jpeg), static_cast<unsigned long>(jpeg.size()),
                    pixels.data(), size.width, 0, size.height, TJPF_BGRX,
                    TJFLAG_STOPONWARNING) != 0) {
    raise_runtime_error(ErrorNumber::invalid_picture, source);
  }
}

DecodedPicture decode_jpeg(std::span<const std::byte> jpeg, const std::string& source) {
  DecodedPicture picture{jpeg_size(jpeg, source), {}};
  picture.pixels.resize(picture.size.bytes());
  decode_jpeg_into(jpeg, source, picture.size, picture.pixels);
  return picture;
}

}  // namespace platform
