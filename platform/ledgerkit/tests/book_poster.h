#pragma once
// Posting helpers of the test books: masters and vouchers through the engine's classes (and
// positional engine calls where the loan procedures post), stopping at the first refusal.
#include <vector>
#include <QString>

namespace ledgerkit_test {

constexpr int Cash = 2;
constexpr int Receipt = 1;
constexpr int Payment = 2;
constexpr int Journal = 3;
constexpr int Contra = 4;
constexpr int Opening = 8;
constexpr int OnAccount = 0;
constexpr int NewRef = 1;
constexpr int AgstRef = 2;

struct Bill {
  int adjNo;
  QString name;
  int dueDays;
};

struct Line {
  Line(int ledgerSno, qint64 cr, qint64 dr, int bank = 0, Bill b = {OnAccount, {}, 0})
      : ledger(ledgerSno), credit(cr), debit(dr), bankDate(bank), bill(std::move(b)) {}
  int ledger;
  qint64 credit;  // whole units
  qint64 debit;
  int bankDate;
  Bill bill;  // On Account unless said
};

class Poster {
public:
  Poster(const QString& cnn, QString& error) : cnn_(cnn), error_(error) {}

  bool ok() const { return error_.isEmpty(); }
  // The default series of a branch that exists in the general part.
  void branchDefaults(int branch);
  // The standard series of a type in a branch and book.
  int series(int type, int branch, bool suspense);
  int group(const QString& name, int under);
  // A ledger with its opening in one branch and book; a reference opening carries one New Ref bill.
  int ledger(const QString& name, int grp, bool billByBill, int branch = 1, qint64 original = 0,
             qint64 suspense = 0, const QString& openingBill = {}, int billDate = 0, int dueDays = 0);
  // The engine takes no new ledger under Primary but ledger 3; books carried over from older
  // data may hold one, so it is written directly.
  int ledgerUnderPrimary(const QString& name);
  // A voucher through clsVoucher; an Agst Ref finds its bill by name on the line's ledger.
  int voucher(int type, int seriesSno, int date, const std::vector<Line>& lines, const QString& narration = {});
  // A voucher as the loan procedures post one: positional, with its lines and bills as texts.
  int posted(int type, int seriesSno, const QString& vchNo, int date, int refNo, const QString& lines,
             const QString& bills);
  // Mode 0 cancels, 1 deletes; false (and no error kept) when the engine refuses.
  bool remove(int sno, int mode);
  int refOf(int ledger, const QString& name);

private:
  int fail(const QString& text);

  QString cnn_;
  QString& error_;
};

}  // namespace ledgerkit_test
