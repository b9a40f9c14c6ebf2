#pragma once
// An error a loan object raises itself (not the database's), with the number and source the
// callers show and log.
#include <stdexcept>
#include <QString>

class LoanObjectError : public std::runtime_error {
public:
  LoanObjectError(unsigned number, const QString& source, const QString& description)
      : std::runtime_error(description.toStdString()),
        number_(number),
        source_(source),
        description_(description) {}
  unsigned number() const { return number_; }
  const QString& source() const { return source_; }
  const QString& description() const { return description_; }

private:
  unsigned number_;
  QString source_;
  QString description_;
};
