/*
 * Compresses a packed RGB buffer into JPEG bytes in memory with libjpeg. Compressor holds the
 * compression state, its error manager and the output buffer that jpeg_mem_dest fills, and
 * releases them however encode_rgb exits; library errors go to throw_on_error and leave as
 * std::runtime_error. encode_rgb checks the buffer size, sets each option that shapes the output,
 * then writes one scanline per call.
 */
#include "frame_pictures/draw/jpeg_writer.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

namespace frame_pictures::jpeg {

namespace {

// libjpeg's default error handler exits the process; report instead.
[[noreturn]] void throw_on_error(j_common_ptr info) {
  char message[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, message);
  throw std::runtime_error(std::string("JPEG encoding failed: ") + message);
}

struct Compressor {
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;

  // error_exit is replaced before jpeg_create_compress, so a failure there already throws.
  Compressor() {
    info.err = jpeg_std_error(&errors);
    errors.error_exit = throw_on_error;
    jpeg_create_compress(&info);
  }
  ~Compressor() {
    jpeg_destroy_compress(&info);
    std::free(buffer);
  }
  // Not copyable: info.err points at this object's own errors, and a copy would free buffer a
  // second time.
  Compressor(const Compressor&) = delete;
  Compressor& operator=(const Compressor&) = delete;
};

}  // namespace

std::vector<std::uint8_t> encode_rgb(std::span<const std::uint8_t> rgb, int width, int height) {
  // For example 4 by 2 pixels needs exactly 24 bytes; width and height are tested first so the
  // size_t casts never see a negative.
  if (width <= 0 || height <= 0 ||
      rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u) {
    throw std::invalid_argument("RGB buffer does not match the picture size");
  }
  Compressor c;
  jpeg_mem_dest(&c.info, &c.buffer, &c.size);

  c.info.image_width = static_cast<JDIMENSION>(width);
  c.info.image_height = static_cast<JDIMENSION>(height);
  c.info.input_components = 3;
  c.info.in_color_space = JCS_RGB;
  // jpeg_set_defaults picks its settings from in_color_space, so that is set first; quality and
  // the fields below come after because jpeg_set_defaults would reset them.
  jpeg_set_defaults(&c.info);
  jpeg_set_quality(&c.info, kQuality, TRUE);

  // Spelled out rather than trusting the library defaults, which are what
  // the pictures' format is pinned to.
  c.info.optimize_coding = FALSE;
  c.info.dct_method = JDCT_ISLOW;
  c.info.write_JFIF_header = TRUE;
  c.info.JFIF_major_version = 1;
  c.info.JFIF_minor_version = 1;
  c.info.density_unit = 1;
  c.info.X_density = kDotsPerInch;
  c.info.Y_density = kDotsPerInch;
  c.info.write_Adobe_marker = FALSE;
  c.info.comp_info[0].h_samp_factor = 2;
  c.info.comp_info[0].v_samp_factor = 2;
  for (int chroma = 1; chroma <= 2; ++chroma) {
    c.info.comp_info[chroma].h_samp_factor = 1;
    c.info.comp_info[chroma].v_samp_factor = 1;
  }

  jpeg_start_compress(&c.info, TRUE);
  const std::size_t stride = static_cast<std::size_t>(width) * 3u;
  while (c.info.next_scanline < c.info.image_height) {
    // libjpeg takes non-const rows but only reads them.
    JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + c.info.next_scanline * stride);
    jpeg_write_scanlines(&c.info, &row, 1);
  }
  jpeg_finish_compress(&c.info);
  // Copied out so the buffer libjpeg allocated stays with the Compressor destructor to free.
  return std::vector<std::uint8_t>(c.buffer, c.buffer + c.size);
}

}  // namespace frame_pictures::jpeg
