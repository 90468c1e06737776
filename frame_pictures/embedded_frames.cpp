/*
 * Hands out one embedded JPEG per slot. All pictures share one byte array, and a table of kCount +
 * 1 offsets marks their bounds, so slot s runs from offsets[s] up to offsets[s + 1].
 */
#include "frame_pictures/embedded_frames.h"

#include <cstdint>
#include <stdexcept>

extern "C" {
extern const std::byte frame_pictures_data[];
extern const std::uint64_t frame_pictures_offsets[frame_pictures::kCount + 1];
}

namespace frame_pictures {

std::span<const std::byte> jpeg(int slot) {
  // The check comes before either read, so slot + 1 is at most kCount and stays inside the table.
  if (slot < 0 || slot >= kCount) throw std::out_of_range("no frame picture in that slot");
  const auto begin = frame_pictures_offsets[slot];
  const auto end = frame_pictures_offsets[slot + 1];
  return {frame_pictures_data + begin, static_cast<std::size_t>(end - begin)};
}

}  // namespace frame_pictures
