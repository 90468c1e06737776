#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/jpeg_decoder.h"
#include "platform/window_description.h"

namespace platform {

// The pictures of every holder, decoded once into one block of memory that
// lives as long as the window. The window shows nothing before all of them
// are there, so they are decoded by several threads at once.
class DecodedPictures {
 public:
  struct Entry {
    int holder_number;
    PictureSize size;
    std::span<std::uint8_t> pixels;
  };

  // A holder whose picture cannot be decoded is a runtime error; when several
  // cannot, the error is the first of them in the holders' order.
  explicit DecodedPictures(const std::vector<PictureHolder>& holders);

  const std::vector<Entry>& entries() const { return entries_; }

 private:
  struct Unmap {
    std::size_t bytes;
    void operator()(void* block) const;
  };

  std::unique_ptr<void, Unmap> block_;
  std::vector<Entry> entries_;
};

}  // namespace platform
