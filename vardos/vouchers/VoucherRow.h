#pragma once

#include "platform/db/Connection.h"
#include "platform/format/Money.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

namespace vardos {

// One MASHAR row: a line of a saved voucher, or its generated cash line
// (HSIR 1). The voucher forms write 0 into the journal and marker columns
// (HTIP3, HTIP4, HMADNO, HIN1-HIN5, HDO1-HDO5); the books and the
// extraction tool fill them later, so an update leaves them alone. Only the
// import sets its marker HIN5 (555).
struct VoucherRow {
    qint64 HINC = 0;
    QDate HTAR;
    QString HTARX;
    int HFIS = 0;
    int HSIR = 0;
    int HTIP1 = 3;
    int HTIP2 = 1;
    QString HESKOD;
    qint64 HESREF = 0;
    QString HMTL;
    int HM11 = 0, HM12 = 0, HM13 = 0;
    QString HAC;
    fmt::Money HBORC, HALCK;
    fmt::Money HMAT, HTUT, HKDVT;
    double HKOR = 0;
    int HKHD = 0;
    QString HKHDX;
    qint64 HBELREF = 0;
    int HBELTIP = 0;
    QString HBELNO, HBELVNO, HBELTCKM;
    QString HBELTARX;
    QDate HBELTAR;
    int HIN5 = 0;

    int HYIL() const { return HTAR.year(); }
    int HAY() const { return HTAR.month(); }
    int HGUN() const { return HTAR.day(); }
};

// The rows of a voucher and their statements, all on the company connection.

// The voucher (year, month, number), in HSIR order. A plain read, so a form
// never waits on a writer: inside a CompanyTransaction the lock already
// keeps the rows as read, and outside one the read stamp refuses a
// correction of rows that changed since.
QVector<VoucherRow> readVoucher(db::Connection& company, int year, int month, int number);

// A fingerprint of a voucher's rows, every value of them the voucher forms
// read and write: rows read twice give the same stamp unless a row was
// added, removed or changed in between.
QByteArray voucherStamp(const QVector<VoucherRow>& rows);

// All rows in one load of the server's bulk loader.
void insertRows(db::Connection& company, const QVector<VoucherRow>& rows);
// `count` rows, each asked of `rowAt` in order just before it is sent, so
// a year of imported rows is never held twice. With Replace a row takes
// the place of the stored row of its HINC (see db::Connection::load). The
// columns of `sameInEveryRow` hold the first row's value in every row and
// are sent once (see db::LoadRows).
void insertRows(db::Connection& company, qsizetype count, const std::function<VoucherRow(qsizetype)>& rowAt,
                db::Connection::OnDuplicate duplicate = db::Connection::OnDuplicate::Refuse,
                const QStringList& sameInEveryRow = {});
// Rewrites the typed values of a row; its number, line number, kind and
// class stay as stored.
void updateRow(db::Connection& company, const VoucherRow& row);
void updateRowAmounts(db::Connection& company, const VoucherRow& row);
void deleteRows(db::Connection& company, const QVector<qint64>& keys);

// The "no date" value of document dates: 31.12.1899.
QDate noDocumentDate();

} // namespace vardos
