#pragma once
// Areas and parties stored through their objects, for the tests of the party screens.
#include <utility>
#include <QString>

namespace loanstest {

// An area (or area group) of a branch under a group; its key.
int addTestArea(const QString& cnn, const QString& name, int branch, int under = 1, bool isGroup = false);

struct TestParty {
  TestParty(QString id_, QString name_, int area_, int branch_ = 1, QString imageFile_ = {})
      : id(std::move(id_)), name(std::move(name_)), area(area_), branch(branch_), imageFile(std::move(imageFile_)) {}
  QString id;
  QString name;
  int area = 0;
  int branch = 1;
  QString imageFile;
  int group = 1;
};
// A party with its ledger and one address in its area; its key.
int addTestParty(const QString& cnn, const TestParty& party);

}  // namespace loanstest
