#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace desktop {

// An X server (Xvfb) that only one test uses, for what no other test may see
// happen to its server (being stopped, for one), or for screens that no
// other test has. It is killed at destruction.
class PrivateXServer {
 public:
  // One screen for each of `screens`, given as Xvfb takes it: "1280x1024x30"
  // is 1280 x 1024 pixels, 30 bits deep. Throws std::runtime_error when Xvfb
  // does not start.
  explicit PrivateXServer(const std::vector<std::string>& screens = {"1280x1024x24"});
  ~PrivateXServer();
  PrivateXServer(const PrivateXServer&) = delete;
  PrivateXServer& operator=(const PrivateXServer&) = delete;

  // What DISPLAY names it by, such as ":7".
  const std::string& display_name() const { return display_name_; }

  // Freezes the server as a hung one would be: it answers no client until resumed.
  void stop() const;
  void resume() const;

 private:
  pid_t pid_ = -1;
  std::string display_name_;
};

}  // namespace desktop
