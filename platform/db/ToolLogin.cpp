#include "platform/db/ToolLogin.h"

#include "platform/db/Fingerprint.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTemporaryFile>
#include <QtEndian>

#include <errmsg.h>

namespace db {

namespace {

constexpr int WAIT_MS = 10000;

// The payload of the next protocol packet (3 bytes of length, 1 of
// sequence, then the payload); empty when none came in time.
QByteArray readPacket(QSslSocket& socket)
{
    while (socket.bytesAvailable() < 4)
        if (!socket.waitForReadyRead(WAIT_MS))
            return {};
    const QByteArray header = socket.peek(4);
    const qsizetype length = qFromLittleEndian<quint32>(header.constData()) & 0xFFFFFF;
    while (socket.bytesAvailable() < 4 + length)
        if (!socket.waitForReadyRead(WAIT_MS))
            return {};
    socket.read(4);
    return socket.read(length);
}

// The certificate the server offers, asked for as a client starting TLS
// asks (after the server's greeting, a request for TLS in place of a
// login). On failure, empty, with the message for the user in `failure`.
QSslCertificate offeredCertificate(const ServerLogin& login, QString& failure)
{
    ErrorPlace place = login.place();
    place.connecting = true;
    QSslSocket socket;
    socket.setPeerVerifyMode(QSslSocket::VerifyNone); // the fingerprint is checked by the caller
    socket.connectToHost(login.host, quint16(ServerLogin::port()));
    if (!socket.waitForConnected(WAIT_MS)) {
        failure = serverErrorText(CR_CONN_HOST_ERROR, socket.errorString(), place);
        return QSslCertificate();
    }
    const QByteArray greeting = readPacket(socket);
    if (greeting.isEmpty()) {
        failure = serverErrorText(CR_SERVER_LOST, QString(), place);
        return QSslCertificate();
    }
    // A refusal before any login (too many connections, a blocked address).
    if (quint8(greeting.at(0)) == 0xFF && greeting.size() >= 3) {
        const QByteArray said = greeting.mid(3);
        failure = serverErrorText(qFromLittleEndian<quint16>(greeting.constData() + 1),
                                  QString::fromUtf8(said.startsWith('#') ? said.mid(6) : said), place);
        return QSslCertificate();
    }
    // Version 10: protocol, server version, connection id, 8 bytes of the
    // challenge, a filler, then the lower two bytes of what it can do.
    constexpr quint16 CLIENT_SSL_FLAG = 0x0800;
    const qsizetype capabilities = greeting.indexOf('\0', 1) + 1 + 4 + 8 + 1;
    if (capabilities < 14 || greeting.size() < capabilities + 2
        || !(qFromLittleEndian<quint16>(greeting.constData() + capabilities) & CLIENT_SSL_FLAG)) {
        failure = serverErrorText(CR_SSL_CONNECTION_ERROR, QStringLiteral("SSL is required, but the server does not support it"),
                                  place);
        return QSslCertificate();
    }
    // The request for TLS: what the client can do (4.1 protocol, TLS), the
    // largest packet, the character set, and a filler of 23 bytes.
    QByteArray request(4 + 32, '\0');
    qToLittleEndian<quint32>(32 | (1u << 24), request.data()); // length, sequence 1
    qToLittleEndian<quint32>(0x0001 | 0x0200 | CLIENT_SSL_FLAG | 0x8000, request.data() + 4);
    qToLittleEndian<quint32>(1u << 24, request.data() + 8);
    request[12] = char(45); // utf8mb4
    socket.write(request);
    socket.startClientEncryption();
    if (!socket.waitForEncrypted(WAIT_MS) || socket.peerCertificate().isNull()) {
        failure = serverErrorText(CR_SSL_CONNECTION_ERROR, socket.errorString(), place);
        return QSslCertificate();
    }
    return socket.peerCertificate();
}

// Whether the certificate names `host`, as the tool checks it: an address
// among its IP addresses, a name among its DNS names.
bool namesHost(const QSslCertificate& certificate, const QString& host)
{
    const QHostAddress address(host);
    const auto names = certificate.subjectAlternativeNames();
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.key() == QSsl::IpAddressEntry && !address.isNull() && QHostAddress(it.value()).isEqual(address))
            return true;
        if (it.key() == QSsl::DnsEntry && address.isNull() && it.value().compare(host, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

ToolLogin::ToolLogin(ServerLogin login) : m_login(std::move(login)) {}

ToolLogin::~ToolLogin() = default;

QString ToolLogin::prepare()
{
    m_certificate.reset();
    if (ServerLogin::isThisComputer(m_login.host))
        return {};
    ErrorPlace place = m_login.place();
    place.connecting = true;
    if (m_login.fingerprint.isEmpty())
        return fingerprintMissingText(place);
    QString failure;
    const QSslCertificate offered = offeredCertificate(m_login, failure);
    if (offered.isNull())
        return failure;
    if (offered.digest(QCryptographicHash::Sha1).toHex().compare(fingerprintHex(m_login.fingerprint), Qt::CaseInsensitive) != 0)
        return serverErrorText(CR_SSL_CONNECTION_ERROR, QStringLiteral("Fingerprint verification of server certificate failed"),
                               place);
    // A certificate made before the share wrote the server's addresses
    // into it: the tool's check of the server would fail.
    if (!namesHost(offered, m_login.host))
        return QStringLiteral("Veritabanı sunucusunun (sunucu ") + m_login.host + QStringLiteral(", port ")
               + QString::number(ServerLogin::port())
               + QStringLiteral(") sertifikasında bu adres yazılı değil; yedekleme ve yükleme programları sunucuyu "
                                "denetleyemediği için bağlanmadı. Sunucu bilgisayarda 'db-server share ADRES' komutunu "
                                "yeniden çalıştırınız ve yazdığı yeni parmak izini her terminalin TLS.TXT dosyasına "
                                "yazınız. Hiçbir şey kaydedilmedi.");
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open() || file->write(offered.toPem()) < 0 || !file->flush())
        return QStringLiteral("Sunucunun sertifikası geçici dosyaya yazılamadı : ") + file->fileName();
    m_certificate = std::move(file);
    return {};
}

QStringList ToolLogin::arguments() const
{
    QStringList args{QStringLiteral("--host=") + m_login.host, QStringLiteral("--user=") + m_login.user};
    if (m_certificate)
        args << QStringLiteral("--ssl-ca=") + m_certificate->fileName() << QStringLiteral("--ssl-verify-server-cert");
    return args;
}

QProcessEnvironment ToolLogin::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!m_login.password.isEmpty())
        env.insert(QStringLiteral("MYSQL_PWD"), m_login.password);
    return env;
}

} // namespace db
