#pragma once
// The stored form of the program's own passwords (users and companies): a salted Argon2id hash
// made and checked by libsodium. A password is compared as clsUtility::NormText leaves it, so
// the stored form is the hash of that text; a blank password is stored as an empty text and
// never matches.
#include <QString>

namespace basekit {

QString storedPasswordOf(const QString& typed);
bool passwordMatches(const QString& stored, const QString& typed);
bool isPasswordHash(const QString& stored);
// The stored form of a password kept by earlier versions in clsUtility::EncodePassword's
// shifted form; a text that is already a hash, or blank, comes back as it is (blank as empty).
QString storedFromOldEncoding(const QString& encoded);

// How much work and memory one hash costs. Interactive is the program's; Minimum keeps test
// suites fast (a check reads the cost from the stored hash, so either verifies).
enum class HashCost { Interactive, Minimum };
void setPasswordHashCost(HashCost cost);

}  // namespace basekit
