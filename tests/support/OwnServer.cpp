/*
 * Runs a private MariaDB server out of a temporary folder and finds a free TCP port for it. The
 * constructor makes the certificate when asked, sets up the data folder, picks the port and stores
 * the arguments before it starts the server, so restart() comes back with the same data, port and
 * certificate. Trouble is kept in m_failure rather than thrown: a setup step that reports failure
 * ends the constructor early, so look at failure() before using the server. Every client call goes
 * through the socket in that folder.
 */
#include "tests/support/OwnServer.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

unsigned freePortOn(const QString& address)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    // The port stays 0 from the zeroed address, which lets the kernel pick a free one at bind().
    // getsockname() then reads the choice back, and the close frees it for the server to bind.
    a.sin_family = AF_INET;
    ::inet_pton(AF_INET, address.toLatin1().constData(), &a.sin_addr);
    socklen_t size = sizeof a;
    ::bind(s, reinterpret_cast<sockaddr*>(&a), size);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &size);
    ::close(s);
    return ntohs(a.sin_port);
}

OwnServer::OwnServer(const Options& options)
{
    const QString dir = m_dir.path();
    QStringList tls;
    if (options.certificate) {
        // -nodes leaves the key without a passphrase, as the server has nobody to ask for one. The
        // alternative name carries the address, so that clients which compare it with the host
        // they connected to find a match.
        if (!run(QStringLiteral("openssl"), {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                             QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                                             QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=zevra-test"),
                                             QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:") + options.address,
                                             QStringLiteral("-keyout"), dir + QStringLiteral("/key.pem"),
                                             QStringLiteral("-out"), dir + QStringLiteral("/cert.pem")}))
            return;
        QString printed;
        if (!run(QStringLiteral("openssl"), {QStringLiteral("x509"), QStringLiteral("-noout"), QStringLiteral("-fingerprint"),
                                             QStringLiteral("-sha1"), QStringLiteral("-in"), dir + QStringLiteral("/cert.pem")},
                 &printed))
            return;
        // openssl prints a label, "=" and the hex pairs; the part after the first "=" is the
        // fingerprint alone.
        m_fingerprint = printed.trimmed().section(QLatin1Char('='), 1);
        tls << QStringLiteral("--ssl-cert=") + dir + QStringLiteral("/cert.pem")
            << QStringLiteral("--ssl-key=") + dir + QStringLiteral("/key.pem");
    } else {
        // TLS is turned off in so many words, so the server does not offer it by a default of its
        // own.
        tls << QStringLiteral("--skip-ssl");
    }
    // Run as root, the server must be told to stay root.
    const QStringList asUser = ::geteuid() == 0 ? QStringList{QStringLiteral("--user=root")} : QStringList{};
    // Temporary tables of its own: servers set up at once beside each
    // other in a shared /tmp have removed each other's.
    const QString tmpdir = QStringLiteral("--tmpdir=") + dir + QStringLiteral("/tmp");
    // The folder must exist before the two programs below are pointed at it.
    QDir(dir).mkdir(QStringLiteral("tmp"));
    // The `normal` method gives root an ordinary account without a password, so the client calls
    // in this class can log in as root whichever system user runs the test.
    if (!run(QStringLiteral("mariadb-install-db"),
             QStringList{QStringLiteral("--no-defaults")} + asUser
                 + QStringList{QStringLiteral("--datadir=") + dir + QStringLiteral("/data"), tmpdir,
                               QStringLiteral("--auth-root-authentication-method=normal"), QStringLiteral("--skip-test-db")}))
        return;
    // Picked once and kept in the arguments, which is what keeps the port the same over a restart.
    m_port = freePortOn(options.address);
    // --no-defaults must be the first argument to be accepted; it keeps the machine's own
    // configuration files out.
    m_serverArgs = QStringList{QStringLiteral("--no-defaults")} + asUser
                    + QStringList{QStringLiteral("--datadir=") + dir + QStringLiteral("/data"), tmpdir,
                                  QStringLiteral("--socket=") + dir + QStringLiteral("/mysqld.sock"),
                                  QStringLiteral("--pid-file=") + dir + QStringLiteral("/mysqld.pid"),
                                  QStringLiteral("--bind-address=") + options.address,
                                  QStringLiteral("--port=") + QString::number(m_port), QStringLiteral("--skip-name-resolve"),
                                  QStringLiteral("--innodb-flush-log-at-trx-commit=2")}
                    + tls;
    start();
}

bool OwnServer::start()
{
    const QString dir = m_dir.path();
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    // Appending keeps the log of the run before a restart.
    m_server.setStandardOutputFile(dir + QStringLiteral("/server.log"), QIODevice::Append);
    // The server ends with the test process, however that ends.
    m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_server.start(QStringLiteral("mariadbd"), m_serverArgs);
    // Up to 300 tries with 100 ms between them give the server at least 30 s when the probes fail
    // at once; a slow probe may add up to 5 s to its try.
    for (int i = 0; i < 300; ++i) {
        if (m_server.state() == QProcess::NotRunning)
            break;
        // The probe uses the socket, so it tells that statements are answered but says nothing
        // about the TCP port.
        QProcess probe;
        probe.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + dir + QStringLiteral("/mysqld.sock"),
                                                QStringLiteral("-u"), QStringLiteral("root"), QStringLiteral("-e"), QStringLiteral("select 1")});
        probe.waitForFinished(5000);
        if (probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return true;
        QThread::msleep(100);
    }
    QFile log(dir + QStringLiteral("/server.log"));
    log.open(QIODevice::ReadOnly);
    // Only the last 2000 bytes of the log go into the message.
    m_failure = QStringLiteral("the server did not start; its log ends:\n") + QString::fromUtf8(log.readAll().right(2000));
    // The folder outlives the object after a failed start, so the whole log can still be read.
    m_dir.setAutoRemove(false);
    return false;
}

bool OwnServer::restart()
{
    // The process must have ended before it is started again, since both runs use the same data
    // folder and port.
    stop();
    return start();
}

void OwnServer::stop()
{
    if (m_server.state() != QProcess::NotRunning) {
        // SIGTERM lets the server shut down in order, with 30 s to do so. After that it is killed,
        // and the second wait collects the killed process.
        m_server.terminate();
        if (!m_server.waitForFinished(30000))
            m_server.kill();
        m_server.waitForFinished(5000);
    }
}

// Stopped while m_dir still exists, because the server works in the folder that m_dir removes.
OwnServer::~OwnServer() { stop(); }

QString OwnServer::asRoot(const QString& sql)
{
    QString output;
    // -N leaves out the column names, so a query for one value returns just that value. An error
    // goes to m_failure if that is still empty, not into the result.
    run(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"), QStringLiteral("--socket=") + m_dir.path() + QStringLiteral("/mysqld.sock"),
                                    QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("-u"), QStringLiteral("root"),
                                    QStringLiteral("-N"), QStringLiteral("-e"), sql},
        &output);
    return output.trimmed();
}

bool OwnServer::run(const QString& program, const QStringList& args, QString* output)
{
    QProcess p;
    // A wanted output is kept apart from the error stream, so that warnings do not mix into it.
    // Otherwise both streams are merged for the failure text.
    p.setProcessChannelMode(output ? QProcess::SeparateChannels : QProcess::MergedChannels);
    p.start(program, args);
    p.waitForFinished(120000);
    if (output)
        *output = QString::fromUtf8(p.readAllStandardOutput());
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
        return true;
    // The first failure is the one that tells why.
    if (m_failure.isEmpty())
        m_failure = program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll() + p.readAllStandardError());
    return false;
}
