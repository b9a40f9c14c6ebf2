/*
 * Builds XML output as UTF-8 in one growing byte array. Numbers and dates are formatted in small
 * stack buffers and appended through operator<<, while amounts go through text(). After an append
 * the size is checked, and once a full block is held it is written to the file and the buffer
 * emptied. What stays below a block reaches the file through flush(), so a writer with a file ends
 * with that call.
 */
#include "xml_text.h"
#include <charconv>
#include <cstring>
#include <QIODevice>

namespace exchange {
namespace {

// Bytes held before they go to the file.
constexpr qsizetype BlockSize = 1 << 20;
// The most one UTF-16 unit can take once written: an entity such as "&quot;".
constexpr qsizetype MostPerUnit = 6;

bool allowedControl(char16_t c) { return c == 0x09 || c == 0x0A || c == 0x0D; }

// The replacement of an ASCII character, or null when it is written as it is.
const char* replacementOf(char16_t c, XmlEscaping escaping) {
  switch (c) {
    case u'&': return "&amp;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    case u'"': return "&quot;";
    case u'\'': return escaping == XmlEscaping::Entities ? "&apos;" : nullptr;
    // Both escaped forms write attribute values: a parser would read raw ones back as blanks.
    case u'\t': return "&#9;";
    case u'\n': return "&#10;";
    case u'\r': return "&#13;";
    default: return nullptr;
  }
}

// Expects c from 0x80 up, as the shortest form here is two bytes; U+20AC comes out as E2 82 AC.
char* putUtf8(char* out, char32_t c) {
  if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
  } else {
    if (c < 0x10000) {
      *out++ = static_cast<char>(0xE0 | (c >> 12));
    } else {
      *out++ = static_cast<char>(0xF0 | (c >> 18));
      *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  }
  *out++ = static_cast<char>(0x80 | (c & 0x3F));
  return out;
}

char* putEscaped(char* out, QStringView text, XmlEscaping escaping) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0x80) {
      if (c < 0x20 && !allowedControl(c)) continue;
      if (const char* replacement = replacementOf(c, escaping)) {
        while (*replacement != '\0') *out++ = *replacement++;
      } else {
        *out++ = static_cast<char>(c);
      }
    } else if (QChar::isHighSurrogate(c)) {
      // A pair takes two units and becomes four bytes; a high surrogate without its partner writes
      // nothing.
      if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        out = putUtf8(out, QChar::surrogateToUcs4(c, text[i + 1].unicode()));
        ++i;
      }
    } else if (!QChar::isLowSurrogate(c) && c != 0xFFFE && c != 0xFFFF) {
      out = putUtf8(out, c);
    }
  }
  return out;
}

// Fills from the right and pads with zeros, so 7 in width 2 gives "07". No terminator is written,
// and value must not be negative.
void putDigits(char* out, int value, int width) {
  for (int place = width - 1; place >= 0; --place, value /= 10) out[place] = static_cast<char>('0' + value % 10);
}

}  // namespace

XmlBytes::XmlBytes(QIODevice* file) : file_(file) {}

XmlBytes& XmlBytes::operator<<(std::string_view ascii) {
  if (ascii.empty()) return *this;  // an empty view may hold no address at all
  const qsizetype start = bytes_.size();
  bytes_.resize(start + static_cast<qsizetype>(ascii.size()));
  std::memcpy(bytes_.data() + start, ascii.data(), ascii.size());
  sendWhenFull();
  return *this;
}

void XmlBytes::text(QStringView text, XmlEscaping escaping) {
  const qsizetype start = bytes_.size();
  // Room for the worst case comes first, because putEscaped writes through a bare pointer with no
  // bounds check. The pointer is taken after the resize, which may move the buffer.
  bytes_.resize(start + text.size() * MostPerUnit);
  char* out = bytes_.data() + start;
  if (escaping == XmlEscaping::None) {
    for (const QChar c : text) {
      if (c.unicode() >= 0x80) {  // a text beyond ASCII, rare here, goes through Qt's encoder
        // Drops the ASCII part already copied, since the whole text is encoded again.
        bytes_.resize(start);
        bytes_ += text.toUtf8();
        sendWhenFull();
        return;
      }
      *out++ = static_cast<char>(c.unicode());
    }
  } else {
    out = putEscaped(out, text, escaping);
  }
  bytes_.resize(out - bytes_.constData());
  sendWhenFull();
}

void XmlBytes::number(qint64 value) {
  // The longest qint64, with its sign, takes 20 characters, so the conversion fits.
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  *this << std::string_view(digits, static_cast<std::size_t>(written.ptr - digits));
}

void XmlBytes::amount(core::Money value) { text(value.toShortText(), XmlEscaping::None); }

void XmlBytes::date(QDate date, DateOrder order) {
  int year = 0;
  int month = 0;
  int day = 0;
  date.getDate(&year, &month, &day);
  // The year range keeps to the four digits that putDigits is given.
  if (!date.isValid() || year < 1 || year > 9999) return;
  char text[10];
  if (order == DateOrder::DayMonthYear) {
    putDigits(text, day, 2);
    text[2] = '/';
    putDigits(text + 3, month, 2);
    text[5] = '/';
    putDigits(text + 6, year, 4);
  } else {
    putDigits(text, year, 4);
    text[4] = '-';
    putDigits(text + 5, month, 2);
    text[7] = '-';
    putDigits(text + 8, day, 2);
  }
  *this << std::string_view(text, sizeof text);
}

void XmlBytes::flush() {
  // Without a file the bytes are kept for bytes() to return.
  if (file_ == nullptr) return;
  file_->write(bytes_);
  bytes_.resize(0);
}

void XmlBytes::sendWhenFull() {
  if (bytes_.size() >= BlockSize) flush();
}

}  // namespace exchange
