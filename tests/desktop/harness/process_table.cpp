#include "harness/process_table.h"

#include <dirent.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

namespace desktop {
namespace {

// The state and the parent from /proc/PID/stat. The command name before them
// stands in parentheses and may hold spaces and parentheses itself, so the
// fields are counted from the last closing one.
struct StatFields {
  char state = '?';
  pid_t parent = 0;
};

std::optional<StatFields> stat_fields(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(file, line)) return std::nullopt;
  const std::size_t name_end = line.rfind(')');
  if (name_end == std::string::npos) return std::nullopt;
  std::istringstream after(line.substr(name_end + 1));
  StatFields fields;
  if (!(after >> fields.state >> fields.parent)) return std::nullopt;
  return fields;
}

// The ids in a folder of the table: processes in /proc, a process's threads
// in its task folder. None once the folder is gone.
std::vector<pid_t> ids_in(const std::string& folder) {
  std::vector<pid_t> ids;
  DIR* table = opendir(folder.c_str());
  if (table == nullptr) return ids;
  while (const dirent* entry = readdir(table)) {
    if (std::isdigit(static_cast<unsigned char>(entry->d_name[0])) == 0) continue;
    ids.push_back(static_cast<pid_t>(std::stol(entry->d_name)));
  }
  closedir(table);
  return ids;
}

std::vector<pid_t> all_processes() { return ids_in("/proc"); }

}  // namespace

std::vector<pid_t> children_of(pid_t parent) {
  std::vector<pid_t> children;
  for (const pid_t pid : all_processes()) {
    const std::optional<StatFields> fields = stat_fields(pid);
    if (fields && fields->parent == parent) children.push_back(pid);
  }
  return children;
}

std::vector<pid_t> processes_with_environment_entry(const std::string& entry) {
  std::vector<pid_t> found;
  for (const pid_t pid : all_processes()) {
    // Entries are separated by NUL bytes; other users' processes do not open.
    std::ifstream environment("/proc/" + std::to_string(pid) + "/environ");
    for (std::string variable; std::getline(environment, variable, '\0');) {
      if (variable == entry) {
        found.push_back(pid);
        break;
      }
    }
  }
  return found;
}

std::optional<char> process_state(pid_t pid) {
  const std::optional<StatFields> fields = stat_fields(pid);
  if (!fields) return std::nullopt;
  return fields->state;
}

std::size_t thread_count(pid_t pid) {
  return ids_in("/proc/" + std::to_string(pid) + "/task").size();
}

bool has_library_mapped(pid_t pid, const std::string& file_name) {
  // Each line ends in the mapped file's path, if it maps one.
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  const std::string ending = "/" + file_name;
  std::string line;
  while (std::getline(maps, line)) {
    if (line.size() >= ending.size() &&
        line.compare(line.size() - ending.size(), ending.size(), ending) == 0) {
      return true;
    }
  }
  return false;
}

bool has_ended(pid_t pid) {
  const std::optional<char> state = process_state(pid);
  return !state || *state == 'Z' || *state == 'X';
}

std::vector<int> shared_memory_made_by(pid_t creator) {
  // Columns: key shmid perms size cpid lpid nattch ...; a heading line first.
  std::ifstream table("/proc/sysvipc/shm");
  std::string line;
  std::getline(table, line);
  std::vector<int> segments;
  while (std::getline(table, line)) {
    std::istringstream columns(line);
    long long key = 0;
    int id = 0;
    long long permissions = 0;
    unsigned long long size = 0;
    pid_t made_by = 0;
    if (columns >> key >> id >> permissions >> size >> made_by && made_by == creator) {
      segments.push_back(id);
    }
  }
  return segments;
}

}  // namespace desktop
