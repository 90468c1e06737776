// Draws the 24 frame pictures of the engine animation into a directory.
// Run through the redraw_frame_pictures build target to refresh the
// committed pictures after changing the drawing.

#include <exception>
#include <filesystem>
#include <iostream>

#include "frame_pictures/draw/frame_picture_files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << (argc > 0 ? argv[0] : "draw_frame_pictures")
              << " OUTPUT_DIRECTORY\n";
    return 2;
  }
  try {
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    frame_pictures::write_frame_pictures(directory);
  } catch (const std::exception& e) {
    std::cerr << "draw_frame_pictures: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
