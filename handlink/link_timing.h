#pragma once
// Every wait of the machine link, in milliseconds. The program uses the defaults; tests and
// tools shorten them.
namespace handlink {

struct LinkTiming {
  int answer = 500;           // for the machine's answer to a frame sent
  int downloadBlock = 4000;   // for the next block of a download, after the answer's own wait
  int quietGap = 50;          // a line quiet this long ends what was received as one frame
  int lateAnswer = 500;       // after an export's last answer, for one more that would say the
                              // machine's answers ran a frame behind
  int exportAreas = 3000;     // further waits after an export's begin frame
  int exportPartys = 4000;
  int exportLoans = 10000;
  int importLoans = 5000;     // further waits after an import's request
  int importLoanPayments = 5000;
  int importLoanReceipts = 180000;
  int footerBegin = 1000;     // after the footer's begin frame, and after its text
  int footerText = 2000;
  int logoBegin = 5000;       // after the logo's begin frame, and after each row
  int logoRow = 500;
  int logoSwitch = 2000;      // after switching logo printing on or off
  int eraseStep = 1000;       // each of the erase's forty steps
  static constexpr int EraseSteps = 40;
};

}  // namespace handlink
