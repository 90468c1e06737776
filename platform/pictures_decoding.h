#pragma once

#include <future>
#include <optional>
#include <vector>

#include "platform/decoded_pictures.h"
#include "platform/window_description.h"

namespace platform {

// Decodes the holders' pictures on a thread of its own while the caller gets
// on with something else. When no thread can be started (process or memory
// limits), the pictures are decoded on the caller's thread once it takes
// them, so that a failure there is reported like any other.
class PicturesDecoding {
 public:
  // `holders` must outlive this object.
  explicit PicturesDecoding(const std::vector<PictureHolder>& holders);

  // The decoded pictures; a picture that cannot be decoded is thrown here as
  // a runtime error. Called once.
  DecodedPictures take();

 private:
  const std::vector<PictureHolder>& holders_;
  std::optional<std::future<DecodedPictures>> started_;
};

}  // namespace platform
