/*
 * Gives SDL a drawable surface on an X window of depth 30. The surface's pixels are those of an
 * XImage, placed in MIT-SHM shared memory when the server is local and will attach it, and in
 * ordinary memory otherwise. for_window checks the visual, then builds an XDeepColourSurface and
 * keeps it only if the SDL surface could be made. update sends the image to the window.
 * widen_to_10_bits converts 8-bit pictures into this pixel layout.
 */
#include "platform/sdl/deep_colour_surface.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/sdl/x11_window.h"

namespace platform::sdl {
namespace {

// The masks of the 2-10-10-10 layout that has_10_bit_channels compares the visual's masks against.
constexpr unsigned long kRed = 0x3ff00000;
constexpr unsigned long kGreen = 0x000ffc00;
constexpr unsigned long kBlue = 0x000003ff;

// Shared memory is only for a server on this machine.
bool server_is_local(Display* display) {
  const char* name = DisplayString(display);
  // A name such as ":0" or "unix:0" is local; "host:0" is not.
  return name[0] == ':' || std::strncmp(name, "unix:", 5) == 0;
}

// This flag is shared with note_attach_failure, which the server's error reply reaches only
// through a C callback. The handler returns 0 so that Xlib goes on.
bool attach_failed = false;
int note_attach_failure(Display*, XErrorEvent*) {
  attach_failed = true;
  return 0;
}

// An image in shared memory that the server has attached, or null.
XImage* shared_image(Display* display, Visual* visual, int width, int height,
                     XShmSegmentInfo& segment) {
  if (!server_is_local(display) || !XShmQueryExtension(display)) return nullptr;
  XImage* image = XShmCreateImage(display, visual, 30, ZPixmap, nullptr, &segment,
                                  static_cast<unsigned int>(width),
                                  static_cast<unsigned int>(height));
  if (image == nullptr) return nullptr;
  // The segment is sized from the image's own row length, padding included.
  const std::size_t bytes =
      static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height);
  segment.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (segment.shmid < 0) {
    XDestroyImage(image);
    return nullptr;
  }
  segment.shmaddr = image->data = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
  segment.readOnly = False;
  bool attached = false;
  // shmat signals failure with (void*)-1, not null.
  if (segment.shmaddr != reinterpret_cast<char*>(-1)) {
    // A server that cannot reach the segment says so with an error, which
    // would otherwise end the program.
    XSync(display, False);
    attach_failed = false;
    const auto previous = XSetErrorHandler(note_attach_failure);
    XShmAttach(display, &segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    attached = !attach_failed;
  }
  // Gone once both sides have let go of it, also when the program is killed.
  shmctl(segment.shmid, IPC_RMID, nullptr);
  if (attached) return image;
  if (segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
  // The data pointer is cleared so that XDestroyImage does not free the shared memory, which shmdt
  // has already released.
  image->data = nullptr;
  XDestroyImage(image);
  return nullptr;
}

class XDeepColourSurface final : public DeepColourSurface {
 public:
  XDeepColourSurface(Display* display, Window window, Visual* visual, int width, int height);
  ~XDeepColourSurface() override;
  XDeepColourSurface(const XDeepColourSurface&) = delete;
  XDeepColourSurface& operator=(const XDeepColourSurface&) = delete;

  SDL_Surface* surface() const override { return surface_; }
  bool update() override;

 private:
  Display* display_;
  Window window_;
  GC gc_;
  XShmSegmentInfo segment_{};  // the shared image refers to it
  XImage* image_ = nullptr;
  bool shared_ = false;
  SDL_Surface* surface_ = nullptr;
};

XDeepColourSurface::XDeepColourSurface(Display* display, Window window, Visual* visual,
                                       int width, int height)
    : display_(display), window_(window), gc_(XCreateGC(display, window, 0, nullptr)) {
  // The shared image is tried first; on failure segment_ is left unused and shared_ stays false.
  image_ = shared_image(display, visual, width, height, segment_);
  shared_ = image_ != nullptr;
  if (!shared_) {
    // A bytes_per_line of 0 lets Xlib work out the row length, padded to 32 bits.
    image_ = XCreateImage(display, visual, 30, ZPixmap, 0, nullptr,
                          static_cast<unsigned int>(width), static_cast<unsigned int>(height), 32,
                          0);
    // With no image, surface_ stays null and for_window discards this object.
    if (image_ == nullptr) return;
    image_->data = static_cast<char*>(std::malloc(static_cast<std::size_t>(image_->bytes_per_line) *
                                                  static_cast<std::size_t>(height)));
  }
  // The surface's pixels are this machine's 32-bit words.
  const bool words_fit = image_->bits_per_pixel == 32 && image_->byte_order == LSBFirst &&
                         SDL_BYTEORDER == SDL_LIL_ENDIAN;
  if (words_fit && image_->data != nullptr) {
    surface_ = SDL_CreateRGBSurfaceWithFormatFrom(image_->data, width, height, 32,
                                                  image_->bytes_per_line,
                                                  SDL_PIXELFORMAT_ARGB2101010);
  }
}

XDeepColourSurface::~XDeepColourSurface() {
  // The surface points into the image's memory, so it goes first.
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  if (shared_) {
    // The XSync makes the server detach before this side does, and clearing data stops
    // XDestroyImage from freeing shared memory.
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
  }
  if (image_ != nullptr) XDestroyImage(image_);  // frees the pixels it holds
  XFreeGC(display_, gc_);
}

bool XDeepColourSurface::update() {
  const auto width = static_cast<unsigned int>(image_->width);
  const auto height = static_cast<unsigned int>(image_->height);
  if (shared_) {
    // With send_event False no completion event comes, so the XSync below is what makes sure the
    // server has read the shared pixels before they are drawn over again.
    XShmPutImage(display_, window_, gc_, image_, 0, 0, 0, 0, width, height, False);
  } else {
    XPutImage(display_, window_, gc_, image_, 0, 0, 0, 0, width, height);
  }
  XSync(display_, False);
  // This always reports success.
  return true;
}

}  // namespace

std::unique_ptr<DeepColourSurface> DeepColourSurface::for_window(SDL_Window* window) {
  const std::optional<X11Window> x11 = x11_window_of(window);
  if (!x11) return nullptr;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(x11->display, x11->window, &attributes) == 0) return nullptr;
  const Visual* visual = attributes.visual;
  // A depth of 30 alone is not enough: the channel masks must also match the layout the surface
  // writes.
  if (attributes.depth != 30 ||
      !has_10_bit_channels(visual->red_mask, visual->green_mask, visual->blue_mask)) {
    return nullptr;
  }
  int width = 0;
  int height = 0;
  // The image takes the window's size when it is built.
  SDL_GetWindowSize(window, &width, &height);
  auto deep = std::make_unique<XDeepColourSurface>(x11->display, x11->window, attributes.visual,
                                                   width, height);
  // A surface that could not be made, because of a failed image, an allocation or a word layout
  // that does not fit, makes the window fall back to having no deep surface.
  if (deep->surface() == nullptr) return nullptr;
  return deep;
}

bool has_10_bit_channels(unsigned long red_mask, unsigned long green_mask,
                         unsigned long blue_mask) {
  return red_mask == kRed && green_mask == kGreen && blue_mask == kBlue;
}

void widen_to_10_bits(std::span<std::uint8_t> pixels) {
  // Each channel moves up two bits and its top two bits fill the gap.
  const auto widen = [](std::uint32_t word) {
    // Alpha is dropped and the top two bits are set. Each channel shifts up two bits and its own
    // top two bits fill the gap: a channel byte of 0x80 becomes 0x202, and 0xff becomes 0x3ff.
    return 0xc0000000u | (word & 0xff0000u) << 6 | (word & 0xc00000u) >> 2 |
           (word & 0x00ff00u) << 4 | (word & 0x00c000u) >> 4 | (word & 0x0000ffu) << 2 |
           (word & 0x0000c0u) >> 6;
  };
  std::uint32_t* words = reinterpret_cast<std::uint32_t*>(pixels.data());
  // Bytes beyond a multiple of four are left as they are.
  const std::size_t count = pixels.size() / 4;
  // This runs over every pixel of every picture at start-up: in blocks of a
  // fixed size, which the compiler vectorises at any optimisation level.
  constexpr std::size_t kBlock = 16;
  std::size_t i = 0;
  for (; i + kBlock <= count; i += kBlock) {
    for (std::size_t j = i; j < i + kBlock; ++j) words[j] = widen(words[j]);
  }
  // The pixels left over when the count is not a multiple of the block are done one at a time.
  for (; i < count; ++i) words[i] = widen(words[i]);
}

}  // namespace platform::sdl
