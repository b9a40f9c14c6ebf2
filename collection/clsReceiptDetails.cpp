#include "clsReceiptDetails.h"

#include <stdexcept>

std::shared_ptr<clsReceiptDetail> clsReceiptDetails::Add(int DetSno,
                                                         std::shared_ptr<clsLoanLedger> LoanLedger,
                                                         const QString& RefNo, core::Money Amount,
                                                         core::Money Default, core::Money Less,
                                                         const QString& sKey) {
  if (!sKey.isEmpty() && indexOf(sKey) >= 0) {
    throw std::invalid_argument("receipt line key already held: " + sKey.toStdString());
  }
  auto line = std::make_shared<clsReceiptDetail>();
  line->setDetSno(DetSno);
  line->setLoanLedger(std::move(LoanLedger));
  line->setRefNo(RefNo);
  line->setAmount(Amount);
  line->setDefault(Default);
  line->setLess(Less);
  entries_.emplace_back(sKey, line);
  return line;
}

int clsReceiptDetails::indexOf(int position) const {
  if (position < 1 || position > Count()) {
    throw std::out_of_range("no receipt line at position " + std::to_string(position));
  }
  return position - 1;
}

int clsReceiptDetails::indexOf(const QString& key) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].first.isEmpty() &&
        entries_[i].first.compare(key, Qt::CaseInsensitive) == 0) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::shared_ptr<clsReceiptDetail> clsReceiptDetails::Item(int position) const {
  return entries_[indexOf(position)].second;
}

std::shared_ptr<clsReceiptDetail> clsReceiptDetails::Item(const QString& key) const {
  const int index = indexOf(key);
  if (index < 0) throw std::out_of_range("no receipt line under key " + key.toStdString());
  return entries_[index].second;
}

void clsReceiptDetails::Remove(int position) { entries_.erase(entries_.begin() + indexOf(position)); }

void clsReceiptDetails::Remove(const QString& key) {
  const int index = indexOf(key);
  if (index < 0) throw std::out_of_range("no receipt line under key " + key.toStdString());
  entries_.erase(entries_.begin() + index);
}
