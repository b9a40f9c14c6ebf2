#include "benchmark_support.h"
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include "book_generator.h"
#include "branch_setup.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "company_book.h"
#include "globals.h"

namespace devtools {

QString takeTarget(int& argc, char** argv) {
  QString cnn;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const bool database = std::strcmp(argv[i], "--database") == 0;
    if ((database || std::strcmp(argv[i], "--cnn") == 0) && i + 1 < argc) {
      const QString value = QString::fromLocal8Bit(argv[++i]);
      cnn = database ? QStringLiteral("dbname=") + value : value;
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  return cnn;
}

BenchmarkBook::BenchmarkBook(const QString& target) : cnn_(target) {
  if (!cnn_.isEmpty()) return;
  scratch_ = std::make_unique<testsupport::ScratchDatabase>();
  cnn_ = scratch_->connectionString();
  buildCompanySchema(cnn_);
  GeneratorOptions options;
  options.scale = 0.02;
  options.months = 2;
  generateBook(cnn_, options);
}

void logInForBenchmark(const QString& cnn, int branch, core::DayNumber from, core::DayNumber to,
                       const QString& settingsKey) {
  gCnnStr = cnn;
  gCompany->setYearFrom(from);
  gCompany->setYearTo(to);
  gCompany->setBookFrom(from);
  bool found = false;
  gBranch->Load(gCnnStr, branch, found);
  if (!found) throw BookError(QStringLiteral("branch %1 is missing").arg(branch));
  LoadBranchSetup();
  gCurUser = std::make_shared<clsAppUser>();
  gUserSno = BuiltInUser;
  gMsfSettingsKey = settingsKey;
}

TimingReporter::TimingReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

void TimingReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& run : runs)
    if (run.run_type == Run::RT_Iteration && run.iterations > 0) millis_[run.benchmark_name()] = run.GetAdjustedRealTime();
  ConsoleReporter::ReportRuns(runs);
}

std::optional<double> TimingReporter::millis(const std::string& name) const {
  const auto found = millis_.find(name);
  if (found == millis_.end()) return std::nullopt;
  return found->second;
}

void TimingReporter::compare(const char* what, const std::string& name, const std::string& floor,
                             double target) const {
  const std::optional<double> time = millis(name);
  const std::optional<double> floorTime = millis(floor);
  if (!time || !floorTime) return;
  std::printf("%-34s %9.2f ms  %.2fx the floor (target %.1fx)\n", what, *time, *time / *floorTime, target);
}

}  // namespace devtools
