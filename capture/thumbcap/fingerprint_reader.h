#pragma once
// The fingerprint reader behind one dialog call: the first device of a fresh reader-library
// context. Results come back as signals on the window thread. Destroying the reader cancels
// what runs and closes the device in the background; late results reach nothing freed.
#include <memory>
#include <QByteArrayList>
#include <QObject>
#include <QString>

namespace thumbcap {

struct ReaderState;

class FingerprintReader : public QObject {
  Q_OBJECT

public:
  explicit FingerprintReader(QObject* parent = nullptr);
  ~FingerprintReader() override;

  // Opens the first device, waiting a bounded time; "" when it is open, else the text to show.
  QString open();
  // Touches one enrolment takes.
  int enrollStages() const;
  // Enrols the finger (1 to 10) until done, failed or cancelled; retries go on by themselves.
  void enroll(int finger);
  // Of these serialized prints, the ones this device can match, in order.
  QByteArrayList usable(const QByteArrayList& serialized) const;
  // Listens for touches against the usable prints, again after each touch and each retry.
  // A device that cannot identify compares with the first print only.
  void listen(const QByteArrayList& gallery);
  void cancel();
  bool busy() const;

signals:
  // Touches taken so far of stages; retryText is set when the last touch has to be repeated.
  void enrollProgress(int done, int stages, const QString& retryText);
  void enrolled(const QByteArray& serialized);
  void touched(bool matched);
  void retry(const QString& text);
  void failed(const QString& text);
  void stopped();

private:
  std::shared_ptr<ReaderState> state_;
};

// Whether the reader library can read these bytes as a print.
bool decodesAsPrint(const QByteArray& serialized);

}  // namespace thumbcap
