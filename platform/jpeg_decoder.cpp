/*
 * Wraps a TurboJPEG decompressor handle. size() reads only the header; decode_into() then fills
 * caller-owned memory sized from that result. decode_jpeg chains the two calls with a fresh
 * decoder and a vector of its own.
 */
#include "platform/jpeg_decoder.h"

#include <turbojpeg.h>

#include "platform/runtime_error.h"

namespace platform {
namespace {

const unsigned char* bytes_of(std::span<const std::byte> jpeg) {
  return reinterpret_cast<const unsigned char*>(jpeg.data());
}

}  // namespace

void JpegDecoder::Closer::operator()(void* handle) const { tjDestroy(handle); }

// A null handle from tjInitDecompress is reported as running out of memory.
JpegDecoder::JpegDecoder() : handle_(tjInitDecompress()) {
  if (!handle_) raise_runtime_error(ErrorNumber::out_of_memory);
}

PictureSize JpegDecoder::size(std::span<const std::byte> jpeg, const std::string& source) {
  PictureSize size;
  int subsampling = 0;
  int colorspace = 0;
  // Only the width and height are kept. A header with zero or negative dimensions counts as
  // unreadable, just like one the library rejects.
  if (tjDecompressHeader3(handle_.get(), bytes_of(jpeg), static_cast<unsigned long>(jpeg.size()),
                          &size.width, &size.height, &subsampling, &colorspace) != 0 ||
      size.width <= 0 || size.height <= 0) {
    raise_runtime_error(ErrorNumber::invalid_picture, source);
  }
  return size;
}

void JpegDecoder::decode_into(std::span<const std::byte> jpeg, const std::string& source,
                              PictureSize size, std::span<std::uint8_t> pixels) {
  // Too small a buffer is checked before decoding and reported as an internal error, not as a bad
  // picture.
  if (pixels.size() < size.bytes()) raise_runtime_error(ErrorNumber::internal_error, source);
  // A corrupt or truncated stream is a failure, not a warning with a half-grey picture.
  if (tjDecompress2(handle_.get(), bytes_of(jpeg), static_cast<unsigned long>(jpeg.size()),
                    pixels.data(), size.width, 0, size.height, TJPF_BGRX,
                    TJFLAG_STOPONWARNING) != 0) {
    raise_runtime_error(ErrorNumber::invalid_picture, source);
  }
}

DecodedPicture decode_jpeg(std::span<const std::byte> jpeg, const std::string& source) {
  JpegDecoder decoder;
  DecodedPicture picture{decoder.size(jpeg, source), {}};
  picture.pixels.resize(picture.size.bytes());
  decoder.decode_into(jpeg, source, picture.size, picture.pixels);
  return picture;
}

}  // namespace platform
