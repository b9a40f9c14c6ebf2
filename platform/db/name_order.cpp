/*
 * Compares texts, or turns them into byte keys, with one ICU collator kept per thread. Where the
 * collator cannot be opened, both functions fall back to plain comparison of the text's own units
 * or bytes.
 */
#include "name_order.h"

#include <QString>
#include <unicode/ucol.h>

namespace db {
namespace {

const UChar* units(QStringView text) { return reinterpret_cast<const UChar*>(text.utf16()); }

// One collator per thread: ICU's collators are not shared between threads.
UCollator* collator() {
  thread_local struct Holder {
    UCollator* collator = nullptr;
    Holder() {
      UErrorCode status = U_ZERO_ERROR;
      collator = ucol_open("und", &status);
      // A failed open is remembered as null and not tried again on this thread.
      if (U_FAILURE(status)) collator = nullptr;
    }
    ~Holder() {
      if (collator) ucol_close(collator);
    }
  } holder;
  return holder.collator;
}

}  // namespace

int compareNames(QStringView a, QStringView b) {
  if (UCollator* c = collator()) {
    const UCollationResult order = ucol_strcoll(c, units(a), int32_t(a.size()), units(b), int32_t(b.size()));
    if (order != UCOL_EQUAL) return order == UCOL_LESS ? -1 : 1;
  }
  // Reached on a tie or without a collator, so with a collator too, only identical texts give 0.
  return a.compare(b, Qt::CaseSensitive);
}

QByteArray nameSortKey(QStringView text) {
  UCollator* c = collator();
  if (!c) return text.toString().toUtf8();
  // A first guess at the size: 10 code units get 48 bytes. When that is too small, ICU returns the
  // length needed and the second call fills the key.
  QByteArray key(int(text.size()) * 4 + 8, Qt::Uninitialized);
  int32_t length = ucol_getSortKey(c, units(text), int32_t(text.size()), reinterpret_cast<uint8_t*>(key.data()),
                                   int32_t(key.size()));
  if (length > key.size()) {
    key.resize(length);
    length = ucol_getSortKey(c, units(text), int32_t(text.size()), reinterpret_cast<uint8_t*>(key.data()), length);
  }
  key.truncate(length > 0 ? length - 1 : 0);  // without the closing zero byte
  return key;
}

}  // namespace db
