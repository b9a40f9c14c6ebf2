// The reader library comes first: its GLib headers use `signals` as a member name, which Qt's
// keyword macro would break.
#include <fprint.h>

#include "fingerprint_reader.h"
#include <cctype>
#include <vector>
#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace thumbcap {

// What the library's callbacks hold on to: they keep it alive, never the reader object, which
// the dialog may already have destroyed.
struct ReaderState {
  FpContext* context = nullptr;
  FpDevice* device = nullptr;
  GCancellable* cancellable = nullptr;
  GPtrArray* gallery = nullptr;
  QPointer<FingerprintReader> owner;
  bool openFinished = false;
  bool open = false;
  QString openError;
  bool busy = false;
  bool closing = false;
  int finger = 0;

  ~ReaderState() {
    if (gallery) g_ptr_array_unref(gallery);
    if (cancellable) g_object_unref(cancellable);
    if (device) g_object_unref(device);
    if (context) g_object_unref(context);
  }
};

namespace {

using StateRef = std::shared_ptr<ReaderState>;

constexpr int OpenWaitMs = 10000;
constexpr int PumpIntervalMs = 10;

gpointer hold(const StateRef& state) { return new StateRef(state); }
StateRef take(gpointer data) {
  auto* held = static_cast<StateRef*>(data);
  StateRef state = *held;
  delete held;
  return state;
}
void release(gpointer data) { delete static_cast<StateRef*>(data); }

QString textOf(const GError* error) { return QString::fromUtf8(error->message); }
bool isCancelled(const GError* error) { return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED); }
// Touches to repeat and waits that ran out: the reader listens again.
bool isRetry(const GError* error) {
  return error->domain == FP_DEVICE_RETRY || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT);
}

// A print the caller owns, whether the library handed it over floating or not.
FpPrint* owned(FpPrint* print) {
  if (print && g_object_is_floating(print)) g_object_ref_sink(print);
  return print;
}

// fp_print_deserialize aborts the program on some malformed bytes (a damaged row), so only
// bytes that hold a well-formed print value of the library's format reach it.
bool wellFormed(const QByteArray& serialized) {
  // "FP" and the format's digit, then the value.
  constexpr qsizetype magicSize = 3;
  if (serialized.size() <= magicSize || !serialized.startsWith("FP") ||
      !std::isdigit(static_cast<unsigned char>(serialized[2])))
    return false;
  GBytes* bytes =
      g_bytes_new(serialized.constData() + magicSize, static_cast<gsize>(serialized.size() - magicSize));
  GVariant* value =
      g_variant_ref_sink(g_variant_new_from_bytes(G_VARIANT_TYPE("(issbymsmsia{sv}v)"), bytes, FALSE));
  const bool normal = g_variant_is_normal_form(value);
  g_variant_unref(value);
  g_bytes_unref(bytes);
  return normal;
}

FpPrint* printFrom(const QByteArray& serialized) {
  if (!wellFormed(serialized)) return nullptr;
  return owned(fp_print_deserialize(reinterpret_cast<const guchar*>(serialized.constData()),
                                    static_cast<gsize>(serialized.size()), nullptr));
}

GCancellable* freshCancellable(ReaderState& state) {
  if (state.cancellable && g_cancellable_is_cancelled(state.cancellable)) {
    g_object_unref(state.cancellable);
    state.cancellable = nullptr;
  }
  if (!state.cancellable) state.cancellable = g_cancellable_new();
  return state.cancellable;
}

void onClosed(GObject*, GAsyncResult* result, gpointer data) {
  StateRef state = take(data);
  fp_device_close_finish(state->device, result, nullptr);
}

void closeDevice(const StateRef& state) {
  if (!state->open) return;
  state->open = false;
  fp_device_close(state->device, nullptr, onClosed, hold(state));
}

// Ends an operation; true when nobody waits for its result any more.
bool operationEnded(const StateRef& state) {
  state->busy = false;
  if (state->closing) closeDevice(state);
  return state->closing || !state->owner;
}

void onOpened(GObject*, GAsyncResult* result, gpointer data) {
  StateRef state = take(data);
  GError* error = nullptr;
  state->openFinished = true;
  if (fp_device_open_finish(state->device, result, &error)) {
    state->open = true;
    if (state->closing) closeDevice(state);
  } else {
    state->openError = textOf(error);
    g_error_free(error);
  }
}

void startEnroll(const StateRef& state);
void startListen(const StateRef& state);

// An operation that ended in an error (which this frees): a cancel stops, a retry or a wait
// that ran out starts the operation again, anything else fails.
void reportError(const StateRef& state, GError* error, void (*again)(const StateRef&)) {
  const QString text = textOf(error);
  const bool cancelled = isCancelled(error);
  const bool retry = isRetry(error);
  g_error_free(error);
  if (cancelled) {
    emit state->owner->stopped();
  } else if (retry) {
    again(state);
    emit state->owner->retry(text);
  } else {
    emit state->owner->failed(text);
  }
}

void onEnrollProgress(FpDevice* device, gint completed, FpPrint*, gpointer data, GError* error) {
  const StateRef& state = *static_cast<StateRef*>(data);
  if (state->owner && !state->closing)
    emit state->owner->enrollProgress(completed, fp_device_get_nr_enroll_stages(device),
                                      error ? textOf(error) : QString());
}

void onEnrolled(GObject*, GAsyncResult* result, gpointer data) {
  StateRef state = take(data);
  GError* error = nullptr;
  FpPrint* print = owned(fp_device_enroll_finish(state->device, result, &error));
  const bool unwanted = operationEnded(state);
  if (print) {
    guchar* bytes = nullptr;
    gsize length = 0;
    const bool serialized = fp_print_serialize(print, &bytes, &length, unwanted ? nullptr : &error);
    g_object_unref(print);
    if (serialized) {
      const QByteArray copy(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
      g_free(bytes);
      if (!unwanted) emit state->owner->enrolled(copy);
      return;
    }
  }
  if (unwanted || !error) {
    if (error) g_error_free(error);
    return;
  }
  reportError(state, error, startEnroll);
}

void startEnroll(const StateRef& state) {
  FpPrint* templ = fp_print_new(state->device);
  fp_print_set_finger(templ, static_cast<FpFinger>(state->finger));
  state->busy = true;
  fp_device_enroll(state->device, templ, freshCancellable(*state), onEnrollProgress, hold(state), release,
                   onEnrolled, hold(state));
}

// The end of one touch, matched or not, or of a failed wait.
void touchEnded(const StateRef& state, bool ok, bool matched, GError* error) {
  if (operationEnded(state)) {
    if (error) g_error_free(error);
    return;
  }
  if (ok) {
    startListen(state);
    emit state->owner->touched(matched);
    return;
  }
  reportError(state, error, startListen);
}

void onIdentified(GObject*, GAsyncResult* result, gpointer data) {
  StateRef state = take(data);
  GError* error = nullptr;
  FpPrint* match = nullptr;
  const bool ok = fp_device_identify_finish(state->device, result, &match, nullptr, &error);
  if (match) g_object_unref(match);
  touchEnded(state, ok, match != nullptr, error);
}

void onVerified(GObject*, GAsyncResult* result, gpointer data) {
  StateRef state = take(data);
  GError* error = nullptr;
  gboolean match = FALSE;
  const bool ok = fp_device_verify_finish(state->device, result, &match, nullptr, &error);
  touchEnded(state, ok, match, error);
}

void startListen(const StateRef& state) {
  state->busy = true;
  GCancellable* cancellable = freshCancellable(*state);
  if (fp_device_has_feature(state->device, FP_DEVICE_FEATURE_IDENTIFY))
    fp_device_identify(state->device, state->gallery, cancellable, nullptr, nullptr, nullptr, onIdentified,
                       hold(state));
  else
    fp_device_verify(state->device, FP_PRINT(g_ptr_array_index(state->gallery, 0)), cancellable, nullptr,
                     nullptr, nullptr, onVerified, hold(state));
}

// Qt's GLib-based dispatcher runs the library's callbacks by itself; any other needs a pump.
bool dispatcherRunsGlib() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
}

// The reader library lists devices by iterating the global main context until every device it
// found has answered, and the answers arrive on this thread's default context. When that is
// another context, or another thread holds the global one, the listing waits for ever: there
// is no reader to be had then.
bool listingCanEnd() {
  GMainContext* global = g_main_context_default();
  GMainContext* threadDefault = g_main_context_get_thread_default();
  if (threadDefault && threadDefault != global) return false;
  if (!g_main_context_acquire(global)) return false;
  g_main_context_release(global);
  return true;
}

}  // namespace

FingerprintReader::FingerprintReader(QObject* parent) : QObject(parent), state_(std::make_shared<ReaderState>()) {
  state_->owner = this;
  if (!dispatcherRunsGlib()) {
    auto* pump = new QTimer(this);
    connect(pump, &QTimer::timeout, this, [] { g_main_context_iteration(nullptr, FALSE); });
    pump->start(PumpIntervalMs);
  }
}

FingerprintReader::~FingerprintReader() {
  state_->closing = true;
  if (state_->cancellable) g_cancellable_cancel(state_->cancellable);
  if (!state_->busy) closeDevice(state_);
}

QString FingerprintReader::open() {
  if (!listingCanEnd()) return QStringLiteral("No fingerprint reader detected..");
  state_->context = fp_context_new();
  GPtrArray* devices = fp_context_get_devices(state_->context);
  if (!devices || devices->len == 0) return QStringLiteral("No fingerprint reader detected..");
  state_->device = FP_DEVICE(g_object_ref(g_ptr_array_index(devices, 0)));
  fp_device_open(state_->device, freshCancellable(*state_), onOpened, hold(state_));
  QElapsedTimer clock;
  clock.start();
  while (!state_->openFinished && clock.elapsed() < OpenWaitMs) {
    QEventLoop wait;
    QTimer::singleShot(PumpIntervalMs, &wait, &QEventLoop::quit);
    wait.exec();
  }
  if (state_->open) return QString();
  if (!state_->openFinished) return QStringLiteral("The fingerprint reader does not answer..");
  return state_->openError;
}

int FingerprintReader::enrollStages() const { return fp_device_get_nr_enroll_stages(state_->device); }

void FingerprintReader::enroll(int finger) {
  state_->finger = finger;
  startEnroll(state_);
}

QByteArrayList FingerprintReader::usable(const QByteArrayList& serialized) const {
  QByteArrayList prints;
  for (const QByteArray& bytes : serialized) {
    FpPrint* print = printFrom(bytes);
    if (!print) continue;
    if (fp_print_compatible(print, state_->device)) prints.append(bytes);
    g_object_unref(print);
  }
  return prints;
}

void FingerprintReader::listen(const QByteArrayList& gallery) {
  if (state_->gallery) g_ptr_array_unref(state_->gallery);
  state_->gallery = g_ptr_array_new_with_free_func(g_object_unref);
  for (const QByteArray& bytes : gallery)
    if (FpPrint* print = printFrom(bytes)) g_ptr_array_add(state_->gallery, print);
  if (state_->gallery->len > 0) startListen(state_);
}

void FingerprintReader::cancel() {
  if (state_->cancellable) g_cancellable_cancel(state_->cancellable);
}

bool FingerprintReader::busy() const { return state_->busy; }

bool decodesAsPrint(const QByteArray& serialized) {
  FpPrint* print = printFrom(serialized);
  if (print) g_object_unref(print);
  return print != nullptr;
}

}  // namespace thumbcap
