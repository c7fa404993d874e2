/*
 * Plays a partner program for tests: it sets the partners' folder to a temporary folder of its
 * own, binds a Unix stream socket at the path PartnerMessages gives for the class there, and runs
 * a thread that accepts one connection at a time. Each connection's first 12 bytes are read as
 * three little-endian 32-bit words and recorded under a mutex. The partner then either sends a
 * four-byte answer or waits for the sender to close. Messages and Values copy the record under the
 * same lock, so tests may read it while the thread runs.
 */
#pragma once
// A partner program listening on its local socket (PartnerMessages) in a
// thread of the test: it records every 12-byte message and answers each
// (unless told to stay silent). The partners' folder points at a folder of
// its own while it lives.
#include "platform/PartnerMessages.h"
#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <atomic>
#include <cstring>
#include <mutex>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

class FakePartner {
public:
    struct Message {
        uint32_t message;
        int32_t wParam;
        int32_t lParam;
    };

    explicit FakePartner(const QString &partnerClass, bool answer = true) : m_answer(answer)
    {
        // The folder must be set before SocketPath, so that the socket lands inside m_folder.
        PartnerMessages::SetFolder(m_folder.path());
        const QByteArray path = QFile::encodeName(PartnerMessages::SocketPath(partnerClass));
        m_fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        // When binding or listening fails, no thread starts; tests can check Listening.
        Listening = ::bind(m_fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0 &&
                    ::listen(m_fd, 8) == 0;
        if (Listening)
            m_thread = std::thread([this] { Run(); });
    }
    ~FakePartner()
    {
        // Shutting down the listening socket makes a blocked accept return negative, so Run
        // returns and the join cannot hang.
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        if (m_thread.joinable())
            m_thread.join();
        PartnerMessages::SetFolder(QString());
    }
    std::vector<Message> Messages()
    {
        std::lock_guard<std::mutex> g(m_lock);
        return m_messages;
    }
    std::vector<int32_t> Values()
    {
        std::vector<int32_t> v;
        for (const Message &m : Messages())
            v.push_back(m.lParam);
        return v;
    }
    bool Listening = false;

private:
    void Run()
    {
        while (!m_stop) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            std::array<unsigned char, 12> b{};
            size_t got = 0;
            while (got < b.size()) {
                const ssize_t n = ::recv(c, b.data() + got, b.size() - got, 0);
                if (n <= 0)
                    break;
                got += size_t(n);
            }
            // A message shorter than 12 bytes is not recorded but still gets its answer.
            if (got == b.size()) {
                // Least significant byte first: bytes 01 02 00 00 read as 0x0201, which is 513.
                const auto le = [&b](int at) {
                    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                           uint32_t(b[at + 3]) << 24;
                };
                std::lock_guard<std::mutex> g(m_lock);
                m_messages.push_back({le(0), int32_t(le(4)), int32_t(le(8))});
            }
            if (m_answer) {
                const unsigned char ok[4] = {1, 0, 0, 0};
                ::send(c, ok, 4, MSG_NOSIGNAL);
            } else {
                char rest;
                ::recv(c, &rest, 1, 0); // until the sender gives up and closes
            }
            ::close(c);
        }
    }

    QTemporaryDir m_folder;
    int m_fd = -1;
    bool m_answer;
    std::atomic<bool> m_stop{false};
    std::mutex m_lock;
    std::vector<Message> m_messages;
    std::thread m_thread;
};

