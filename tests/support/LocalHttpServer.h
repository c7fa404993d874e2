/*
 * Runs an HTTP test server on its own thread so that a test blocked in a transfer still gets
 * answered. The constructor starts the thread and waits until run() is listening and has reported
 * its port. run() then serves requests in that thread's event loop: Answer() gathers each request
 * until its header ends, logs the path, and replies once before closing the connection. Paths()
 * and ClearPaths() read and reset the path log from the test's thread, so it is the only state
 * shared across threads and is kept under m_mutex.
 */
#pragma once
// An HTTP server on 127.0.0.1 in a thread of its own, so that a transfer
// that blocks the test's thread still gets its answer: addresses map to
// bodies, any other address answers 404. It records the paths asked for.
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <future>
#include <map>

namespace testsupport {

class LocalHttpServer : public QThread {
public:
    // `contentType` goes with every body.
    explicit LocalHttpServer(std::map<QByteArray, QByteArray> files,
                             QByteArray contentType = QByteArrayLiteral("application/octet-stream"))
        : m_files(std::move(files)), m_contentType(std::move(contentType))
    {
        start();
        // Blocks until run() has listened, so m_port is set before anyone can call Url().
        m_port = m_ready.get_future().get();
    }
    ~LocalHttpServer() override
    {
        // Ends the server thread's event loop and waits for it, so the server and its sockets go
        // away inside that thread.
        quit();
        wait();
    }
    LocalHttpServer(const LocalHttpServer &) = delete;
    LocalHttpServer &operator=(const LocalHttpServer &) = delete;

    QString Url(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path); }

    // The paths asked for, in order.
    QStringList Paths() const
    {
        QMutexLocker lock(&m_mutex);
        return m_paths;
    }
    void ClearPaths()
    {
        QMutexLocker lock(&m_mutex);
        m_paths.clear();
    }

protected:
    void run() override
    {
        QTcpServer server;
        // Port 0 lets the system choose any free port, which serverPort() then reports.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Answer(socket); });
            }
        });
        m_ready.set_value(server.serverPort());
        exec();
    }

private:
    void Answer(QTcpSocket *socket)
    {
        // A request may arrive in several reads, so each socket's bytes build up here until the
        // blank line that ends the headers.
        QByteArray &request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        // The path is the second space-separated word of the request line, so "GET /a.bin
        // HTTP/1.1" gives "/a.bin"; a request line with no space gives an empty path.
        const QByteArray path = request.split(' ').value(1);
        {
            QMutexLocker lock(&m_mutex);
            m_paths << QString::fromLatin1(path);
        }
        // The lookup needs the exact path, so a query string after it makes the request a 404.
        const auto it = m_files.find(path);
        if (it == m_files.end()) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        } else {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: " + m_contentType +
                          "\r\nContent-Length: " + QByteArray::number(it->second.size()) + "\r\nConnection: close\r\n\r\n");
            socket->write(it->second);
        }
        socket->disconnectFromHost();
        // Drops the socket's buffer once it is answered, so the socket pointer can be reused as a
        // key without old bytes.
        m_requests.erase(socket);
    }

    std::map<QByteArray, QByteArray> m_files;
    QByteArray m_contentType;
    std::map<QTcpSocket *, QByteArray> m_requests;
    std::promise<quint16> m_ready;
    quint16 m_port = 0;
    // Mutable so that the const Paths() can lock it.
    mutable QMutex m_mutex;
    QStringList m_paths;
};

} // namespace testsupport
