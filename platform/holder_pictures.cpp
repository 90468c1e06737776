/*
 * Keeps one owned picture for each holder number and looks it up by that number.
 */
#include "platform/holder_pictures.h"

#include <string>
#include <utility>

#include "platform/runtime_error.h"

namespace platform {

void HolderPictures::add(int number, std::unique_ptr<Picture> picture) {
  // Adding a number a second time replaces the earlier picture, which is then destroyed.
  by_number_[number] = std::move(picture);
}

const Picture& HolderPictures::at(int number) const {
  const auto found = by_number_.find(number);
  if (found == by_number_.end()) {
    raise_runtime_error(ErrorNumber::invalid_picture, "Image" + std::to_string(number));
  }
  return *found->second;
}

}  // namespace platform
