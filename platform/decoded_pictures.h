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
// lives as long as the window. One block, in huge pages where the system
// offers them, because touching forty megabytes page by page is most of what
// decoding costs at start-up.
class DecodedPictures {
 public:
  struct Entry {
    int holder_number;
    PictureSize size;
    std::span<std::uint8_t> pixels;
  };

  // A holder whose picture cannot be decoded is a runtime error.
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
