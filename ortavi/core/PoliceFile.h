#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace db { class Connection; }

namespace ortavi {

// The guest notification for the police: the guests staying on a night,
// as the body "<Konaklama ...> ... </Konaklama>" in ISO-8859-9 with CR LF
// line ends. The body is built once; HASNO.TXT holds it alone and ODA.XML
// holds the declaration, the MD5 of exactly those bytes, and the same bytes.
class PoliceFile {
public:
    // Reads the stays of the night (room 400 never enters) and the guest
    // cards of kind 1, and builds the body. The time text is written trimmed;
    // a guest's arrival is the first night of the stay that runs without a
    // break up to the night.
    PoliceFile(db::Connection& connection, const QDate& night, const QString& timeText);

    // The file contents.
    const QByteArray& body() const { return m_body; }
    // The MD5 of the body, 32 hexadecimal digits in upper case.
    QString hash() const;
    QByteArray xml() const;

    // One message for each stay left out for a missing or short identity
    // number or as a second stay of the same guest, in the order of the stays.
    const QStringList& leftOut() const { return m_leftOut; }
    int persons() const { return m_persons; }

    // Writes HASNO.TXT and ODA.XML into the folder, each under a temporary
    // name renamed when both are complete. Returns why it failed, empty on
    // success; a value ISO-8859-9 cannot hold writes nothing and is named
    // with its guest.
    QString write(const QString& folder) const;

    static QString bodyFileName() { return QStringLiteral("HASNO.TXT"); }
    static QString xmlFileName() { return QStringLiteral("ODA.XML"); }
    // Where write() puts each file in the folder: an earlier file under its
    // own spelling, otherwise the name above.
    static QString bodyPath(const QString& folder);
    static QString xmlPath(const QString& folder);

    // Value forms of the file: a date as year-mm-dd (no date 1899-12-30),
    // the home address and the vehicle plate.
    static QString dateText(const QDate& date);
    static QString homeAddress(const QString& line1, const QString& line2, const QString& line3,
                               const QString& district, const QString& province);
    static QString plate(const QString& stored);

private:
    QByteArray m_body;
    QStringList m_leftOut;
    int m_persons = 0;
    QString m_unwritable; // why the body cannot be written; empty when it can
};

} // namespace ortavi
