/*
 * Forwards each step of an exchange to a Transport and keeps the text of its failure. The members
 * wrap one transport call in a lambda for run, which answers for a missing transport, turns
 * exceptions into failed outcomes and hands the result to take. take alone sets statusText_, so
 * the text belongs to the latest step that went through run.
 */
#include "clsBatchDevice.h"
#include <exception>

clsBatchDevice::clsBatchDevice() : transport_(batchlink::openTransport()) {}

clsBatchDevice::clsBatchDevice(std::unique_ptr<batchlink::Transport> transport)
    : transport_(std::move(transport)) {}

clsBatchDevice::~clsBatchDevice() = default;

// Success clears the text, so a caller must read StatusText before starting the next step.
bool clsBatchDevice::take(const batchlink::Outcome& outcome) {
  statusText_ = outcome.ok ? QString() : outcome.text;
  return outcome.ok;
}

template <typename Call>
bool clsBatchDevice::run(Call call) {
  // openTransport returns null when no simulator folder is named, so a missing transport is an
  // ordinary failure here.
  if (!transport_) return take(batchlink::Outcome::failed(batchlink::kNotConnected));
  try {
    return take(call(*transport_));
  } catch (const std::exception& error) {
    // The exception's own text becomes the status; types not derived from std::exception pass
    // through to the caller.
    return take(batchlink::Outcome::failed(QString::fromUtf8(error.what())));
  }
}

bool clsBatchDevice::Connect() {
  return run([](batchlink::Transport& t) { return t.connect(); });
}

bool clsBatchDevice::ResetMaster() {
  return run([](batchlink::Transport& t) { return t.clearMasters(); });
}

bool clsBatchDevice::SetDateTime(const QDateTime& now) {
  return run([&](batchlink::Transport& t) { return t.setClock(now); });
}

bool clsBatchDevice::SendSettings(const clsBatchSettings& settings) {
  return run([&](batchlink::Transport& t) { return t.writeSettings(settings); });
}

bool clsBatchDevice::SendSplash(const QString& line1, const QString& line2) {
  return run([&](batchlink::Transport& t) { return t.writeSplash(line1, line2); });
}

bool clsBatchDevice::SendCompany(const clsBatchCompany& company) {
  return run([&](batchlink::Transport& t) { return t.writeCompany(company); });
}

// ok is overwritten on success and on failure, so its value on entry does not matter.
void clsBatchDevice::SendUsers(const clsBatchUsers& users, bool& ok) {
  ok = run([&](batchlink::Transport& t) { return t.writeUsers(users); });
}

void clsBatchDevice::SendParties(const clsBatchParties& parties, bool& ok) {
  ok = run([&](batchlink::Transport& t) { return t.writeParties(parties); });
}

void clsBatchDevice::SendLoans(clsBatchLoans& loans, bool& ok) {
  ok = run([&](batchlink::Transport& t) { return t.writeLoans(loans); });
}

void clsBatchDevice::ReadReceipts(clsBatchReceipts& receipts, bool& ok) {
  ok = run([&](batchlink::Transport& t) { return t.readReceipts(receipts); });
}

bool clsBatchDevice::EraseTransactions() {
  return run([](batchlink::Transport& t) { return t.eraseReceipts(); });
}

bool clsBatchDevice::ShutDown() {
  return run([](batchlink::Transport& t) { return t.shutDown(); });
}

// Goes around run, so the failure text of an earlier step is still there afterwards.
void clsBatchDevice::EndOperation() {
  if (transport_) transport_->endOperation();
}
