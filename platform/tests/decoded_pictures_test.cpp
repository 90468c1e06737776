#include "platform/decoded_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "animation/helvin_form.h"
#include "platform/runtime_error.h"

namespace {

void expect_decoded_alone(const std::vector<platform::PictureHolder>& holders,
                          const platform::DecodedPictures& decoded) {
  const auto& entries = decoded.entries();
  ASSERT_EQ(entries.size(), holders.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    SCOPED_TRACE(holders[i].name);
    EXPECT_EQ(entries[i].holder_number, holders[i].number);
    // The same pixels as a picture decoded on its own.
    const auto alone = platform::decode_jpeg(holders[i].jpeg, holders[i].name);
    EXPECT_EQ(entries[i].size.width, alone.size.width);
    EXPECT_EQ(entries[i].size.height, alone.size.height);
    EXPECT_TRUE(std::equal(alone.pixels.begin(), alone.pixels.end(), entries[i].pixels.begin(),
                           entries[i].pixels.end()));
    if (i > 0) {
      const auto& before = entries[i - 1].pixels;
      EXPECT_GE(entries[i].pixels.data(), before.data() + before.size());
    }
  }
}

TEST(DecodedPictures, DecodesEveryHolderIntoItsOwnPartOfOneBlock) {
  const auto form = helvin_form();
  const platform::DecodedPictures decoded(form.holders);
  expect_decoded_alone(form.holders, decoded);
}

// Fewer pictures than decoding threads, and counts that do not split evenly.
TEST(DecodedPictures, DecodesAnyNumberOfHolders) {
  const auto form = helvin_form();
  for (const std::size_t count : {0u, 1u, 2u, 3u, 5u, 7u}) {
    SCOPED_TRACE(count);
    const std::vector<platform::PictureHolder> some(form.holders.begin(),
                                                   form.holders.begin() + count);
    const platform::DecodedPictures decoded(some);
    expect_decoded_alone(some, decoded);
  }
}

// Whose picture could not be decoded, or "" when all were.
std::string failing_source(const std::vector<platform::PictureHolder>& holders) {
  try {
    const platform::DecodedPictures decoded(holders);
  } catch (const platform::RuntimeError& error) {
    EXPECT_EQ(error.number(), static_cast<int>(platform::ErrorNumber::invalid_picture));
    return error.source();
  }
  return "";
}

// A truncated file: its header reads, its pixels do not decode.
std::vector<platform::PictureHolder> truncated(std::vector<platform::PictureHolder> holders,
                                               std::initializer_list<std::size_t> which) {
  for (const std::size_t i : which) {
    holders[i].jpeg = holders[i].jpeg.first(holders[i].jpeg.size() / 2);
  }
  return holders;
}

TEST(DecodedPictures, APictureThatCannotBeDecodedIsARuntimeErrorNamingItsHolder) {
  const auto form = helvin_form();
  ASSERT_GE(form.holders.size(), 24u);
  // Wherever it lies among the pictures, early, in the middle or last.
  for (const std::size_t bad : {std::size_t{0}, std::size_t{11}, std::size_t{13},
                                form.holders.size() - 1}) {
    EXPECT_EQ(failing_source(truncated(form.holders, {bad})), form.holders[bad].name);
  }
}

TEST(DecodedPictures, OfSeveralPicturesThatCannotBeDecodedTheFirstIsReported) {
  const auto form = helvin_form();
  ASSERT_GE(form.holders.size(), 24u);
  EXPECT_EQ(failing_source(truncated(form.holders, {20, 22})), form.holders[20].name);
  EXPECT_EQ(failing_source(truncated(form.holders, {2, 21})), form.holders[2].name);
  EXPECT_EQ(failing_source(truncated(form.holders, {9, 17, 23})), form.holders[9].name);
}

enum class Fault { header, data };

struct BrokenPicture {
  const char* holder;
  Fault fault;
};

// The window's holders, in its own order, with the named ones broken: a
// header fault leaves only the start-of-image marker, so that not even the
// picture's size can be read; a data fault truncates the file.
std::vector<platform::PictureHolder> broken(const std::vector<BrokenPicture>& pictures) {
  std::vector<platform::PictureHolder> holders = helvin_form().holders;
  for (const BrokenPicture& picture : pictures) {
    const auto holder = std::find_if(holders.begin(), holders.end(),
                                     [&](const auto& h) { return h.name == picture.holder; });
    EXPECT_NE(holder, holders.end()) << picture.holder;
    if (holder == holders.end()) continue;
    holder->jpeg = picture.fault == Fault::header ? holder->jpeg.first(2)
                                                  : holder->jpeg.first(holder->jpeg.size() / 2);
  }
  return holders;
}

// The window lists Image7 before Image24; whichever way each fails, the
// report names the one listed first.
TEST(DecodedPictures, TheFirstFailingPictureInTheHoldersOrderIsReportedWhateverItsFault) {
  struct Case {
    std::vector<BrokenPicture> pictures;
    const char* reported;
  };
  const std::vector<Case> cases = {
      {{{"Image24", Fault::header}, {"Image7", Fault::data}}, "Image7"},
      {{{"Image7", Fault::header}, {"Image24", Fault::data}}, "Image7"},
      {{{"Image7", Fault::header}, {"Image24", Fault::header}}, "Image7"},
      {{{"Image24", Fault::header}}, "Image24"},
      // Neighbours, likely decoded by one thread.
      {{{"Image5", Fault::header}, {"Image6", Fault::data}}, "Image6"},
  };
  for (const Case& c : cases) {
    std::string faults;
    for (const BrokenPicture& picture : c.pictures) {
      faults += std::string(picture.holder) +
                (picture.fault == Fault::header ? " header; " : " data; ");
    }
    SCOPED_TRACE(faults);
    EXPECT_EQ(failing_source(broken(c.pictures)), c.reported);
  }
}

// The flags of the mapping that holds `address`, from /proc/self/smaps.
std::vector<std::string> mapping_flags(const void* address) {
  const auto wanted = reinterpret_cast<std::uintptr_t>(address);
  std::ifstream smaps("/proc/self/smaps");
  std::string line;
  bool inside = false;
  while (std::getline(smaps, line)) {
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
    char dash = 0;
    std::istringstream range(line);
    if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(':') > line.find(' ')) {
      inside = from <= wanted && wanted < to;
      continue;
    }
    if (inside && line.rfind("VmFlags:", 0) == 0) {
      std::istringstream fields(line.substr(8));
      std::vector<std::string> flags;
      for (std::string flag; fields >> flag;) flags.push_back(flag);
      return flags;
    }
  }
  return {};
}

// Huge pages made starts wait for the kernel, or a VM's host, to find
// 2 MB blocks after other programs' memory had come and gone.
TEST(DecodedPictures, TheBlockIsNotAdvisedForHugePages) {
  const auto form = helvin_form();
  const platform::DecodedPictures decoded(form.holders);
  ASSERT_FALSE(decoded.entries().empty());
  for (const auto& entry : decoded.entries()) {
    const auto flags = mapping_flags(entry.pixels.data());
    ASSERT_FALSE(flags.empty()) << "no mapping found in /proc/self/smaps";
    EXPECT_EQ(std::count(flags.begin(), flags.end(), "hg"), 0);
  }
}

}  // namespace
