#pragma once
// Where a party's photo lives: the photo folder, kept with its trailing separator, followed
// directly by the stored file name.
#include <QString>

// The photo's full path; "" when the folder or the name is empty, so an unset folder never
// points at a file of the working folder.
QString PartyPhotoPath(const QString& imagePath, const QString& fileName);
