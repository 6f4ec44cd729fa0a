#pragma once

#include "platform/db/ServerLogin.h"

#include <QString>

namespace ortavi {

// The variables every form of the front-desk program shares. The main menu
// gives them their start values, the login fills the user, and the forms
// hand guests and addresses to each other through them.
struct ProgramState {
    QString PROGRAM_BASLIK;
    QString PROGRAM_DIZINI;

    // Server and databases.
    QString SUNUCU_YOLU;
    QString DB_ONEK;
    QString DB_KOK = QStringLiteral("MISAFIR");
    QString DB_SUNUCU = QStringLiteral("127.0.0.1");
    QString DB_KULLANICI = QStringLiteral("root");
    QString DB_SIFRE;
    QString DB_PARMAK_IZI;
    QString BINLIK_AYRACI;
    int ANA_TERMINAL = 1;

    // User.
    int GIRIS_DURUM = 0;
    int KULLANICI_NO = 1;
    QString KULLANICI_ADI;
    QString KULLANICI_EK = QStringLiteral("01");

    // Hand-over values between forms.
    int KART_MODU = 0;
    int SECILI_MISAFIR = 0;
    QString WEB_ADRES;
    int SERBEST_GEZINTI = 0;

    // The login of every reconnection: DB_SUNUCU, DB_KULLANICI, DB_SIFRE,
    // and the server certificate's fingerprint.
    db::ServerLogin serverLogin() const { return {DB_SUNUCU, DB_KULLANICI, DB_SIFRE, DB_PARMAK_IZI}; }
    void setServerLogin(const db::ServerLogin& login)
    {
        DB_SUNUCU = login.host;
        DB_KULLANICI = login.user;
        DB_SIFRE = login.password;
        DB_PARMAK_IZI = login.fingerprint;
    }
};

// The one set of values every form sees.
ProgramState& state();

// The main database: the prefix followed by "MISAFIR".
QString mainDatabase(const QString& prefix);

// A user number with two digits, "07": the suffix of the user's work tables.
QString userSuffix(int userNo);

} // namespace ortavi
