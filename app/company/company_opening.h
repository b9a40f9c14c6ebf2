#pragma once
// Opening a company chosen from the register: load and validate it into gCompany, publish its
// connection string, paint its name and period, set the grid-layout keys and log in. A failed
// load keeps the company open until then, as a whole.
#include <functional>
#include <QString>

class QLabel;
class QProgressBar;

namespace company {

// The register row the user chose.
struct CompanyChoice {
  int no = 0;
  QString file;
  int mainVersion = 0;
  bool isGroup = false;
};

using LoginStep = std::function<bool()>;

// True when the login that follows the load succeeded. A failure the validation has not
// already shown comes back in error. The labels and the bar show an upgrade's steps.
bool openCompany(const CompanyChoice& choice, QLabel* waitLabel, QLabel* progressLabel,
                 const LoginStep& login, QString* error = nullptr, QProgressBar* progressBar = nullptr);

// No company is open afterwards: its name and period leave the title strip, gCompany is
// emptied and gCnnStr cleared (after its database was deleted or replaced by a restore).
void closeOpenCompany();

// "ZavCol\MsfSettings\" and "ZavCol\EdSettings\" followed by the company name as it stands.
QString msfSettingsKey(const QString& companyName);
QString edSettingsKey(const QString& companyName);

}  // namespace company
