#include "platform/decoded_pictures.h"

#include <sys/mman.h>

#include "platform/runtime_error.h"

namespace platform {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

std::size_t rounded_up(std::size_t bytes, std::size_t unit) { return (bytes + unit - 1) / unit * unit; }

}  // namespace

DecodedPictures::DecodedPictures(const std::vector<PictureHolder>& holders) {
  JpegDecoder decoder;
  std::vector<PictureSize> sizes;
  std::size_t total = 0;
  for (const PictureHolder& holder : holders) {
    sizes.push_back(decoder.size(holder.jpeg, holder.name));
    total += rounded_up(sizes.back().bytes(), 64);
  }

  // Mapped one huge page larger, so that the block can start on a huge-page boundary.
  const std::size_t bytes = rounded_up(total, kHugePage) + kHugePage;
  void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (block == MAP_FAILED) raise_runtime_error(ErrorNumber::out_of_memory);
  block_ = {block, Unmap{bytes}};
  auto* start = static_cast<std::uint8_t*>(block);
  start += (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
  madvise(start, rounded_up(total, kHugePage), MADV_HUGEPAGE);  // a hint; fine if refused

  for (std::size_t i = 0; i < holders.size(); ++i) {
    const std::span<std::uint8_t> pixels(start, sizes[i].bytes());
    decoder.decode_into(holders[i].jpeg, holders[i].name, sizes[i], pixels);
    entries_.push_back({holders[i].number, sizes[i], pixels});
    start += rounded_up(sizes[i].bytes(), 64);
  }
}

void DecodedPictures::Unmap::operator()(void* block) const { munmap(block, bytes); }

}  // namespace platform
