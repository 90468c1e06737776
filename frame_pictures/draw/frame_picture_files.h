#pragma once

// One picture per slot of the animation loop, as pixels, as a JPEG file's
// bytes, and written out as frame_NN.jpg.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace frame_pictures {

// Rows of picture::kWidth pixels, three bytes (R, G, B) per pixel.
std::vector<std::uint8_t> render_frame_rgb(int slot);
std::vector<std::uint8_t> frame_picture_jpeg(int slot);
std::string frame_picture_file_name(int slot);
void write_frame_pictures(const std::filesystem::path& directory);

}  // namespace frame_pictures
