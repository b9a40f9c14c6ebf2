// The Filter expression: comparisons of a field with a number or a quoted text
// (= <> < > <= >= and LIKE with * or %), joined by And / Or, with parentheses.
// And binds tighter than Or. Anything else is refused with a RecordsetError.
#include <optional>
#include "RecordsetStorage.h"

namespace db::detail {
namespace {

enum class TokenKind { Name, Number, Text, Operator, Open, Close, And, Or, Like, End };

// The default kind is End with empty text, which is how the tokenizer reports that the input is
// used up.
struct Token {
  TokenKind kind = TokenKind::End;
  QString text;  // the name, the number as written, the unquoted text or the operator
};

enum class Op { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, Like };

// A recursive-descent parser with one token of lookahead: each parse method starts with token_ on
// its first token and leaves it on the first one it did not use. Its result is a tree of closures
// that are run once per row, so names and literals are resolved a single time.
class FilterParser {
public:
  // Loading the first token here establishes that rule, so even construction can throw on a
  // malformed filter.
  FilterParser(const QString& filter, const Columns& columns) : filter_(filter), columns_(columns) { advance(); }

  RowPredicate parse() {
    RowPredicate predicate = parseOr();
    // Catches input left after a complete expression: in "A = 1 B = 2" parsing stops at B, which
    // is reported.
    if (token_.kind != TokenKind::End) fail(QStringLiteral("unexpected \"%1\"").arg(token_.text));
    return predicate;
  }

private:
  [[noreturn]] void fail(const QString& problem) const {
    throw RecordsetError(QStringLiteral("Filter \"%1\": %2").arg(filter_, problem).toStdString());
  }

  // ---- tokens ----

  void advance() {
    while (at_ < filter_.size() && filter_[at_].isSpace()) ++at_;
    token_ = Token();
    if (at_ >= filter_.size()) return;
    const QChar c = filter_[at_];
    const auto startsNumber = [&](qsizetype i) {
      return i < filter_.size() && (filter_[i].isDigit() || filter_[i] == u'.');
    };
    if (c == u'(' || c == u')') {
      token_ = {c == u'(' ? TokenKind::Open : TokenKind::Close, QString(c)};
      ++at_;
    } else if (c == u'=' || c == u'<' || c == u'>') {
      QString op(c);
      ++at_;
      // Only '<' may be followed by '>', and '=' stands alone, so "<>" is one operator while "><"
      // is two tokens and fails in the grammar.
      if (at_ < filter_.size() && c != u'=' && (filter_[at_] == u'=' || (c == u'<' && filter_[at_] == u'>')))
        op += filter_[at_++];
      token_ = {TokenKind::Operator, op};
    } else if (c == u'\'') {
      readText();
    } else if (c == u'[') {
      // Brackets allow names with spaces and names that equal a keyword: [and] is a field, and is
      // never tested against the keywords below.
      const qsizetype close = filter_.indexOf(u']', at_);
      if (close < 0) fail(QStringLiteral("a [field name] is not closed"));
      token_ = {TokenKind::Name, filter_.mid(at_ + 1, close - at_ - 1)};
      at_ = close + 1;
    } else if (startsNumber(at_) || ((c == u'-' || c == u'+') && startsNumber(at_ + 1))) {
      readNumber();
    } else if (c.isLetter() || c == u'_') {
      const qsizetype start = at_;
      while (at_ < filter_.size() && (filter_[at_].isLetterOrNumber() || filter_[at_] == u'_')) ++at_;
      const QString word = filter_.mid(start, at_ - start);
      TokenKind kind = TokenKind::Name;
      if (word.compare(u"and", Qt::CaseInsensitive) == 0) kind = TokenKind::And;
      else if (word.compare(u"or", Qt::CaseInsensitive) == 0) kind = TokenKind::Or;
      else if (word.compare(u"like", Qt::CaseInsensitive) == 0) kind = TokenKind::Like;
      token_ = {kind, word};
    } else {
      fail(QStringLiteral("unexpected \"%1\"").arg(c));
    }
  }

  // 'it''s' stands for it's.
  void readText() {
    QString text;
    // The first increment skips the opening quote. For '' the loop meets the closing quote at once
    // and yields an empty text.
    for (++at_;; ++at_) {
      if (at_ >= filter_.size()) fail(QStringLiteral("a quoted text is not closed"));
      if (filter_[at_] == u'\'') {
        if (at_ + 1 < filter_.size() && filter_[at_ + 1] == u'\'') {
          text += u'\'';
          ++at_;
          continue;
        }
        ++at_;
        break;
      }
      text += filter_[at_];
    }
    token_ = {TokenKind::Text, text};
  }

  void readNumber() {
    const qsizetype start = at_;
    if (filter_[at_] == u'-' || filter_[at_] == u'+') ++at_;
    // Letters are taken in as well, so "12abc" is one bad number and not 12 followed by a name. A
    // sign is accepted just after e or E, as in 1e-5. The look back at at_ - 1 stays in range
    // because the first character is a sign, digit or point.
    while (at_ < filter_.size() && (filter_[at_].isLetterOrNumber() || filter_[at_] == u'.' ||
                                    ((filter_[at_] == u'-' || filter_[at_] == u'+') &&
                                     (filter_[at_ - 1] == u'e' || filter_[at_ - 1] == u'E'))))
      ++at_;
    token_ = {TokenKind::Number, filter_.mid(start, at_ - start)};
  }

  // ---- grammar ----

  RowPredicate parseOr() {
    RowPredicate left = parseAnd();
    while (token_.kind == TokenKind::Or) {
      advance();
      // The captures are initialised in order: the left side is moved into a before b parses the
      // rest, and then left is replaced. Three terms nest as (A Or B) Or C, and the right side
      // runs only when the left is false.
      left = [a = std::move(left), b = parseAnd()](int row) { return a(row) || b(row); };
    }
    return left;
  }

  // Called from parseOr for each operand, which gives And its priority: A = 1 Or B = 2 And C = 3
  // groups as A = 1 Or (B = 2 And C = 3).
  RowPredicate parseAnd() {
    RowPredicate left = parseTerm();
    while (token_.kind == TokenKind::And) {
      advance();
      left = [a = std::move(left), b = parseTerm()](int row) { return a(row) && b(row); };
    }
    return left;
  }

  RowPredicate parseTerm() {
    if (token_.kind == TokenKind::Open) {
      advance();
      RowPredicate inner = parseOr();
      if (token_.kind != TokenKind::Close) fail(QStringLiteral("a parenthesis is not closed"));
      advance();
      return inner;
    }
    if (token_.kind != TokenKind::Name) fail(QStringLiteral("a field name is expected before \"%1\"").arg(token_.text));
    const int column = columnOf(columns_, token_.text);
    if (column < 0) fail(QStringLiteral("there is no field named %1").arg(token_.text));
    // Copied because advance overwrites token_, while the messages below still need the name.
    const QString fieldName = token_.text;
    advance();
    Op op;
    if (token_.kind == TokenKind::Like) op = Op::Like;
    else if (token_.kind == TokenKind::Operator) op = operatorOf(token_.text);
    else fail(QStringLiteral("a comparison is expected after %1").arg(fieldName));
    advance();
    if (token_.kind != TokenKind::Number && token_.kind != TokenKind::Text)
      fail(QStringLiteral("a number or a quoted text is expected after %1").arg(fieldName));
    const Token literal = token_;
    advance();
    return comparison(columns_[static_cast<size_t>(column)], op, literal);
  }

  static Op operatorOf(const QString& op) {
    if (op == u"=") return Op::Equal;
    if (op == u"<>") return Op::NotEqual;
    if (op == u"<") return Op::Less;
    if (op == u">") return Op::Greater;
    if (op == u"<=") return Op::LessOrEqual;
    // The tokenizer makes no operators besides the six, so what is left here is ">=".
    return Op::GreaterOrEqual;
  }

  // ---- comparisons ----

  static bool holds(Op op, int order) {
    // order is the sign of field compared with literal; its size does not matter, as text
    // comparison may return any negative or positive number.
    switch (op) {
      case Op::Equal: return order == 0;
      case Op::NotEqual: return order != 0;
      case Op::Less: return order < 0;
      case Op::Greater: return order > 0;
      case Op::LessOrEqual: return order <= 0;
      case Op::GreaterOrEqual: return order >= 0;
      case Op::Like: break;
    }
    return false;
  }

  template <typename T>
  static int threeWay(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
  }

  // The closures copy the literal but keep a pointer to the column, so they may outlive the parser
  // but not the column. A null value fails each comparison, <> included: A <> 1 does not pass rows
  // where A is null.
  RowPredicate comparison(const ColumnStore& column, Op op, const Token& literal) const {
    const ColumnStore* store = &column;
    if (column.type() == FieldType::Bytes) fail(QStringLiteral("field %1 cannot be compared").arg(column.name()));
    if (op == Op::Like) {
      if (literal.kind != TokenKind::Text) fail(QStringLiteral("LIKE needs a quoted pattern"));
      return [store, pattern = literal.text](int row) {
        if (store->isNull(row)) return false;
        if (store->type() == FieldType::Text) return likeMatches(store->text(row), pattern);
        return likeMatches(store->toText(row), pattern);
      };
    }
    if (column.type() == FieldType::Text) {
      return [store, op, text = literal.text](int row) {
        return !store->isNull(row) && holds(op, store->text(row).compare(text, Qt::CaseInsensitive));
      };
    }
    const QString number = numberText(column, op, literal);
    if (column.type() != FieldType::Double) {
      // Whole numbers, flags and amounts compare exactly in ten-thousandths.
      if (const std::optional<core::Money> exact = core::Money::parse(number)) {
        const __int128 target = exact->raw();
        // Amounts are already stored in ten-thousandths, while integers and flags are scaled up to
        // match: 3 against 2.5 compares 30000 with 25000. The 128-bit type keeps a large BigInt
        // from overflowing in the multiplication.
        const __int128 scale = column.type() == FieldType::Money ? 1 : core::Money::Scale;
        return [store, op, target, scale](int row) {
          return !store->isNull(row) && holds(op, threeWay(__int128{store->integer(row)} * scale, target));
        };
      }
    }
    bool ok = false;
    // Used for Double columns and for literals that core::Money::parse gives no amount for. It is
    // also where a literal that is not a number gets refused.
    const double target = number.toDouble(&ok);
    if (!ok) fail(QStringLiteral("%1 is not a number for field %2").arg(literal.text, column.name()));
    return [store, op, target](int row) {
      return !store->isNull(row) && holds(op, threeWay(store->real(row), target));
    };
  }

  // The literal as number text for a numeric field; a flag equals any non-zero number or True.
  QString numberText(const ColumnStore& column, Op op, const Token& literal) const {
    QString number = literal.text.trimmed();
    if (column.type() != FieldType::Bool) return number;
    if (number.compare(u"true", Qt::CaseInsensitive) == 0) return QStringLiteral("1");
    if (number.compare(u"false", Qt::CaseInsensitive) == 0) return QStringLiteral("0");
    bool ok = false;
    const double value = number.toDouble(&ok);
    // A stored flag is 0 or 1, so for equality any non-zero number is reduced to 1: Flag = -1
    // finds the true rows. The ordering operators keep the number as written.
    if (ok && (op == Op::Equal || op == Op::NotEqual)) return value != 0 ? QStringLiteral("1") : QStringLiteral("0");
    return number;
  }

  // '*' and '%' stand for any run of characters; letters match without regard to case.
  static bool likeMatches(QStringView text, QStringView pattern) {
    // starP is the latest wildcard and starT the place in the text where its run currently ends.
    // On a mismatch the run grows by one character and matching resumes behind the wildcard. For
    // "abcbd" and "a*bd" the run grows from empty to "b" to "bc", after which "bd" fits. Going
    // back to the latest wildcard is enough, so there is no recursion.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
      if (p < pattern.size() && (pattern[p] == u'*' || pattern[p] == u'%')) {
        starP = p++;
        starT = t;
      } else if (p < pattern.size() && pattern[p].toCaseFolded() == text[t].toCaseFolded()) {
        ++p;
        ++t;
      } else if (starP >= 0) {
        p = starP + 1;
        t = ++starT;
      } else {
        return false;
      }
    }
    while (p < pattern.size() && (pattern[p] == u'*' || pattern[p] == u'%')) ++p;
    // The whole text has to match, not a part of it: "ab" against "ab*c" ends with c left over and
    // fails.
    return p == pattern.size();
  }

  // Held by reference, so the filter text and the columns must outlive the parser, which
  // parseFilter ensures by using it within one statement.
  const QString& filter_;
  const Columns& columns_;
  qsizetype at_ = 0;
  Token token_;
};

}  // namespace

RowPredicate parseFilter(const QString& filter, const Columns& columns) {
  // An empty predicate means that no test is made; the recordset checks for it before calling, as
  // invoking an empty function object would throw.
  if (filter.trimmed().isEmpty()) return {};
  return FilterParser(filter, columns).parse();
}

}  // namespace db::detail
