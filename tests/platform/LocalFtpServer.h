/*
 * Runs a minimal FTP server on the loopback address inside a QThread. The constructor starts the
 * thread and blocks until run() has bound the control listener to a free port and handed that port
 * back through a promise. Each control connection gets a Session that splits incoming text into
 * CRLF lines and passes each line to Command, which logs it under a mutex for Commands() to read.
 * A LIST or RETR parks its bytes in the session until the passive data connection exists,
 * whichever comes first. Flush then writes them, closes the data socket and sends 226 once it has
 * disconnected.
 */
#pragma once
// A small FTP server on 127.0.0.1 for the updater's transfers, in a thread
// of its own (a transfer blocks the test's thread). It knows one login-free
// user, folders of files, passive mode (EPSV and PASV), LIST, SIZE and RETR,
// and refuses TLS, so a client that asks for it goes on without.
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <future>
#include <map>
#include <memory>
#include <mutex>

namespace testsupport {

class LocalFtpServer : public QThread {
public:
    // Folder name -> (file name -> bytes).
    using Folders = std::map<QByteArray, std::map<QByteArray, QByteArray>>;

    // When listingLines is not empty, it replaces every generated LIST reply. Folders are moved in
    // before start(), so the thread sees them complete. get() waits for run(), so Port and Url are
    // valid once the constructor returns.
    explicit LocalFtpServer(Folders folders, QByteArray listingLines = {})
        : m_folders(std::move(folders)), m_listing(std::move(listingLines))
    {
        start();
        m_port = m_ready.get_future().get();
    }
    ~LocalFtpServer() override
    {
        // quit() ends exec() in run(), and wait() returns only after run() has returned, so the
        // thread is done with the members before they are destroyed.
        quit();
        wait();
    }
    quint16 Port() const { return m_port; }
    QString Url(const QString &path) const { return QStringLiteral("ftp://127.0.0.1:%1/%2").arg(m_port).arg(path); }
    // Every command the clients sent, in order (read once the thread is idle).
    QList<QByteArray> Commands() const
    {
        // Returns a copy, taken under the lock, because the server thread appends to the list.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_commands;
    }

protected:
    void run() override
    {
        // The listener lives on run()'s stack in the server thread, so its signals are handled by
        // the event loop that exec() runs. The lambda's reference to it stays valid while exec()
        // blocks.
        QTcpServer control;
        control.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&control, &QTcpServer::newConnection, &control, [&] {
            while (QTcpSocket *socket = control.nextPendingConnection())
                Serve(socket);
        });
        // Set only after listen(), so the constructor's wait ends with the bound port.
        m_ready.set_value(control.serverPort());
        exec();
    }

private:
    // State of one control connection, shared by its lambdas. folder stays empty until a CWD
    // succeeds, pending holds an unfinished line, and sending is true between Send and Flush.
    struct Session {
        QByteArray folder;
        QByteArray pending;
        std::unique_ptr<QTcpServer> passive;
        QTcpSocket *data = nullptr;
        QByteArray toSend; // waits for the data connection
        bool sending = false;
        QTcpSocket *control = nullptr;
    };

    void Serve(QTcpSocket *socket)
    {
        // Held by the readyRead lambda, so the session lives as long as that connection.
        auto session = std::make_shared<Session>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, session] {
            session->pending += socket->readAll();
            qsizetype end;
            // Several commands in one read are all handled, and a tail without CRLF waits for
            // more: "USER a\r\nPA" runs USER and keeps "PA".
            while ((end = session->pending.indexOf("\r\n")) >= 0) {
                const QByteArray line = session->pending.left(end);
                session->pending.remove(0, end + 2);
                Command(socket, *session, line);
            }
        });
        socket->write("220 Zentrova test server\r\n");
    }

    void Command(QTcpSocket *socket, Session &s, const QByteArray &line)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_commands << line;
        }
        // Only the verb is upper-cased; the argument is everything after the first space, so "RETR
        // a b.exe" asks for "a b.exe".
        const qsizetype blank = line.indexOf(' ');
        const QByteArray verb = (blank < 0 ? line : line.left(blank)).toUpper();
        const QByteArray argument = blank < 0 ? QByteArray() : line.mid(blank + 1);
        const auto reply = [socket](const QByteArray &text) { socket->write(text + "\r\n"); };
        if (verb == "USER") {
            reply("331 Password please");
        } else if (verb == "PASS") {
            reply("230 Logged in");
        } else if (verb == "PWD") {
            reply("257 \"/\"");
        } else if (verb == "CWD") {
            // Slashes are removed, so "/UPDATE_DE/" and "UPDATE_DE" name the same folder; an
            // unknown folder gets 550 and keeps the current one.
            const QByteArray folder = QByteArray(argument).replace("/", "");
            if (m_folders.count(folder)) {
                s.folder = folder;
                reply("250 OK");
            } else {
                reply("550 No such folder");
            }
        } else if (verb == "TYPE") {
            reply("200 OK");
        } else if (verb == "EPSV" || verb == "PASV") {
            OpenPassive(s);
            const quint16 port = s.passive->serverPort();
            if (verb == "EPSV")
                reply("229 Entering Extended Passive Mode (|||" + QByteArray::number(port) + "|)");
            else
                reply("227 Entering Passive Mode (127,0,0,1," + QByteArray::number(port / 256) + "," +
                      QByteArray::number(port % 256) + ")");
        } else if (verb == "SIZE") {
            const QByteArray *file = File(s, argument);
            reply(file ? "213 " + QByteArray::number(file->size()) : QByteArray("550 No such file"));
        } else if (verb == "LIST" || verb == "NLST") {
            QByteArray listing = m_listing;
            // Without preset lines, each file gets the fixed date and time, its size right-aligned
            // in 21 columns, and its name, in the map's name order.
            if (listing.isEmpty())
                for (const auto &[name, bytes] : m_folders[s.folder])
                    listing += "06-30-09  10:15AM" + QByteArray::number(bytes.size()).rightJustified(21, ' ') + ' ' +
                               name + "\r\n";
            Send(socket, s, listing);
        } else if (verb == "RETR") {
            const QByteArray *file = File(s, argument);
            // A missing file gets 550 and no data transfer is started.
            if (file)
                Send(socket, s, *file);
            else
                reply("550 No such file");
        } else if (verb == "QUIT") {
            reply("221 Bye");
            socket->disconnectFromHost();
        } else {
            // AUTH TLS and SSL among them: this server speaks plain FTP.
            reply("502 Not implemented");
        }
    }

    // Points into m_folders; null when no folder is chosen or the name is not in it.
    const QByteArray *File(Session &s, const QByteArray &name)
    {
        const auto folder = m_folders.find(s.folder);
        if (folder == m_folders.end())
            return nullptr;
        const auto file = folder->second.find(name);
        return file == folder->second.end() ? nullptr : &file->second;
    }

    void OpenPassive(Session &s)
    {
        // A new listener per EPSV/PASV replaces the last one. data is reset so a socket from an
        // earlier transfer is not used again.
        s.passive = std::make_unique<QTcpServer>();
        s.passive->listen(QHostAddress::LocalHost, 0);
        s.data = nullptr;
        QTcpServer *server = s.passive.get();
        // Whichever comes second flushes: if Send already ran, the arriving connection sends at
        // once.
        QObject::connect(server, &QTcpServer::newConnection, server, [&s, server] {
            s.data = server->nextPendingConnection();
            if (s.sending)
                Flush(s);
        });
    }

    void Send(QTcpSocket *control, Session &s, const QByteArray &bytes)
    {
        control->write("150 Opening data connection\r\n");
        s.toSend = bytes;
        s.sending = true;
        s.control = control;
        // Otherwise the newConnection handler of OpenPassive flushes when the client connects.
        if (s.data)
            Flush(s);
    }

    static void Flush(Session &s)
    {
        // Cleared first, so a later connection does not send the same bytes again.
        s.sending = false;
        QTcpSocket *data = s.data;
        QTcpSocket *control = s.control;
        // The 226 reply waits until the data socket has disconnected, so the client has the data
        // before the completion reply.
        QObject::connect(data, &QTcpSocket::disconnected, control, [control, data] {
            control->write("226 Transfer complete\r\n");
            data->deleteLater();
        });
        // The data socket closes only once its whole buffer has been written.
        QObject::connect(data, &QTcpSocket::bytesWritten, data, [data] {
            if (data->bytesToWrite() == 0)
                data->disconnectFromHost();
        });
        // An empty listing is signalled by closing the data connection at once.
        if (s.toSend.isEmpty())
            data->disconnectFromHost();
        else
            data->write(s.toSend);
        s.toSend.clear();
        // The next transfer needs a new passive connection.
        s.data = nullptr;
    }

    Folders m_folders;
    QByteArray m_listing;
    std::promise<quint16> m_ready;
    quint16 m_port = 0;
    // Guards m_commands, which the server thread writes and Commands() reads from the test's
    // thread.
    mutable std::mutex m_mutex;
    QList<QByteArray> m_commands;
};

} // namespace testsupport
