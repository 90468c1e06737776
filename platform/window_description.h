#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The picture area: where it lies in the client area, its size in pixels, and
// the scale in which pointer positions reach the program.
struct PictureArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  float scale_width = 0;
  float scale_height = 0;
};

// A hidden control that only carries one JPEG picture into the program.
struct PictureHolder {
  std::string name;
  int number = 0;  // Image<number>
  std::span<const std::byte> jpeg;
};

// Everything the backend needs to build the window before any handler runs.
struct WindowDescription {
  std::string title;
  int client_width = 0;
  int client_height = 0;
  PictureArea picture_area;
  std::vector<PictureHolder> holders;  // in the order the window lists them
};

}  // namespace platform
