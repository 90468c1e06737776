#pragma once

#include <sys/types.h>

#include <string>

namespace desktop {

// An X server (Xvfb) that only one test uses, for what no other test may see
// happen to its server: being stopped, for one. It is killed at destruction.
class PrivateXServer {
 public:
  PrivateXServer();  // throws std::runtime_error when Xvfb does not start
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
