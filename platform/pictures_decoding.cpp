#include "platform/pictures_decoding.h"

#include <new>
#include <system_error>

namespace platform {

PicturesDecoding::PicturesDecoding(const std::vector<PictureHolder>& holders)
    : holders_(holders) {
  try {
    started_ = std::async(std::launch::async, [&holders] { return DecodedPictures(holders); });
  } catch (const std::system_error&) {
    // No thread to be had: take() decodes on the caller's thread.
  } catch (const std::bad_alloc&) {
    // Nor the memory to hand the pictures over from one.
  }
}

DecodedPictures PicturesDecoding::take() {
  if (started_) return started_->get();
  return DecodedPictures(holders_);
}

}  // namespace platform
