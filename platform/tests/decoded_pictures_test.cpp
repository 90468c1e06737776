#include "platform/decoded_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "animation/helvin_form.h"

namespace {

TEST(DecodedPictures, DecodesEveryHolderIntoItsOwnPartOfOneBlock) {
  const auto form = helvin_form();
  const platform::DecodedPictures decoded(form.holders);
  const auto& entries = decoded.entries();
  ASSERT_EQ(entries.size(), form.holders.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].holder_number, form.holders[i].number);
    // The same pixels as a picture decoded on its own.
    const auto alone = platform::decode_jpeg(form.holders[i].jpeg, form.holders[i].name);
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

}  // namespace
