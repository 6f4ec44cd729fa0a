#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A database server of a test's own, standing for the server computer of
// an office network: its own data folder, a free port on `address`, and,
// when asked, a certificate made here with openssl, naming `address`, so
// it offers TLS. Its
// root is reached through its socket only. It stops with the object, and
// with the test process however that ends.
class OwnServer {
public:
    struct Options {
        QString address = QStringLiteral("127.0.0.2");
        bool certificate = false;
    };
    explicit OwnServer(const Options& options);
    ~OwnServer();
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    // Empty once the server answers; else what went wrong.
    const QString& failure() const { return m_failure; }
    unsigned port() const { return m_port; }
    // The certificate's SHA-1 fingerprint as `openssl x509 -fingerprint
    // -sha1` prints it after "=": hex pairs with colons.
    const QString& fingerprint() const { return m_fingerprint; }

    // Runs statements as root; what the client printed, tab-separated.
    QString asRoot(const QString& sql);

    // Stops the server and starts it again on the same port, as after a
    // power cut or an update of the server computer; false when it did not
    // come back (see failure()).
    bool restart();

private:
    bool run(const QString& program, const QStringList& args, QString* output = nullptr);
    bool start();
    void stop();

    QTemporaryDir m_dir;
    QProcess m_server;
    QStringList m_serverArgs;
    unsigned m_port = 0;
    QString m_fingerprint;
    QString m_failure;
};

// A TCP port of `address` nothing listens on now.
unsigned freePortOn(const QString& address);
