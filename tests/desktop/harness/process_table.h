#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

// What the kernel's process table (/proc) tells about processes the tests did
// not start themselves, such as those the program forks.

// The processes whose parent is now `parent`.
std::vector<pid_t> children_of(pid_t parent);

// The state letter of the process's main thread: 'R' running, 'S' asleep
// waiting for something, 'Z' ended but not yet reaped, and so on; nothing
// once it is gone.
std::optional<char> process_state(pid_t pid);

// How many threads the process runs now; 0 once it is gone.
std::size_t thread_count(pid_t pid);

// The processes whose environment holds `entry` ("NAME=value") exactly.
std::vector<pid_t> processes_with_environment_entry(const std::string& entry);

// Whether the process has a library of that file name mapped, as one that
// its loader took in.
bool has_library_mapped(pid_t pid, const std::string& file_name);

// Whether the process has ended: gone, or a zombie that nobody reaps yet.
bool has_ended(pid_t pid);

// The System V shared memory segments that `creator` made and that are still
// there, by their ids.
std::vector<int> shared_memory_made_by(pid_t creator);

}  // namespace desktop
