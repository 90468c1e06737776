#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Decoded pixels are four bytes a pixel in memory order B, G, R, unused: a
// 32-bit XRGB word on a little-endian machine.
inline constexpr int kBytesPerPixel = 4;

struct PictureSize {
  int width = 0;
  int height = 0;

  std::size_t bytes() const {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * kBytesPerPixel;
  }
};

// Reads and decodes JPEG files; one decoder serves any number of them.
class JpegDecoder {
 public:
  JpegDecoder();

  // The size of the picture in a JPEG file. A file whose header cannot be
  // read is a runtime error with `source` (the holder's name) as its source.
  PictureSize size(std::span<const std::byte> jpeg, const std::string& source);

  // Decodes a JPEG file of `size` into `pixels`, which holds size.bytes(). A
  // file that cannot be decoded is a runtime error with `source` as its source.
  void decode_into(std::span<const std::byte> jpeg, const std::string& source, PictureSize size,
                   std::span<std::uint8_t> pixels);

 private:
  struct Closer {
    void operator()(void* handle) const;
  };
  std::unique_ptr<void, Closer> handle_;
};

struct DecodedPicture {
  PictureSize size;
  std::vector<std::uint8_t> pixels;
};

// Decodes one JPEG file into memory of its own.
DecodedPicture decode_jpeg(std::span<const std::byte> jpeg, const std::string& source);

}  // namespace platform
