#pragma once
// Records the notices meant for the status line (text cut to fit its box) for the lifetime of
// the object, whatever window shows them.
#include <QStringList>
#include "notice_line.h"

namespace testsupport {

class NoticeLog {
public:
  NoticeLog() : previous_(basekit::setNoticeLine([this](const QString& text) { notices_ << text; })) {}
  ~NoticeLog() { basekit::setNoticeLine(std::move(previous_)); }
  NoticeLog(const NoticeLog&) = delete;
  NoticeLog& operator=(const NoticeLog&) = delete;
  const QStringList& notices() const { return notices_; }
  QString last() const { return notices_.isEmpty() ? QString() : notices_.last(); }

private:
  QStringList notices_;
  basekit::NoticeLine previous_;
};

}  // namespace testsupport
