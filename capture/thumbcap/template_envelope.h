#pragma once
// The bytes a template is stored as: a four-byte tag ending in the format version, a flags
// byte, then the reader library's serialized print, compressed when that is smaller.
#include <optional>
#include <QByteArray>

namespace thumbcap {

QByteArray sealTemplate(const QByteArray& serialized);
// The serialized print inside; nothing for bytes that are not a template of ours.
std::optional<QByteArray> openTemplate(const QByteArray& stored);
// The stored bytes of a newly enrolled print, or nothing when they would not fit the column
// that keeps them.
std::optional<QByteArray> sealForStorage(const QByteArray& serialized);

}  // namespace thumbcap
