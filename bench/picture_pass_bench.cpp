// One pass of the animation loop in the real window: showing a picture, then
// yielding, with and without the frame delay's count in front of it. Beside
// it, the floor of this display: the X server copying a picture it already
// holds into a window of its own, which no client-side drawing can beat.
//
// The benchmarks run inside Form_Activate of the real window, with the real
// pictures, so every figure includes the picture reaching the X server.

// The program's headers come before Xlib's, whose Status macro would
// otherwise rename platform::Status.
#include "animation/helvin_form.h"
#include "bench/figures.h"
#include "frame_pictures/embedded_frames.h"
#include "platform/jpeg_decoder.h"
#include "platform/platform.h"
#include "platform/runtime_error.h"
#include "platform/sdl/sdl_platform.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kHolders = 24;
constexpr int kClientWidth = 603;
constexpr int kClientHeight = 702;
// The delay counts k of the pass-against-k fit: none, short ones, the
// count near one frame time of a 60 Hz screen, and the program's own.
constexpr std::array<std::int64_t, 5> kCounts{0, 1000, 10000, 12200, 1000000};

Window own_window(Display* display);

// The pixels of `picture` in `visual`'s layout, into `image`: once, before
// any timing, so that the floor copies what the screen holds as it is.
void put_picture(XImage* image, const Visual* visual, const platform::DecodedPicture& picture) {
  const auto scaled = [](unsigned long value, unsigned long mask) {
    const int shift = __builtin_ctzl(mask);
    return ((value * (mask >> shift) + 127) / 255) << shift;
  };
  const unsigned long colour_bits = visual->red_mask | visual->green_mask | visual->blue_mask;
  const unsigned long alpha = image->depth == 32 ? 0xffffffffUL & ~colour_bits : 0;
  for (int y = 0; y < picture.size.height; ++y) {
    for (int x = 0; x < picture.size.width; ++x) {
      const std::uint8_t* p =
          &picture.pixels[static_cast<std::size_t>((y * picture.size.width + x) * 4)];
      XPutPixel(image, x, y,
                scaled(p[2], visual->red_mask) | scaled(p[1], visual->green_mask) |
                    scaled(p[0], visual->blue_mask) | alpha);
    }
  }
}

// A window of its own on the same X server, of the same visual as the
// program's window, and the 24 frame pictures as server-side pixmaps.
class FloorWindow {
 public:
  FloorWindow() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) return;
    const int screen = DefaultScreen(display_);
    XWindowAttributes program{};
    const Window program_window = own_window(display_);
    if (program_window == 0 || XGetWindowAttributes(display_, program_window, &program) == 0 ||
        (program.visual->c_class != TrueColor && program.visual->c_class != DirectColor)) {
      std::fprintf(stderr, "picture_pass_bench: the floor needs the program's window, in colour\n");
      return;
    }
    Visual* visual = program.visual;
    const int depth = program.depth;
    // Where the program's centred window stands, so that it covers it while
    // mapped and uncovers it whole when unmapped.
    const int x = (DisplayWidth(display_, screen) - kClientWidth) / 2;
    const int y = (DisplayHeight(display_, screen) - kClientHeight) / 2;
    XSetWindowAttributes attributes{};
    attributes.background_pixmap = None;
    attributes.border_pixel = 0;
    attributes.colormap = XCreateColormap(display_, DefaultRootWindow(display_), visual, AllocNone);
    attributes.override_redirect = True;
    attributes.event_mask = ExposureMask;
    window_ = XCreateWindow(display_, DefaultRootWindow(display_), x, y, kClientWidth,
                            kClientHeight, 0, depth, InputOutput, visual,
                            CWBackPixmap | CWBorderPixel | CWColormap | CWOverrideRedirect |
                                CWEventMask,
                            &attributes);
    gc_ = XCreateGC(display_, window_, 0, nullptr);
    for (int slot = 0; slot < kHolders; ++slot) {
      platform::DecodedPicture picture =
          platform::decode_jpeg(frame_pictures::jpeg(slot), "frame " + std::to_string(slot));
      width_ = picture.size.width;
      height_ = picture.size.height;
      pixmaps_[static_cast<std::size_t>(slot)] =
          XCreatePixmap(display_, window_, static_cast<unsigned>(width_),
                        static_cast<unsigned>(height_), static_cast<unsigned>(depth));
      XImage* image = XCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                   nullptr, static_cast<unsigned>(width_),
                                   static_cast<unsigned>(height_), 32, 0);
      std::vector<char> pixels(static_cast<std::size_t>(image->bytes_per_line * height_));
      image->data = pixels.data();
      put_picture(image, visual, picture);
      XPutImage(display_, pixmaps_[static_cast<std::size_t>(slot)], gc_, image, 0, 0, 0, 0,
                static_cast<unsigned>(width_), static_cast<unsigned>(height_));
      image->data = nullptr;  // the pixels belong to `pixels`
      XDestroyImage(image);
    }
    XSync(display_, False);
    ready_ = true;
  }
  ~FloorWindow() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  FloorWindow(const FloorWindow&) = delete;
  FloorWindow& operator=(const FloorWindow&) = delete;

  bool ready() const { return ready_; }
  Display* display() const { return display_; }

  // Mapped on top, and exposed, so that every copy lands on the screen.
  void map() {
    XMapRaised(display_, window_);
    XEvent event;
    XWindowEvent(display_, window_, ExposureMask, &event);
    while (XCheckWindowEvent(display_, window_, ExposureMask, &event)) {
    }
  }
  void unmap() {
    XUnmapWindow(display_, window_);
    XSync(display_, False);
  }

  void copy(int slot) {
    XCopyArea(display_, pixmaps_[static_cast<std::size_t>(slot)], window_, gc_, 0, 0,
              static_cast<unsigned>(width_), static_cast<unsigned>(height_), 0, 0);
    XSync(display_, False);
  }
  void round_trip() { XSync(display_, False); }

 private:
  Display* display_ = nullptr;
  Window window_ = 0;
  GC gc_ = nullptr;
  std::array<Pixmap, kHolders> pixmaps_{};
  int width_ = 0;
  int height_ = 0;
  bool ready_ = false;
};

// Lets the program's window answer what the floor window's unmapping sent it
// (an exposure, and so a repaint) before any timing starts.
void settle(platform::Platform& platform) {
  for (int i = 0; i < 5; ++i) {
    platform.yield();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// The top-level window of this process, found as the program's own tests
// would find it: by the process id that SDL puts on it.
Window own_window(Display* display) {
  const Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0) {
    return 0;
  }
  for (unsigned int i = 0; i < count && found == 0; ++i) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], net_wm_pid, 0, 1, False, XA_CARDINAL, &type,
                           &format, &items, &left, &data) == Success &&
        type == XA_CARDINAL && items == 1 &&
        *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(getpid())) {
      found = children[i];
    }
    if (data != nullptr) XFree(data);
  }
  if (children != nullptr) XFree(children);
  return found;
}

// Whether the program's window shows the picture of holder `number` right
// now: a pass that never reached the screen would make every figure here a lie.
bool window_shows(Display* display, int number) {
  const Window window = own_window(display);
  if (window == 0) return false;
  const platform::DecodedPicture expected =
      platform::decode_jpeg(frame_pictures::jpeg(number - 1), "expected");
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(expected.size.width),
                            static_cast<unsigned>(expected.size.height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  long mismatched = 0;
  for (int y = 0; y < expected.size.height; ++y) {
    for (int x = 0; x < expected.size.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      const std::uint8_t* want =
          &expected.pixels[static_cast<std::size_t>((y * expected.size.width + x) * 4)];
      // Each channel as far as the window's depth keeps it.
      const auto off = [pixel](unsigned long mask, int wanted) {
        const int shift = __builtin_ctzl(mask);
        const auto top = static_cast<int>(mask >> shift);
        const auto value = static_cast<int>((pixel & mask) >> shift);
        return std::abs(value * 255 / top - wanted) > std::max(2, 255 / top);
      };
      if (off(image->blue_mask, want[0]) || off(image->green_mask, want[1]) ||
          off(image->red_mask, want[2])) {
        ++mismatched;
      }
    }
  }
  XDestroyImage(image);
  return mismatched == 0;
}

class BenchWindow final : public platform::WindowHandlers {
 public:
  explicit BenchWindow(platform::Platform& platform) : platform_(platform) {}

  void Form_Activate() override {
    FloorWindow floor;
    if (!floor.ready()) {
      std::fprintf(stderr, "picture_pass_bench: the floor window cannot be made\n");
      platform::end_program(2);
    }
    for (int number = 1; number <= kHolders; ++number) {
      holders_[static_cast<std::size_t>(number - 1)] = &platform_.holder_picture(number);
    }
    register_benchmarks(floor);

    bench::MedianKeeper medians;
    benchmark::RunSpecifiedBenchmarks(&medians);

    // A pass must put its picture on the screen.
    platform_.show_picture(*holders_[5]);
    platform_.yield();
    platform_.show_picture(*holders_[6]);
    platform_.yield();
    const bool reached_screen = window_shows(floor.display(), 7);
    if (!reached_screen) {
      std::fprintf(stderr, "picture_pass_bench: a shown picture is not on the screen\n");
    }
    summarise(medians);
    platform::end_program(medians.failed() || !reached_screen ? 1 : 0);
  }
  void Picture1_Click() override {}
  void Picture1_DblClick() override {}
  void Picture1_KeyPress(std::int16_t&) override {}
  void Picture1_MouseMove(std::int16_t&, std::int16_t&, float&, float&) override {}

 private:
  const platform::Picture& holder(std::size_t pass) const { return *holders_[pass % kHolders]; }

  void register_benchmarks(FloorWindow& floor) {
    // A different picture each pass, in the order the animation runs.
    benchmark::RegisterBenchmark("BM_Pass/changed", [this](benchmark::State& state) {
      settle(platform_);
      std::size_t pass = 0;
      for (auto _ : state) {
        platform_.show_picture(holder(++pass));
        platform_.yield();
      }
    })->Repetitions(9)->MinTime(0.2)->UseRealTime()->Unit(benchmark::kMicrosecond)->DisplayAggregatesOnly();

    // The picture already on screen, as a stopped engine shows it.
    benchmark::RegisterBenchmark("BM_Pass/same", [this](benchmark::State& state) {
      settle(platform_);
      platform_.show_picture(holder(0));
      for (auto _ : state) {
        platform_.show_picture(holder(0));
        platform_.yield();
      }
    })->Repetitions(9)->MinTime(0.2)->UseRealTime()->Unit(benchmark::kMicrosecond)->DisplayAggregatesOnly();

    benchmark::RegisterBenchmark("BM_Floor/copy_area", [&floor](benchmark::State& state) {
      floor.map();
      std::size_t pass = 0;
      for (auto _ : state) floor.copy(static_cast<int>(++pass % kHolders));
      floor.unmap();
    })->Repetitions(9)->MinTime(0.2)->UseRealTime()->Unit(benchmark::kMicrosecond)->DisplayAggregatesOnly();

    benchmark::RegisterBenchmark("BM_Floor/round_trip", [&floor](benchmark::State& state) {
      for (auto _ : state) floor.round_trip();
    })->Repetitions(9)->MinTime(0.2)->UseRealTime()->Unit(benchmark::kMicrosecond)->DisplayAggregatesOnly();

    // The whole pass of the animation loop: the count, then a changed picture.
    for (const std::int64_t k : kCounts) {
      auto* pass_with_count = benchmark::RegisterBenchmark(
          "BM_PassWithCount", [this](benchmark::State& state) {
            const auto iterations = static_cast<std::uint64_t>(state.range(0)) + 1;
            settle(platform_);
            std::size_t pass = 0;
            for (auto _ : state) {
              platform_.busy_count(iterations);
              platform_.show_picture(holder(++pass));
              platform_.yield();
            }
          });
      pass_with_count->Arg(k)->UseRealTime()->Unit(benchmark::kMicrosecond)->DisplayAggregatesOnly();
      if (k >= 100000) {
        pass_with_count->Iterations(1)->Repetitions(5);
      } else {
        pass_with_count->Repetitions(9)->MinTime(0.2);
      }
    }
  }

  static void summarise(const bench::MedianKeeper& medians) {
    std::printf("\nFigures:\n");
    bench::FigureFile figures;
    const double changed = medians.median("BM_Pass/changed");
    const double same = medians.median("BM_Pass/same");
    const double floor = medians.median("BM_Floor/copy_area");
    const double round_trip = medians.median("BM_Floor/round_trip");
    if (changed > 0) figures.add("pass_changed_us", changed * 1e6);
    if (same > 0) figures.add("pass_same_us", same * 1e6);
    if (floor > 0) figures.add("floor_copy_area_us", floor * 1e6);
    if (round_trip > 0) figures.add("floor_round_trip_us", round_trip * 1e6);
    if (changed > 0 && floor > 0) figures.add("pass_changed_over_floor", changed / floor);
    if (same > 0 && floor > 0) figures.add("pass_same_over_floor", same / floor);

    // pass time = intercept + slope * iterations, with iterations = k + 1 as
    // the program counts. Each point weighs by its relative error, since the
    // noise of a timing grows with its length; a plain fit would let the
    // longest count decide the intercept alone.
    double sw = 0, swx = 0, swy = 0, swxx = 0, swxy = 0;
    std::vector<std::pair<double, double>> points;
    for (const std::int64_t k : kCounts) {
      const double t = medians.median("BM_PassWithCount/" + std::to_string(k));
      if (t <= 0) continue;
      const double x = static_cast<double>(k + 1);
      const double w = 1.0 / (t * t);
      sw += w;
      swx += w * x;
      swy += w * t;
      swxx += w * x * x;
      swxy += w * x * t;
      points.emplace_back(x, t);
      figures.add(("pass_k" + std::to_string(k) + "_us").c_str(), t * 1e6);
    }
    const double determinant = sw * swxx - swx * swx;
    if (points.size() >= 2 && determinant > 0) {
      const double slope = (sw * swxy - swx * swy) / determinant;
      const double intercept = (swxx * swy - swx * swxy) / determinant;
      figures.add("fit_slope_us_per_iteration", slope * 1e6);
      figures.add("fit_intercept_us", intercept * 1e6);
      double worst = 0;
      for (const auto& [x, t] : points) {
        worst = std::max(worst, std::fabs(t / (intercept + slope * x) - 1));
      }
      figures.add("fit_worst_relative_residual", worst);
    }
  }

  platform::Platform& platform_;
  std::array<const platform::Picture*, kHolders> holders_{};
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  platform::sdl::SdlPlatform desktop(helvin_form());
  BenchWindow window(desktop);
  const int status = desktop.run(window);
  benchmark::Shutdown();
  return status;
}
