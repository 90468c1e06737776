// Starts the real program on the current X server and watches it from the
// outside, as a person in front of the screen would:
//
//   program_probe startup PROGRAM RUNS CHURN_MB SETTLE_MS FIGURES
//     RUNS times: lets another process allocate, touch and free CHURN_MB
//     megabytes, waits SETTLE_MS, starts PROGRAM, polls its window until it
//     shows a frame picture, kills it. Writes the times from process start
//     to the window being viewable and to the first picture being on screen:
//     their median and their worst tenth.
//   program_probe memory PROGRAM SECONDS FIGURES
//     Starts PROGRAM once, waits for the first picture, then samples its
//     memory for SECONDS while it animates. Writes the peaks.
//   program_probe burst PROGRAM MOVES FIGURES
//     Starts PROGRAM once, waits for the first picture, then moves the
//     pointer MOVES times within the window during the first, slow count, all
//     of which the program takes in at once after it. Writes the private
//     memory before and the peak through the burst.
//
// FIGURES is a file that receives "name value" lines for the summary.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "frame_pictures/embedded_frames.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPictureWidth = 600;
constexpr int kPictureHeight = 700;
// Giving up on a start that shows nothing.
constexpr auto kStartTimeout = std::chrono::seconds(10);

double milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The value that nine in ten of `values` do not exceed (nearest rank): the
// start of their worst tenth.
double ninetieth_percentile(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const auto rank = static_cast<std::size_t>(std::ceil(0.9 * static_cast<double>(values.size())));
  return values[std::max<std::size_t>(rank, 1) - 1];
}

[[noreturn]] void die(const std::string& what) {
  std::fprintf(stderr, "program_probe: %s\n", what.c_str());
  std::exit(2);
}

// The frame pictures as the program should show them, four bytes a pixel:
// B, G, R, unused.
using Reference = std::vector<std::uint8_t>;

Reference decode_frame(int slot) {
  const auto jpeg = frame_pictures::jpeg(slot);
  tjhandle decoder = tjInitDecompress();
  int width = 0;
  int height = 0;
  int subsampling = 0;
  int colorspace = 0;
  const auto* data = reinterpret_cast<const unsigned char*>(jpeg.data());
  const auto size = static_cast<unsigned long>(jpeg.size());
  if (tjDecompressHeader3(decoder, data, size, &width, &height, &subsampling, &colorspace) != 0 ||
      width != kPictureWidth || height != kPictureHeight) {
    die("frame " + std::to_string(slot) + " is not a 600 x 700 JPEG picture");
  }
  Reference pixels(static_cast<std::size_t>(width * height * 4));
  if (tjDecompress2(decoder, data, size, pixels.data(), width, 0, height, TJPF_BGRX, 0) != 0) {
    die("frame " + std::to_string(slot) + " cannot be decoded");
  }
  tjDestroy(decoder);
  return pixels;
}

std::vector<Reference> all_frames() {
  std::vector<Reference> frames;
  for (int slot = 0; slot < frame_pictures::kCount; ++slot) frames.push_back(decode_frame(slot));
  return frames;
}

// A channel may differ by this much (two decoders may round differently);
// a pixel with a larger difference does not match.
constexpr int kChannelTolerance = 8;
// The share of pixels that may fail to match, for what rounding leaves over.
constexpr double kMismatchAllowance = 0.001;

int channel_difference(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
    worst = std::max(worst, d);
  }
  return worst;
}

std::uint32_t reference_pixel(const std::vector<std::uint8_t>& reference, int x, int y) {
  const std::uint8_t* p = &reference[static_cast<std::size_t>((y * kPictureWidth + x) * 4)];
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16;
}

// A pixel of `image` as 8-bit red, green and blue (0xRRGGBB), whatever the
// width of its channels: a wider one keeps its top 8 bits.
std::uint32_t as_8_bit_rgb(const XImage* image, unsigned long pixel) {
  std::uint32_t rgb = 0;
  for (const unsigned long mask : {image->red_mask, image->green_mask, image->blue_mask}) {
    const int shift = __builtin_ctzl(mask);
    const int bits = __builtin_popcountl(mask);
    const unsigned long value = (pixel & mask) >> shift;
    const unsigned long eight = bits >= 8 ? value >> (bits - 8) : value * 255 / (mask >> shift);
    rgb = rgb << 8 | static_cast<std::uint32_t>(eight);
  }
  return rgb;
}

// Whether the picture area of `image` shows `reference`, looking at every
// `step`-th pixel of every `step`-th row.
bool shows(XImage* image, const Reference& reference, int step) {
  const bool plain = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                     image->green_mask == 0x00ff00 && image->blue_mask == 0x0000ff &&
                     image->byte_order == LSBFirst;
  long mismatched = 0;
  const long allowed =
      static_cast<long>(kPictureWidth * kPictureHeight * kMismatchAllowance / (step * step));
  for (int y = 0; y < kPictureHeight; y += step) {
    const auto* row = reinterpret_cast<const std::uint8_t*>(image->data) + y * image->bytes_per_line;
    for (int x = 0; x < kPictureWidth; x += step) {
      std::uint32_t pixel;
      if (plain) {
        const std::uint8_t* p = row + x * 4;
        pixel = static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                static_cast<std::uint32_t>(p[2]) << 16;
      } else {
        pixel = as_8_bit_rgb(image, XGetPixel(image, x, y));
      }
      if (channel_difference(pixel, reference_pixel(reference, x, y)) > kChannelTolerance &&
          ++mismatched > allowed) {
        return false;
      }
    }
  }
  return true;
}

// The frame that `image` shows, if any. A coarse look rules most frames out
// cheaply; the one that passes it is compared pixel by pixel.
std::optional<int> shown_frame(XImage* image, const std::vector<Reference>& frames) {
  for (std::size_t slot = 0; slot < frames.size(); ++slot) {
    if (shows(image, frames[slot], 7) && shows(image, frames[slot], 1)) {
      return static_cast<int>(slot);
    }
  }
  return std::nullopt;
}

// A blank window must not pass for a picture.
void require_distinct_from_white(const Reference& reference) {
  long far_from_white = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      if (channel_difference(reference_pixel(reference, x, y), 0xffffff) > kChannelTolerance) {
        ++far_from_white;
      }
    }
  }
  if (far_from_white < kPictureWidth * kPictureHeight / 20) {
    die("frame 0 is almost white: a blank window could not be told from it");
  }
}

int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

std::optional<unsigned long> cardinal_property(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::optional<unsigned long> value;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &left, &data) == Success &&
      type == XA_CARDINAL && format == 32 && count == 1) {
    value = *reinterpret_cast<unsigned long*>(data);
  }
  if (data != nullptr) XFree(data);
  return value;
}

// The viewable top-level window of process `pid`, if it has one yet.
std::optional<Window> viewable_window_of(Display* display, pid_t pid) {
  static const Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);
  Window root_return = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  std::optional<Window> found;
  if (XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count) ==
      0) {
    return found;
  }
  for (unsigned int i = 0; i < count && !found; ++i) {
    const auto owner = cardinal_property(display, children[i], net_wm_pid);
    if (!owner || *owner != static_cast<unsigned long>(pid)) continue;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable) {
      found = children[i];
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

struct Started {
  pid_t pid = -1;
  Clock::time_point at;
};

Started start(const std::string& program) {
  Started started;
  started.at = Clock::now();
  started.pid = fork();
  if (started.pid < 0) die("cannot fork");
  if (started.pid == 0) {
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  return started;
}

void stop(pid_t pid) {
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

// A full look at the window takes the X server several milliseconds, too
// coarse to time a start by. Between full looks the probe reads a few single
// rows: the ones where the frames have the most that is not white, so that a
// blank window matches none of them.
struct SampleRows {
  std::vector<int> rows;
};

SampleRows choose_sample_rows(const std::vector<Reference>& frames) {
  constexpr int kRows = 4;
  constexpr int kSpacing = 60;
  std::vector<std::pair<long, int>> inked;  // (pixels that are not white, row)
  for (int y = 0; y < kPictureHeight; ++y) {
    long count = 0;
    for (const Reference& frame : frames) {
      for (int x = 0; x < kPictureWidth; ++x) {
        if (channel_difference(reference_pixel(frame, x, y), 0xffffff) > kChannelTolerance) {
          ++count;
        }
      }
    }
    inked.emplace_back(count, y);
  }
  std::sort(inked.rbegin(), inked.rend());
  SampleRows sample;
  for (const auto& [count, y] : inked) {
    if (static_cast<int>(sample.rows.size()) == kRows) break;
    const bool apart = std::all_of(sample.rows.begin(), sample.rows.end(),
                                   [y = y](int taken) { return std::abs(taken - y) >= kSpacing; });
    if (apart) sample.rows.push_back(y);
  }
  for (std::size_t slot = 0; slot < frames.size(); ++slot) {
    long inked_in_frame = 0;
    for (const int y : sample.rows) {
      for (int x = 0; x < kPictureWidth; ++x) {
        if (channel_difference(reference_pixel(frames[slot], x, y), 0xffffff) > kChannelTolerance) {
          ++inked_in_frame;
        }
      }
    }
    if (inked_in_frame < kPictureWidth / 20) {
      die("the sample rows of frame " + std::to_string(slot) + " are almost white");
    }
  }
  return sample;
}

// Whether the sample rows of the window could be those of some frame.
bool rows_could_match(Display* display, Window window, const SampleRows& sample,
                      const std::vector<Reference>& frames) {
  std::vector<std::vector<std::uint32_t>> seen;
  for (const int y : sample.rows) {
    XImage* row = XGetImage(display, window, 0, y, kPictureWidth, 1, AllPlanes, ZPixmap);
    if (row == nullptr) return false;
    std::vector<std::uint32_t> pixels(kPictureWidth);
    for (int x = 0; x < kPictureWidth; ++x) {
      pixels[static_cast<std::size_t>(x)] = as_8_bit_rgb(row, XGetPixel(row, x, 0));
    }
    XDestroyImage(row);
    seen.push_back(std::move(pixels));
  }
  constexpr int kAllowed = kPictureWidth / 100;
  for (const Reference& frame : frames) {
    bool all_rows = true;
    for (std::size_t i = 0; i < sample.rows.size() && all_rows; ++i) {
      int mismatched = 0;
      for (int x = 0; x < kPictureWidth && mismatched <= kAllowed; ++x) {
        if (channel_difference(seen[i][static_cast<std::size_t>(x)],
                               reference_pixel(frame, x, sample.rows[i])) > kChannelTolerance) {
          ++mismatched;
        }
      }
      all_rows = mismatched <= kAllowed;
    }
    if (all_rows) return true;
  }
  return false;
}

struct StartTimes {
  double viewable_ms = 0;
  double picture_ms = 0;
  int polls = 0;
  int frame = -1;
  // The longest time between two looks at the window: how late the first
  // picture may have been seen.
  double longest_poll_ms = 0;
};

// Polls until the window of `started` shows one of `frames`. The program
// shows frame 0 first and moves on at once, so the first picture seen may be
// a later one: what counts is that a whole picture is there.
std::optional<StartTimes> watch_start(Display* display, const Started& started,
                                      const std::vector<Reference>& frames,
                                      const SampleRows& sample) {
  StartTimes times;
  std::optional<Window> window;
  Clock::time_point last_look;
  while (Clock::now() - started.at < kStartTimeout) {
    int status = 0;
    if (waitpid(started.pid, &status, WNOHANG) == started.pid) {
      std::fprintf(stderr, "program_probe: the program ended (status %d) before showing a picture\n",
                   status);
      return std::nullopt;
    }
    if (!window) {
      window = viewable_window_of(display, started.pid);
      if (!window) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        continue;
      }
      times.viewable_ms = milliseconds(Clock::now() - started.at);
      last_look = Clock::now();
    }
    const bool candidate = rows_could_match(display, *window, sample, frames);
    const auto replied = Clock::now();
    ++times.polls;
    times.longest_poll_ms = std::max(times.longest_poll_ms, milliseconds(replied - last_look));
    last_look = replied;
    if (!candidate) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      continue;
    }
    // A picture reaches the server in one request, so what the rows showed
    // is the whole window: the full look confirms which frame it is.
    XImage* image =
        XGetImage(display, *window, 0, 0, kPictureWidth, kPictureHeight, AllPlanes, ZPixmap);
    if (image != nullptr) {
      const auto frame = shown_frame(image, frames);
      XDestroyImage(image);
      if (frame) {
        times.frame = *frame;
        // The rows' replies came after the server had the picture: this errs
        // late by at most one look.
        times.picture_ms = milliseconds(replied - started.at);
        return times;
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::fprintf(stderr, "program_probe: no first picture within %lld s\n",
               static_cast<long long>(kStartTimeout.count()));
  return std::nullopt;
}

// Another process whose memory comes and goes, as a browser's or a build's
// does on a desktop. Freed memory does not come back as it was: the kernel
// merges it into large blocks, which a virtual machine with free page
// reporting hands back to its host a second or two later, so that the next
// program to be given such a block waits for the host to back it again; on
// a machine of its own the memory left over is broken up instead. A start
// that asks for large blocks meets either, a start that does not meets
// neither.
class MemoryChurn {
 public:
  explicit MemoryChurn(std::size_t megabytes) : bytes_(megabytes << 20) {
    int to_helper[2];
    int from_helper[2];
    if (pipe(to_helper) != 0 || pipe(from_helper) != 0) die("cannot make pipes");
    helper_ = fork();
    if (helper_ < 0) die("cannot fork");
    if (helper_ == 0) {
      close(to_helper[1]);
      close(from_helper[0]);
      serve(to_helper[0], from_helper[1]);
      std::_Exit(0);
    }
    close(to_helper[0]);
    close(from_helper[1]);
    requests_ = to_helper[1];
    replies_ = from_helper[0];
  }
  ~MemoryChurn() {
    close(requests_);
    close(replies_);
    int status = 0;
    waitpid(helper_, &status, 0);
  }
  MemoryChurn(const MemoryChurn&) = delete;
  MemoryChurn& operator=(const MemoryChurn&) = delete;

  // Returns once the helper has allocated, touched and freed its memory.
  void cycle() {
    if (bytes_ == 0) return;
    char request = 'c';
    char reply = 0;
    if (write(requests_, &request, 1) != 1 || read(replies_, &reply, 1) != 1) {
      die("the memory helper stopped");
    }
  }

 private:
  void serve(int requests, int replies) const {
    const long page = sysconf(_SC_PAGESIZE);
    char request = 0;
    while (read(requests, &request, 1) == 1) {
      void* block =
          mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
      if (block != MAP_FAILED) {
        auto* bytes = static_cast<volatile char*>(block);
        for (std::size_t at = 0; at < bytes_; at += static_cast<std::size_t>(page)) bytes[at] = 1;
        munmap(block, bytes_);
      }
      if (write(replies, &request, 1) != 1) return;
    }
  }

  std::size_t bytes_;
  pid_t helper_ = -1;
  int requests_ = -1;
  int replies_ = -1;
};

struct Figures {
  explicit Figures(const std::string& path) : out(path, std::ios::app) {
    if (!out) die("cannot write " + path);
  }
  void add(const std::string& name, double value) { out << name << ' ' << value << '\n'; }
  std::ofstream out;
};

Display* open_display() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) die("no X display (DISPLAY is not set or not reachable)");
  XSetErrorHandler(ignore_x_errors);
  return display;
}

int measure_startup(const std::string& program, int runs, std::size_t churn_mb, int settle_ms,
                    Figures& figures) {
  // Forked before the frames are decoded, so that the helper holds nothing else.
  MemoryChurn churn(churn_mb);
  const auto frames = all_frames();
  for (const Reference& frame : frames) require_distinct_from_white(frame);
  const SampleRows sample = choose_sample_rows(frames);
  Display* display = open_display();

  std::vector<double> viewable;
  std::vector<double> picture;
  std::vector<double> polls;
  std::vector<double> longest_polls;
  int failures = 0;
  for (int run = 0; run < runs; ++run) {
    churn.cycle();
    std::this_thread::sleep_for(std::chrono::milliseconds(settle_ms));
    const Started started = start(program);
    const auto times = watch_start(display, started, frames, sample);
    stop(started.pid);
    if (!times) {
      ++failures;
      // A program that never shows a picture would only repeat the wait.
      if (picture.empty() && failures >= 3) break;
      continue;
    }
    viewable.push_back(times->viewable_ms);
    picture.push_back(times->picture_ms);
    polls.push_back(times->polls);
    longest_polls.push_back(times->longest_poll_ms);
    std::printf("  start %2d: window viewable %7.1f ms, first picture %7.1f ms "
                "(frame %d, %d looks, longest %.1f ms apart)\n",
                run + 1, times->viewable_ms, times->picture_ms, times->frame, times->polls,
                times->longest_poll_ms);
    // Let the server forget the old window before the next start.
    XSync(display, False);
    if (churn_mb == 0) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  XCloseDisplay(display);

  figures.add("startup_runs", static_cast<double>(picture.size()));
  figures.add("startup_churn_mb", static_cast<double>(churn_mb));
  figures.add("startup_settle_ms", settle_ms);
  figures.add("startup_failures", failures);
  if (!picture.empty()) {
    figures.add("startup_viewable_ms_median", median(viewable));
    figures.add("startup_picture_ms_median", median(picture));
    figures.add("startup_picture_ms_p90", ninetieth_percentile(picture));
    figures.add("startup_picture_ms_min", *std::min_element(picture.begin(), picture.end()));
    figures.add("startup_picture_ms_max", *std::max_element(picture.begin(), picture.end()));
    figures.add("startup_polls_median", median(polls));
    figures.add("startup_longest_poll_ms_median", median(longest_polls));
  }
  return failures == 0 ? 0 : 1;
}

// The memory of a running process, in kB.
struct MemorySample {
  long anonymous_private = 0;  // Private_Clean + Private_Dirty of anonymous mappings
  long other_private = 0;      // the same, of every other mapping (files, shared memory)
  long anonymous_rollup = 0;   // "Anonymous" of smaps_rollup
  long rss = 0;
};

bool anonymous_mapping(const std::string& header) {
  // "address perms offset dev inode [pathname]"
  std::istringstream fields(header);
  std::string address, perms, offset, device, inode, path;
  fields >> address >> perms >> offset >> device >> inode;
  std::getline(fields, path);
  path.erase(0, path.find_first_not_of(' '));
  if (path.empty()) return true;
  if (path == "[vdso]" || path == "[vvar]" || path == "[vsyscall]") return false;
  return path.front() == '[';  // [heap], [stack], [anon:...]
}

std::optional<MemorySample> sample_memory(pid_t pid) {
  std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps");
  if (!smaps) return std::nullopt;
  MemorySample sample;
  bool anonymous = false;
  std::string line;
  while (std::getline(smaps, line)) {
    const auto colon = line.find(':');
    const bool field = colon != std::string::npos && line.find(' ') > colon;
    if (!field) {
      anonymous = anonymous_mapping(line);
      continue;
    }
    const std::string name = line.substr(0, colon);
    if (name != "Private_Clean" && name != "Private_Dirty") continue;
    const long kb = std::strtol(line.c_str() + colon + 1, nullptr, 10);
    (anonymous ? sample.anonymous_private : sample.other_private) += kb;
  }
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  while (std::getline(rollup, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string name = line.substr(0, colon);
    const long kb = std::strtol(line.c_str() + colon + 1, nullptr, 10);
    if (name == "Anonymous") sample.anonymous_rollup = kb;
    if (name == "Rss") sample.rss = kb;
  }
  return sample;
}

long status_field_kb(pid_t pid, const std::string& wanted) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(wanted + ":", 0) == 0) {
      return std::strtol(line.c_str() + wanted.size() + 1, nullptr, 10);
    }
  }
  return -1;
}

// Starts `program` and waits for its first picture; a program that shows none
// is stopped.
std::optional<Started> start_until_first_picture(Display* display, const std::string& program) {
  const auto frames = all_frames();
  const SampleRows sample = choose_sample_rows(frames);
  const Started started = start(program);
  if (!watch_start(display, started, frames, sample)) {
    stop(started.pid);
    return std::nullopt;
  }
  return started;
}

int measure_memory(const std::string& program, double seconds, Figures& figures) {
  Display* display = open_display();
  const std::optional<Started> running = start_until_first_picture(display, program);
  if (!running) return 1;
  const Started& started = *running;

  MemorySample peak;
  int samples = 0;
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    if (const auto now = sample_memory(started.pid)) {
      peak.anonymous_private = std::max(peak.anonymous_private, now->anonymous_private);
      peak.other_private = std::max(peak.other_private, now->other_private);
      peak.anonymous_rollup = std::max(peak.anonymous_rollup, now->anonymous_rollup);
      peak.rss = std::max(peak.rss, now->rss);
      ++samples;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const long hwm = status_field_kb(started.pid, "VmHWM");
  int status = 0;
  const bool still_running = waitpid(started.pid, &status, WNOHANG) == 0;
  stop(started.pid);
  XCloseDisplay(display);
  if (!still_running || samples == 0) {
    std::fprintf(stderr, "program_probe: the program ended while its memory was sampled\n");
    return 1;
  }

  std::printf("  %d samples over %.1f s: anonymous private %ld kB, other private %ld kB, "
              "Anonymous %ld kB, RSS %ld kB, VmHWM %ld kB\n",
              samples, seconds, peak.anonymous_private, peak.other_private,
              peak.anonymous_rollup, peak.rss, hwm);
  figures.add("memory_samples", samples);
  figures.add("memory_anonymous_private_kb_peak", static_cast<double>(peak.anonymous_private));
  figures.add("memory_other_private_kb_peak", static_cast<double>(peak.other_private));
  figures.add("memory_anonymous_rollup_kb_peak", static_cast<double>(peak.anonymous_rollup));
  figures.add("memory_rss_kb_peak", static_cast<double>(peak.rss));
  figures.add("memory_vmhwm_kb", static_cast<double>(hwm));
  return 0;
}

// Moves the pointer to and fro near the top-left corner of `window`, as fast
// as the server takes the moves.
void shake_pointer(Display* display, Window window, int moves) {
  int x = 0;
  int y = 0;
  Window child = None;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  for (int move = 0; move < moves; ++move) {
    XTestFakeMotionEvent(display, DefaultScreen(display), x + 10 + move % 2, y + 10, CurrentTime);
  }
  XSync(display, False);
}

int measure_burst(const std::string& program, int moves, Figures& figures) {
  Display* display = open_display();
  const std::optional<Started> running = start_until_first_picture(display, program);
  if (!running) return 1;
  const Started& started = *running;
  const std::optional<Window> window = viewable_window_of(display, started.pid);
  const std::optional<MemorySample> before = sample_memory(started.pid);
  if (!window || !before) {
    stop(started.pid);
    return 1;
  }

  const auto burst_began = Clock::now();
  shake_pointer(display, *window, moves);
  const double burst_ms = milliseconds(Clock::now() - burst_began);
  // The count that the burst came in ends within two seconds; then the
  // program takes every move in.
  long peak = 0;
  const auto until = Clock::now() + std::chrono::seconds(4);
  while (Clock::now() < until) {
    if (const auto now = sample_memory(started.pid)) {
      peak = std::max(peak, now->anonymous_private + now->other_private);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  int status = 0;
  const bool still_running = waitpid(started.pid, &status, WNOHANG) == 0;
  stop(started.pid);
  XCloseDisplay(display);
  if (!still_running) {
    std::fprintf(stderr, "program_probe: the program ended during the burst\n");
    return 1;
  }

  const long private_before = before->anonymous_private + before->other_private;
  std::printf("  %d moves sent in %.0f ms: private memory %ld kB before, %ld kB at the peak\n",
              moves, burst_ms, private_before, peak);
  figures.add("burst_moves", moves);
  figures.add("burst_sent_ms", burst_ms);
  figures.add("burst_private_kb_before", static_cast<double>(private_before));
  figures.add("burst_private_kb_peak", static_cast<double>(peak));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "startup" && argc == 7) {
    Figures figures(argv[6]);
    return measure_startup(argv[2], std::atoi(argv[3]),
                           static_cast<std::size_t>(std::atol(argv[4])), std::atoi(argv[5]),
                           figures);
  }
  if (mode == "memory" && argc == 5) {
    Figures figures(argv[4]);
    return measure_memory(argv[2], std::atof(argv[3]), figures);
  }
  if (mode == "burst" && argc == 5) {
    Figures figures(argv[4]);
    return measure_burst(argv[2], std::atoi(argv[3]), figures);
  }
  std::fprintf(stderr,
               "usage: program_probe startup PROGRAM RUNS CHURN_MB SETTLE_MS FIGURES\n"
               "       program_probe memory PROGRAM SECONDS FIGURES\n"
               "       program_probe burst PROGRAM MOVES FIGURES\n");
  return 2;
}
