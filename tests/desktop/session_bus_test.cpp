#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "harness/helvin_test.h"
#include "harness/process_table.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// A folder of the test's own, removed with everything in it at the end.
class ScratchFolder {
 public:
  explicit ScratchFolder(const char* what) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                          "/helvin-" + what + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
    chmod(path_.c_str(), 0700);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& path() const { return path_; }

  // Everything found in it, by path.
  std::vector<std::string> contents() const {
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path_)) {
      found.push_back(entry.path().string());
    }
    return found;
  }

 private:
  std::string path_;
};

// What a command printed on its standard output.
std::string output_of(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[4096];
  for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    text.append(buffer, got);
  }
  pclose(pipe);
  return text;
}

// Whether `program` is found through PATH, as libdbus finds dbus-launch.
bool on_path(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path == nullptr ? "" : path);
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// A session bus of the test's own, listening at `socket`.
class PrivateBus {
 public:
  explicit PrivateBus(const std::string& socket) {
    // It prints its address, then its process id, then leaves for the background.
    std::istringstream printed(output_of(
        "dbus-daemon --session --fork --print-address=1 --print-pid=1 --address=unix:path=" +
        socket));
    std::string pid;
    std::getline(printed, address_);
    std::getline(printed, pid);
    if (address_.empty() || pid.empty()) throw std::runtime_error("the test's bus did not start");
    pid_ = static_cast<pid_t>(std::stol(pid));
  }
  ~PrivateBus() { kill(pid_, SIGTERM); }
  PrivateBus(const PrivateBus&) = delete;
  PrivateBus& operator=(const PrivateBus&) = delete;

  const std::string& address() const { return address_; }

  // The process ids of the clients connected to the bus.
  std::vector<pid_t> clients() const {
    const std::string ask = "dbus-send --bus='" + address_ +
                            "' --print-reply=literal --dest=org.freedesktop.DBus "
                            "/org/freedesktop/DBus org.freedesktop.DBus.";
    std::istringstream names(output_of(ask + "ListNames"));
    std::vector<pid_t> pids;
    for (std::string name; names >> name;) {
      if (name.rfind(":", 0) != 0) continue;  // unique names stand for connections
      std::istringstream reply(output_of(ask + "GetConnectionUnixProcessID string:" + name));
      std::string type;
      long pid = 0;
      if (reply >> type >> pid) pids.push_back(static_cast<pid_t>(pid));
    }
    return pids;
  }

 private:
  std::string address_;
  pid_t pid_ = 0;
};

enum class Bus {
  none,            // neither named in the environment nor in the runtime folder
  named,           // DBUS_SESSION_BUS_ADDRESS names it
  runtime_folder,  // it listens at $XDG_RUNTIME_DIR/bus, and nothing names it
};

void PrintTo(Bus bus, std::ostream* out) {
  *out << (bus == Bus::none    ? "no bus"
           : bus == Bus::named ? "a bus named"
                               : "a bus in the runtime folder");
}

// The program started from a bare X session, as from `ssh -X`, with
// dbus-launch installed. HOME and XDG_RUNTIME_DIR are folders of the test's
// own, so that whatever the program or a process it starts leaves shows.
class SessionBus : public HelvinTest, public ::testing::WithParamInterface<Bus> {
 protected:
  void SetUp() override {
    // Without it, no bus could be started in the first place.
    ASSERT_TRUE(on_path("dbus-launch")) << "dbus-launch (Debian's dbus-x11) is not installed";
    if (GetParam() != Bus::none) bus_ = std::make_unique<PrivateBus>(bus_socket());
    HelvinTest::SetUp();
  }

  void TearDown() override {
    HelvinTest::TearDown();
    // Whatever this test left running goes, so that no later test sees it.
    for (const pid_t pid : processes_of_the_test()) kill(pid, SIGKILL);
  }

  std::vector<std::string> program_environment() const override {
    std::vector<std::string> environment{"HOME=" + home_.path(),
                                         "XDG_RUNTIME_DIR=" + runtime_.path()};
    environment.push_back(GetParam() == Bus::named
                              ? "DBUS_SESSION_BUS_ADDRESS=" + bus_->address()
                              : "DBUS_SESSION_BUS_ADDRESS");
    return environment;
  }

  // Only where nothing names the bus does the runtime folder hold it.
  std::string bus_socket() const {
    return (GetParam() == Bus::runtime_folder ? runtime_ : elsewhere_).path() + "/bus";
  }

  // The processes that carry the test's HOME: those the program started.
  std::vector<pid_t> processes_of_the_test() const {
    return processes_with_environment_entry("HOME=" + home_.path());
  }

  ScratchFolder home_{"home"};
  ScratchFolder runtime_{"runtime"};
  ScratchFolder elsewhere_{"bus"};
  std::unique_ptr<PrivateBus> bus_;
};

std::string listed(const std::vector<pid_t>& pids) {
  std::ostringstream text;
  for (const pid_t pid : pids) {
    text << "\n  " << pid << ": " << output_of("ps -o args= -p " + std::to_string(pid));
  }
  return text.str();
}

TEST_P(SessionBus, NoBusIsStartedNorFileWrittenAndAnExistingBusIsUsed) {
  if (bus_) {
    const std::vector<pid_t> clients = bus_->clients();
    EXPECT_TRUE(std::find(clients.begin(), clients.end(), program().pid()) != clients.end())
        << "the program is not on the session bus that it was given";
  }

  quit_with_esc();

  const std::vector<pid_t> left = processes_of_the_test();
  EXPECT_TRUE(left.empty()) << "processes that the program started still run:" << listed(left);
  EXPECT_EQ(home_.contents(), std::vector<std::string>()) << "written under HOME";
  const std::vector<std::string> runtime = runtime_.contents();
  // Only the test's own bus may have its socket there.
  EXPECT_TRUE(runtime.empty() ||
              (GetParam() == Bus::runtime_folder && runtime == std::vector{bus_socket()}))
      << "written in the runtime folder: " << testing::PrintToString(runtime);
}

INSTANTIATE_TEST_SUITE_P(, SessionBus,
                         ::testing::Values(Bus::none, Bus::named, Bus::runtime_folder),
                         [](const ::testing::TestParamInfo<Bus>& bus) {
                           switch (bus.param) {
                             case Bus::none: return "NoneAnywhere";
                             case Bus::named: return "NamedInTheEnvironment";
                             case Bus::runtime_folder: return "InTheRuntimeFolder";
                           }
                           return "";
                         });

}  // namespace
}  // namespace desktop
