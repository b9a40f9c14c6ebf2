#include "company_opening.h"

#include <memory>
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "product.h"
#include "read_ahead.h"
#include "shell/Mdi.h"
#include "shell/busy_pointer.h"
#include "shell/globals.h"

namespace company {

QString msfSettingsKey(const QString& companyName) {
  return product::name() + QStringLiteral("\\MsfSettings\\") + companyName;
}

QString edSettingsKey(const QString& companyName) {
  return product::name() + QStringLiteral("\\EdSettings\\") + companyName;
}

void closeOpenCompany() {
  if (Mdi::exists()) {
    Mdi::instance().MDICaption(QString());
    Mdi::instance().MDIDate(QString());
  }
  gCompany.reset();
  gCnnStr.clear();
}

bool openCompany(const CompanyChoice& choice, QLabel* waitLabel, QLabel* progressLabel, const LoginStep& login,
                 QString* error, QProgressBar* progressBar) {
  setMousePointer(99);
  const std::shared_ptr<clsGenCompany> before = std::make_shared<clsGenCompany>(*gCompany);
  // A rebuild that ran before the load failed has pointed gCnnStr at the chosen company.
  const QString cnnBefore = gCnnStr;
  clsGenCompany& company = *gCompany;
  company.Initialize();
  company.setNo(choice.no);
  company.setFile(choice.file);
  company.setMainVersion(choice.mainVersion);
  company.setIsGroup(choice.isGroup);
  company.setWaitMsg(waitLabel);
  company.setProcessMsg(progressLabel);
  company.setProgressBar(progressBar);
  // What the load reads and the first read of the login after it go together, one flight to
  // each database.
  db::ReadsAhead reads;
  company.readLoadAhead(reads);
  clsAppUser::readFindByNameAhead(reads, company.Cnnstr(), QString());
  if (!company.Load()) {
    if (error && !company.ErrorShown()) *error = company.SQLError();
    // The company open until now stays open, with the connection string and menus it had.
    gCompany.reset(before);
    gCnnStr = cnnBefore;
    setMousePointer(0);
    return false;
  }
  gCnnStr = company.Cnnstr();
  if (Mdi::exists()) {
    Mdi::instance().MDICaption(company.Name());
    Mdi::instance().MDIDate(clsUtility::DateToText(company.YearFrom(), 0) + QStringLiteral(" To ") +
                            clsUtility::DateToText(company.YearTo(), 0));
  }
  gMsfSettingsKey = msfSettingsKey(company.Name());
  gEdSettingsKey = edSettingsKey(company.Name());
  const bool loggedIn = login();
  setMousePointer(0);
  return loggedIn;
}

}  // namespace company
