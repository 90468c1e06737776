#pragma once

#include <map>
#include <memory>

#include "platform/platform.h"

namespace platform {

// The decoded pictures of the window's holders, found by holder number. They
// live as long as the window.
class HolderPictures {
 public:
  void add(int number, std::unique_ptr<Picture> picture);
  // A holder that the window does not have is a runtime error.
  const Picture& at(int number) const;

 private:
  std::map<int, std::unique_ptr<Picture>> by_number_;
};

}  // namespace platform
