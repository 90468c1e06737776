// The least a client has to do to start as the program does, written with
// Xlib and TurboJPEG alone: decode the 24 frame pictures in parallel
// threads, open a window of the program's size where the program opens its
// own, and put the first picture in it. The start-up benchmark starts it in
// turns with the program and times both alike, so the program's start-up is
// read against what this machine and this X server allow at that moment.
// It then stays, drawing the picture again when exposed, until it is killed.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "bench/screen_format.h"
#include "frame_pictures/embedded_frames.h"

namespace {

// The program's client area; its picture area is at the top left.
constexpr int kWindowWidth = 603;
constexpr int kWindowHeight = 702;
// As many threads as the program decodes with.
constexpr unsigned kMostThreads = 4;
constexpr int kBytesPerPixel = 4;

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "startup_floor: %s\n", what);
  std::exit(1);
}

struct Size {
  int width = 0;
  int height = 0;
  std::size_t bytes() const { return static_cast<std::size_t>(width) * height * kBytesPerPixel; }
};

const unsigned char* bytes_of(int slot) {
  return reinterpret_cast<const unsigned char*>(frame_pictures::jpeg(slot).data());
}
unsigned long length_of(int slot) {
  return static_cast<unsigned long>(frame_pictures::jpeg(slot).size());
}

// All the pictures, one after another in one block.
class Pictures {
 public:
  Pictures() {
    tjhandle decoder = tjInitDecompress();
    if (decoder == nullptr) fail("no JPEG decoder");
    for (int slot = 0; slot < frame_pictures::kCount; ++slot) {
      Size size;
      int subsampling = 0;
      int colorspace = 0;
      if (tjDecompressHeader3(decoder, bytes_of(slot), length_of(slot), &size.width, &size.height,
                              &subsampling, &colorspace) != 0) {
        fail("a frame picture is no JPEG picture");
      }
      sizes_.push_back(size);
      offsets_.push_back(total_);
      total_ += size.bytes();
    }
    tjDestroy(decoder);
    // Left uninitialised: the decoders write every byte, and touch each page first.
    block_.reset(new std::uint8_t[total_]);
  }

  // Decodes the pictures of slots [first, end) with a decoder of its own.
  void decode(int first, int end) {
    tjhandle decoder = tjInitDecompress();
    if (decoder == nullptr) fail("no JPEG decoder");
    for (int slot = first; slot < end; ++slot) {
      if (tjDecompress2(decoder, bytes_of(slot), length_of(slot), pixels(slot), size(slot).width,
                        0, size(slot).height, TJPF_BGRX, 0) != 0) {
        fail("a frame picture cannot be decoded");
      }
    }
    tjDestroy(decoder);
  }

  Size size(int slot) const { return sizes_[static_cast<std::size_t>(slot)]; }
  std::uint8_t* pixels(int slot) const {
    return block_.get() + offsets_[static_cast<std::size_t>(slot)];
  }
  std::span<std::uint8_t> span(int slot) const { return {pixels(slot), size(slot).bytes()}; }

 private:
  std::vector<Size> sizes_;
  std::vector<std::size_t> offsets_;
  std::size_t total_ = 0;
  std::unique_ptr<std::uint8_t[]> block_;
};

// Starts decoding every picture, each thread a run of neighbouring slots.
std::vector<std::thread> start_decoding(Pictures& pictures) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const int runs = static_cast<int>(std::min(kMostThreads, cores));
  std::vector<std::thread> threads;
  for (int run = 0; run < runs; ++run) {
    threads.emplace_back([&pictures, run, runs] {
      pictures.decode(frame_pictures::kCount * run / runs,
                      frame_pictures::kCount * (run + 1) / runs);
    });
  }
  return threads;
}

struct PictureWindow {
  Display* display = nullptr;
  std::optional<bench::ScreenFormat> format;
  Window window = 0;
  GC gc = nullptr;
};

// The window, white, mapped, centred on the screen as the program's is, and
// marked with this process's id, by which the benchmark finds it. It takes
// the screen's own visual: one of another depth would be composited.
PictureWindow open_window() {
  PictureWindow shown;
  shown.display = XOpenDisplay(nullptr);
  if (shown.display == nullptr) fail("no X display");
  Display* display = shown.display;
  const int screen = DefaultScreen(display);
  shown.format = bench::ScreenFormat::of_screen(display, screen);
  if (!shown.format) fail("the screen is not TrueColor of 32 bits a pixel");

  XSetWindowAttributes attributes{};
  attributes.background_pixel = WhitePixel(display, screen);
  attributes.event_mask = ExposureMask;
  shown.window = XCreateWindow(display, RootWindow(display, screen),
                               (DisplayWidth(display, screen) - kWindowWidth) / 2,
                               (DisplayHeight(display, screen) - kWindowHeight) / 2, kWindowWidth,
                               kWindowHeight, 0, CopyFromParent, InputOutput, CopyFromParent,
                               CWBackPixel | CWEventMask, &attributes);
  XStoreName(display, shown.window, "Start-up floor");
  const long pid = getpid();
  XChangeProperty(display, shown.window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  shown.gc = XCreateGC(display, shown.window, 0, nullptr);
  XMapWindow(display, shown.window);
  XFlush(display);
  return shown;
}

void put_picture(const PictureWindow& shown, const Pictures& pictures, int slot) {
  const Size size = pictures.size(slot);
  Display* display = shown.display;
  const int screen = DefaultScreen(display);
  const auto width = static_cast<unsigned>(size.width);
  const auto height = static_cast<unsigned>(size.height);
  XImage* image = XCreateImage(display, DefaultVisual(display, screen),
                               static_cast<unsigned>(DefaultDepth(display, screen)), ZPixmap, 0,
                               reinterpret_cast<char*>(pictures.pixels(slot)), width, height, 32,
                               size.width * kBytesPerPixel);
  if (image == nullptr) fail("no image");
  // The pixels are least significant byte first whatever the server's
  // order: Xlib swaps them for a server of the other order.
  image->byte_order = LSBFirst;
  XPutImage(display, shown.window, shown.gc, image, 0, 0, 0, 0, width, height);
  image->data = nullptr;  // the pixels belong to `pictures`
  XDestroyImage(image);
  XFlush(display);
}

}  // namespace

int main() {
  Pictures pictures;
  std::vector<std::thread> decoding = start_decoding(pictures);
  const PictureWindow shown = open_window();
  for (std::thread& thread : decoding) thread.join();
  if (!shown.format->takes_bgrx()) shown.format->convert(pictures.span(0));

  // What is drawn before the window is exposed would be lost under a window
  // manager that maps it later.
  for (;;) {
    XEvent event;
    XWindowEvent(shown.display, shown.window, ExposureMask, &event);
    if (event.xexpose.count == 0) put_picture(shown, pictures, 0);
  }
}
