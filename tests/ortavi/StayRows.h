#pragma once

#include <QDate>
#include <QString>

namespace db { class Connection; }

// Rows of the tables the lists and the police file read, inserted as the
// stays, guest-card and receipt forms would leave them. Fields left out
// keep these values.
namespace rows {

struct Stay {
    QDate night;
    QString building = QStringLiteral("A");
    int room = 1;
    int bed = 1;
    int guest = 0;
    int type = 1;
    QString name, surname, father, phone, job, workplace, identity, birthPlace;
    QDate birth;
    double fee = 0, paid = 0;
    int kodtip = 0;
};
// The balance is written as fee minus paid; arrival and departure are the
// night itself.
void insert(db::Connection& c, const Stay& s);

struct Card {
    int no = 1;
    int kind = 1; // MISTIP9
    int type = 1; // MISTIP
    QString name, surname, identity, father, mother, birthPlace;
    QDate birth; // none: NULL
    QString serial, province, district, quarter, volume, family, sequence;
    int sex = 1;
    int marital = 1;
    QString job, address1, address2, address3, homeDistrict, homeProvince, plate;
};
void insert(db::Connection& c, const Card& card);

struct Room {
    QString building = QStringLiteral("A");
    int no = 101;
    int beds = 1;
    int extra = 0;
    // OUCRET1 to OUCRET5, the rates of guest types 1 to 5.
    double rates[5] = {};
};
void insert(db::Connection& c, const Room& room);

struct Receipt {
    int unit = 1;
    QDate date;
    int no = 1;
    QString name, surname;
    int guest = 0, room = 0;
    double total = 0;
};
void insert(db::Connection& c, const Receipt& r);

void insertUnit(db::Connection& c, int no, const QString& name);
void setWorkplace(db::Connection& c, const QString& name, const QString& name1, const QString& facility);

} // namespace rows
