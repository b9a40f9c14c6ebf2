#pragma once
// The lines of a receipt in the order added, each optionally under a text key (letter case
// ignored). A position or key that is not held, or a key added twice, throws.
#include <memory>
#include <vector>
#include <QString>
#include "Money.h"
#include "clsReceiptDetail.h"

class clsReceiptDetails {
public:
  std::shared_ptr<clsReceiptDetail> Add(int DetSno, std::shared_ptr<clsLoanLedger> LoanLedger,
                                        const QString& RefNo, core::Money Amount,
                                        core::Money Default, core::Money Less,
                                        const QString& sKey = QString());
  std::shared_ptr<clsReceiptDetail> Item(int position) const;  // 1..Count
  std::shared_ptr<clsReceiptDetail> Item(const QString& key) const;
  int Count() const { return static_cast<int>(entries_.size()); }
  void Remove(int position);
  void Remove(const QString& key);

  // for-each over the lines in list order.
  class const_iterator {
  public:
    using Inner = std::vector<std::pair<QString, std::shared_ptr<clsReceiptDetail>>>::const_iterator;
    explicit const_iterator(Inner inner) : inner_(inner) {}
    const std::shared_ptr<clsReceiptDetail>& operator*() const { return inner_->second; }
    const_iterator& operator++() {
      ++inner_;
      return *this;
    }
    bool operator==(const const_iterator& other) const { return inner_ == other.inner_; }

  private:
    Inner inner_;
  };
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }

private:
  int indexOf(int position) const;
  int indexOf(const QString& key) const;

  std::vector<std::pair<QString, std::shared_ptr<clsReceiptDetail>>> entries_;
};
