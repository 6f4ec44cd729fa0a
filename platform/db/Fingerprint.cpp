/*
 * Strips label, colons and outer blanks from a fingerprint; letter case stays.
 */
#include "platform/db/Fingerprint.h"

namespace db {

QByteArray fingerprintHex(const QString& fingerprint)
{
    // Without "=", -1 + 1 = 0 keeps the whole text.
    QString hex = fingerprint.mid(fingerprint.lastIndexOf(QLatin1Char('=')) + 1);
    hex.remove(QLatin1Char(':'));
    return hex.trimmed().toLatin1();
}

} // namespace db
