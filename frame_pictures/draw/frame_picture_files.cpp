/*
 * Renders one animation slot to pixels and then to JPEG bytes, and writes all slots to disk. For a
 * slot, pose_for_slot gives the engine pose, draw_engine_picture paints it on a Cairo RGB24 image
 * surface of picture::kWidth by picture::kHeight, the surface's 32-bit pixels are repacked as
 * three bytes each, and jpeg::encode_rgb compresses them. write_frame_pictures repeats this for
 * slots 0 to kSlotCount - 1 and stops at the first exception.
 */
#include "frame_pictures/draw/frame_picture_files.h"

#include <cairo.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "frame_pictures/draw/engine_drawing.h"
#include "frame_pictures/draw/engine_geometry.h"
#include "frame_pictures/draw/jpeg_writer.h"
#include "frame_pictures/draw/picture_layout.h"

namespace frame_pictures {

namespace {

// These let unique_ptr destroy the Cairo surface and context on every way out, including the
// throws below.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};

}  // namespace

std::vector<std::uint8_t> render_frame_rgb(int slot) {
  const engine::EnginePose pose = engine::pose_for_slot(slot);
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture::kWidth, picture::kHeight));
  // Cairo reports a failed create through the surface's status rather than a null pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot make a picture surface");
  }
  {
    // Scoped so the context is destroyed before the surface is flushed and read.
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    drawing::draw_engine_picture(cr.get(), picture::picture_layout(), pose);
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
      throw std::runtime_error(cairo_status_to_string(cairo_status(cr.get())));
    }
  }
  cairo_surface_flush(surface.get());

  // RGB24 keeps each pixel as a native-endian 0x00RRGGBB word.
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  // Rows may be padded, so each row starts at y * stride rather than y * kWidth * 4.
  const auto stride = static_cast<std::size_t>(cairo_image_surface_get_stride(surface.get()));
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(picture::kWidth) * picture::kHeight * 3u);
  for (int y = 0; y < picture::kHeight; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
    for (int x = 0; x < picture::kWidth; ++x) {
      const std::uint32_t pixel = row[x];
      // Each cast keeps only the low byte after the shift, so 0x00123456 gives 0x12, 0x34, 0x56.
      rgb.push_back(static_cast<std::uint8_t>(pixel >> 16));
      rgb.push_back(static_cast<std::uint8_t>(pixel >> 8));
      rgb.push_back(static_cast<std::uint8_t>(pixel));
    }
  }
  return rgb;
}

std::vector<std::uint8_t> frame_picture_jpeg(int slot) {
  return jpeg::encode_rgb(render_frame_rgb(slot), picture::kWidth, picture::kHeight);
}

std::string frame_picture_file_name(int slot) {
  if (slot < 0 || slot >= engine::kSlotCount) throw std::out_of_range("no such slot");
  char name[16];
  // Zero-padded to two digits, so slot 7 gives frame_07.jpg.
  std::snprintf(name, sizeof name, "frame_%02d.jpg", slot);
  return name;
}

void write_frame_pictures(const std::filesystem::path& directory) {
  for (int slot = 0; slot < engine::kSlotCount; ++slot) {
    const std::vector<std::uint8_t> jpeg = frame_picture_jpeg(slot);
    const std::filesystem::path path = directory / frame_picture_file_name(slot);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    out.close();
    // Checked after close, so a failure while flushing on close also throws.
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
}

}  // namespace frame_pictures
