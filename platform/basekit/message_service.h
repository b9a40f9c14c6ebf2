#pragma once
// Every modal interaction of the program goes through one prompt service, so tests can
// answer prompts from a script and never block on a modal box.
#include <memory>
#include <QString>
#include <QStringList>

class QWidget;

namespace basekit {

// The classic answer codes of a message box.
enum Answer {
  AnswerOk = 1,
  AnswerCancel = 2,
  AnswerAbort = 3,
  AnswerRetry = 4,
  AnswerIgnore = 5,
  AnswerYes = 6,
  AnswerNo = 7,
};

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore, RetryCancel };
enum class BoxIcon { None, Information, Question, Warning, Critical };

// The ShowMessage kinds.
enum MessageKind {
  KindInformation = 1,
  KindPrintQuestion = 2,
  KindYesNo = 4,
  KindCloseQuestion = 5,
  KindSaveQuestion = 6,
  KindWarning = 7,
  KindError = 8,
};

// The answer a box gets when nobody is there to choose: No, Cancel or Abort; OK for a plain box.
int safeAnswer(Buttons buttons);
QStringList answerNames(Buttons buttons);  // "Yes", "No" ... in button order, for logs
QString answerName(int answer);

// A ShowMessage or ShowInfoLines box, with the text as it will be shown.
struct MessageRequest {
  int kind = KindInformation;
  QString text;
  QString title;
  bool flag = true;  // on question kinds: true makes Yes the default, false No
  Buttons buttons() const;
  BoxIcon icon() const;
  int defaultAnswer() const;
};

// A plain box: the caller chooses buttons, icon and default answer (0 = the first button).
struct BoxRequest {
  QString text;
  QString title;
  Buttons buttons = Buttons::Ok;
  BoxIcon icon = BoxIcon::Information;
  int defaultAnswer = 0;
};

struct InputRequest {
  QString prompt;
  QString title;
  QString defaultText;
  bool upperCase = false;  // upper-cases the text as it is typed
  int maxLength = 0;       // 0 = no limit
};

struct FileOpenRequest {
  QWidget* owner = nullptr;
  QString title;
  QString folder;   // where the dialog starts; "" for the current folder
  QString filters;  // name filters as "Pictures (*.bmp *.jpg)", several joined by ";;"
};

class PromptService {
public:
  virtual ~PromptService() = default;
  virtual int message(const MessageRequest& request) = 0;  // returns an Answer code
  virtual int box(const BoxRequest& request) = 0;           // returns an Answer code
  // The text as typed; "" and *cancelled = true when the user cancelled.
  virtual QString inputText(const InputRequest& request, bool* cancelled) = 0;
  // The chosen folder, "" when cancelled.
  virtual QString browseFolder(QWidget* owner, const QString& title) = 0;
  // The chosen file's full path, "" when cancelled. A service without file dialogs (the
  // console tools) answers as if cancelled.
  virtual QString openFile(const FileOpenRequest& request);

  // The installed service (the real dialogs unless something else was installed).
  static PromptService& current();
  // Installs a service and returns the previous one (null when the real dialogs were in use).
  // Installing null puts the real dialogs back.
  static std::unique_ptr<PromptService> install(std::unique_ptr<PromptService> service);
};

// The real dialogs: QMessageBox, QInputDialog and QFileDialog over the active window.
std::unique_ptr<PromptService> makeDialogPrompts();

}  // namespace basekit
