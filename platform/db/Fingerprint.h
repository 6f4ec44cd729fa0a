#pragma once

#include <QByteArray>
#include <QString>

namespace db {

// A certificate's SHA-1 fingerprint as TLS.TXT holds it (as openssl prints
// it: hex pairs, colons between them or not) in the form a certificate's
// digest is compared with: the 40 hex digits without colons. A line copied
// whole ("SHA1 Fingerprint=0E:55:...") is taken from its "=".
QByteArray fingerprintHex(const QString& fingerprint);

} // namespace db
