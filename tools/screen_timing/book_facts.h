#pragma once
// What a person opening a book needs to know of it: the company's name as Company > Select
// lists it, its financial year and the book's last month of collections.
#include <QDate>
#include <QString>

namespace screentiming {

struct BookFacts {
  QString cnn;          // the book, as given
  QString server;       // "host:port" as the server settings screen takes it
  QString user;         // the server's user
  QString companyName;  // the register's name of the company whose database the book is
  QDate yearFrom;
  QDate yearTo;
  QDate monthFrom;  // the month of the last collection receipt
  QDate monthTo;
};

// Throws std::runtime_error when the book or its register row cannot be read.
BookFacts readBookFacts(const QString& cnn);

// A date as the program's date boxes take it typed.
QString typedDate(const QDate& date);

}  // namespace screentiming
