#pragma once
// Company databases small enough to back up and restore quickly: the general tables with one
// company row, a probe table holding one text, and the company's register row.
#include <ostream>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include "company_fixture.h"

class QWidget;

// Readable texts in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& texts, std::ostream* os) { *os << texts.join(" | ").toStdString(); }

// Writes (replaces) a file with the content; fails the test when it cannot.
void writeFile(const QString& path, const QByteArray& content);

class BackupSetTest : public CompanyTest {
protected:
  struct Company {
    int no;
    QString name;
    QString database;
  };
  // Creates the register when missing, the database "Col_<yy>_<no>" and the register row.
  Company makeCompany(int no, int year, const QString& name, bool hidden = false);
  QString probe(const QString& database);
  void setProbe(const QString& database, const QString& text);
  // A fresh folder whose path holds an apostrophe and a blank.
  QString awkwardFolder();
  // The company open and the first built-in user logged in, its menus on, as the backup and
  // restore screens meet them; TearDown closes it.
  void openAsUser(const Company& company);
  // Whether the menus of an open company (Entry, Master, Report) are on.
  static bool menusOn();
  void TearDown() override;
  // Shows the screen active with the focus on its button, presses Enter on it and once more.
  static void pressTwice(QWidget& screen, QWidget* button);

  QTemporaryDir folders_;
};
