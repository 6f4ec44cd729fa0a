#pragma once

#include "platform/db/ServerLogin.h"

#include <QString>

namespace vardos {

// The process-wide variables every form of the program shares. The main
// menu gives them their start values; login, company selection and the
// menus update them; forms read them in their show handlers.
struct ProgramState {
    // User.
    int GIRIS_DURUM = 0;
    int KULLANICI_NO = 1;
    QString KULLANICI_EK = QStringLiteral("01");
    QString KULLANICI_ADI;
    int YAZICI_TIPI = 0;
    int KDV_MODU = 2;
    int ANA_TERMINAL = 1;

    // Company and period.
    int FIRMA_NO = 0;
    QString FIRMA_ADI;
    int CALISMA_YILI = 0;
    int FIRMA_SECILDI = 0;
    QString DONEM_BASI;
    QString AY_SONU;
    QString GIRIS_SINIRI;

    // Database settings and folders.
    QString DB_SUNUCU = QStringLiteral("127.0.0.1");
    QString DB_KULLANICI = QStringLiteral("root");
    QString DB_SIFRE;
    QString DB_PARMAK_IZI;
    QString DB_ONEK;
    QString DB_KOK = QStringLiteral("MUH");
    QString SUNUCU_YOLU;
    QString PROGRAM_DIZINI;
    QString TARIH_AYRACI = QStringLiteral(".");
    QString BINLIK_AYRACI = QStringLiteral(".");
    QString BASLIK_METNI = QStringLiteral("ZEVRA BİLGİSAYAR");
    QString WEB_ADRES;

    // Hand-over values between forms.
    int MOD_SECIM = 0;
    int GECIS_KODU = 0;
    int GECIS_FIS_NO = 0;
    QString GECIS_FIS_TARIHI;
    int FIS_MODU = 0;
    QString GECIS_MTL;
    int GECIS_M11 = 0;
    int GECIS_M12 = 0;
    int GECIS_M13 = 0;
    QString GECIS_BSKOD;

    // Run-time settings.
    int HESAP_SIRALAMA = 1;
    int FONK_DOSYASI = 0;
    int ALTER_GOSTER = 0;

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

    // Texts composed from the state.
    QString companyDatabase(int companyNo) const;
    // "007  ABC": the company label of every form.
    QString companyLabel(const QString& gap = QStringLiteral("  ")) const;
};

// The one set of values every form sees.
ProgramState& state();

// The base database name: the prefix followed by "MUH".
QString baseDatabase(const QString& prefix);
// The number with three digits, "007".
QString threeDigits(int number);
// The user number with two digits, "07".
QString twoDigits(int number);

} // namespace vardos
