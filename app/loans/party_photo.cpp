/*
 * Joins photo folder and file name, adding no separator itself.
 */
#include "party_photo.h"

QString PartyPhotoPath(const QString& imagePath, const QString& fileName) {
  if (imagePath.trimmed().isEmpty() || fileName.trimmed().isEmpty()) return {};
  return imagePath + fileName;
}
