#pragma once
#include <unistd.h>
#include <utility>

// An open file descriptor that closes itself: one owner, moved, never copied.
class FileHandle {
public:
    FileHandle() = default;
    explicit FileHandle(int fd) : m_fd(fd) {}
    ~FileHandle() { Reset(); }
    FileHandle(FileHandle &&other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    FileHandle &operator=(FileHandle &&other) noexcept
    {
        if (this != &other) {
            Reset();
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    int Fd() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }
    // Closes the descriptor now; the system's answer (0, or -1 with errno).
    int Close() { return m_fd < 0 ? 0 : ::close(std::exchange(m_fd, -1)); }
    // Gives the descriptor up to a new owner, who closes it.
    int Release() { return std::exchange(m_fd, -1); }

private:
    void Reset()
    {
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
    }
    int m_fd = -1;
};
