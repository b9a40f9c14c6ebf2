/*
 * Checks how a photo folder and a file name are joined into one path.
 */
#include <gtest/gtest.h>
#include "party_photo.h"

namespace {

// A folder or name that is empty or just spaces gives an empty path, never half of one.
TEST(PartyPhotoPath, JoinsFolderAndNameOrGivesNoPathAtAll) {
  const struct {
    const char* folder;
    const char* name;
    const char* expected;
  } cases[] = {
      {"/photos/", "P001.bmp", "/photos/P001.bmp"},
      {"/photos", "P001.bmp", "/photosP001.bmp"},  // the folder keeps its own separator
      {"", "P001.bmp", ""},
      {"  ", "P001.bmp", ""},
      {"/photos/", "", ""},
      {"/photos/", " ", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PartyPhotoPath(QString::fromLatin1(c.folder), QString::fromLatin1(c.name)),
              QString::fromLatin1(c.expected))
        << "'" << c.folder << "' + '" << c.name << "'";
}

}  // namespace
