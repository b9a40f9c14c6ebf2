/*
 * Wraps serialized print bytes in a five-byte header and unwraps them again, refusing bytes whose
 * tag, flags or packed body do not check out. The size limit is applied by sealForStorage, on the
 * finished envelope rather than on the print.
 */
#include "template_envelope.h"
#include "user_templates.h"

namespace thumbcap {
namespace {
constexpr char Tag[4] = {'Z', 'F', 'P', '\x01'};
constexpr int HeaderBytes = 5;
constexpr char Compressed = 0x01;
}  // namespace

QByteArray sealTemplate(const QByteArray& serialized) {
  const QByteArray packed = qCompress(serialized, 9);
  // On a tie the raw bytes are kept, which saves unpacking them later.
  const bool compress = packed.size() < serialized.size();
  QByteArray stored(Tag, sizeof Tag);
  stored.append(compress ? Compressed : '\0');
  stored.append(compress ? packed : serialized);
  return stored;
}

std::optional<QByteArray> openTemplate(const QByteArray& stored) {
  if (stored.size() <= HeaderBytes || !stored.startsWith(QByteArray(Tag, sizeof Tag))) return std::nullopt;
  const char flags = stored.at(4);
  const QByteArray body = stored.mid(HeaderBytes);
  if (flags == 0) return body;
  if (flags != Compressed) return std::nullopt;
  QByteArray serialized = qUncompress(body);
  // qUncompress answers damaged data with an empty array.
  if (serialized.isEmpty()) return std::nullopt;
  return serialized;
}

std::optional<QByteArray> sealForStorage(const QByteArray& serialized) {
  QByteArray stored = sealTemplate(serialized);
  if (stored.size() > basekit::MaxTemplateBytes) return std::nullopt;
  return stored;
}

}  // namespace thumbcap
