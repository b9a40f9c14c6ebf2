/*
 * Turns a typed password into an Argon2id hash text and checks typed text against one. Both
 * directions normalise the text with the same function first; changing it on one side would lock
 * users out. The cost is one process-wide setting, read at hashing time.
 */
#include "password_hash.h"
#include <sodium.h>
#include "basekit_error.h"
#include "clsUtility.h"

namespace basekit {
namespace {

HashCost hashCost = HashCost::Interactive;

void startSodium() {
  // Runs once; sodium_init() gives a negative value on failure, and that result is kept, so later
  // calls throw too.
  static const bool started = sodium_init() >= 0;
  if (!started) throw Error(QStringLiteral("The password library could not start.."));
}

}  // namespace

void setPasswordHashCost(HashCost cost) { hashCost = cost; }

QString storedPasswordOf(const QString& typed) {
  const QByteArray clear = clsUtility::NormText(typed).toUtf8();
  if (clear.isEmpty()) return {};
  startSodium();
  const bool minimum = hashCost == HashCost::Minimum;
  char hash[crypto_pwhash_STRBYTES];
  // A fresh random salt goes into each hash, so one password gives a different text every time:
  // compare with passwordMatches(), never by equality.
  if (crypto_pwhash_str_alg(hash, clear.constData(), static_cast<unsigned long long>(clear.size()),
                            minimum ? crypto_pwhash_argon2id_OPSLIMIT_MIN : crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE,
                            minimum ? crypto_pwhash_argon2id_MEMLIMIT_MIN : crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw Error(QStringLiteral("Not enough memory to protect the password.."));
  return QString::fromLatin1(hash);
}

bool passwordMatches(const QString& stored, const QString& typed) {
  // An empty stored text ends here too, which is how a blank password fails to match.
  if (!isPasswordHash(stored)) return false;
  startSodium();
  const QByteArray hash = stored.toLatin1();
  const QByteArray clear = clsUtility::NormText(typed).toUtf8();
  return crypto_pwhash_str_verify(hash.constData(), clear.constData(),
                                  static_cast<unsigned long long>(clear.size())) == 0;
}

bool isPasswordHash(const QString& stored) {
  return stored.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX));
}

QString storedFromOldEncoding(const QString& encoded) {
  // Decoding and hashing a hash again would make the password unusable, so converting twice is
  // harmless.
  if (isPasswordHash(encoded)) return encoded;
  return storedPasswordOf(clsUtility::DecodePassword(encoded));
}

}  // namespace basekit
