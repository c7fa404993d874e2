/*
 * Runs a Python SMTP server for one test and reads back what it received. The constructor starts
 * the script with a mode, the certificate paths and an optional login. It then waits for the first
 * output line "PORT n" to set Port. The server writes each mail as mail-N.txt into a private
 * temporary folder, and Mails reads those files in number order. For the TLS modes,
 * MakeCertificate must run first on the same folder, since the constructor passes the cert.pem and
 * key.pem it writes.
 */
#pragma once
// The tests' SMTP server (smtp/test_smtp_server.py) on 127.0.0.1, started
// for one test and ended with it, and the certificate it shows, made by
// openssl for the test.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

class SmtpTestServer {
public:
    enum class Mode { Plain, StartTls, Tls };

    // A self-signed certificate for 127.0.0.1; empty on failure.
    static QString MakeCertificate(const QTemporaryDir &dir)
    {
        const QString cert = dir.filePath(QStringLiteral("cert.pem"));
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                       QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                       QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")), QStringLiteral("-out"),
                       cert});
        // A timeout after 60 seconds or a nonzero exit of openssl yields the empty string.
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return QString();
        return cert;
    }

    SmtpTestServer(Mode mode, const QTemporaryDir &certDir, const QString &user = QString(),
                   const QString &password = QString())
    {
        QStringList args{QStringLiteral(ZEN_TEST_SMTP_SERVER), QStringLiteral("--out"), m_out.path(),
                         QStringLiteral("--mode"),
                         mode == Mode::Plain ? QStringLiteral("plain")
                                             : mode == Mode::StartTls ? QStringLiteral("starttls")
                                                                      : QStringLiteral("tls")};
        // Plain mode passes no certificate, so the certificate folder goes unused there.
        if (mode != Mode::Plain)
            args << QStringLiteral("--cert") << certDir.filePath(QStringLiteral("cert.pem")) << QStringLiteral("--key")
                 << certDir.filePath(QStringLiteral("key.pem"));
        if (!user.isEmpty())
            args << QStringLiteral("--user") << user << QStringLiteral("--password") << password;
        m_process.start(QStringLiteral("python3"), args);
        if (!m_process.waitForStarted(10000))
            return;
        // If the process ends before printing a line, the loop stops and readLine gives nothing,
        // so Port 0 marks a server that did not start.
        while (m_process.state() == QProcess::Running && !m_process.canReadLine())
            m_process.waitForReadyRead(10000);
        const QByteArray line = m_process.readLine().trimmed();
        // For a line "PORT 2525", mid(5) leaves "2525".
        if (line.startsWith("PORT "))
            Port = line.mid(5).toInt();
    }

    ~SmtpTestServer()
    {
        m_process.closeWriteChannel();
        // After its input closes, the process gets five seconds to end on its own; only then is it
        // killed, with five more seconds to finish.
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // The messages received so far, in order of arrival.
    QList<QByteArray> Mails() const
    {
        QList<QByteArray> mails;
        // Numbering starts at 1 and stops at the first missing file, so a gap in the numbers hides
        // every later mail.
        for (int n = 1;; ++n) {
            QFile f(QDir(m_out.path()).filePath(QStringLiteral("mail-%1.txt").arg(n)));
            if (!f.open(QIODevice::ReadOnly))
                return mails;
            mails.append(f.readAll());
        }
    }
    // Waits until `count` messages arrived.
    bool WaitForMails(int count, int ms = 20000) const
    {
        // qWaitFor keeps processing events while it polls, and returns false if fewer than `count`
        // mails appear within `ms`.
        return QTest::qWaitFor([&] { return Mails().size() >= count; }, ms);
    }

    int Port = 0;

private:
    QTemporaryDir m_out;
    // Declared after m_out, so the process object is destroyed before the folder it writes into.
    QProcess m_process;
};
