#pragma once
#include <QByteArray>
#include <array>
#include <deque>

// The four rotating capture buffers of the audio input, with the life of a
// wave-input buffer: queued (prepared) buffers are filled by the device in
// queue order; a full buffer is marked done and leaves the queue; the reader
// unprepares a buffer it has finished with, and an unprepared buffer that
// is not done is queued again.
class TWaveBuffers {
public:
    static constexpr int kCount = 4;
    static constexpr int kBytesPerFrame = 4; // 16-bit left, 16-bit right
    static constexpr int kFrames = 11025;    // a quarter second at 44.1 kHz
    static constexpr int kUsedBytes = kFrames * kBytesPerFrame;
    static constexpr int kBufferBytes = 200000;

    TWaveBuffers();

    // Prepares buffer i and adds it to the device's queue.
    void Queue(int i);
    // Unprepares buffer i; a buffer still in the queue stays as it is.
    void Unprepare(int i);
    void ClearDone(int i) { m_buffers[size_t(i)].done = false; }
    bool Done(int i) const { return m_buffers[size_t(i)].done; }
    bool Prepared(int i) const { return m_buffers[size_t(i)].prepared; }
    bool InQueue(int i) const;

    // The device side: captured bytes fill the queued buffers in queue
    // order; bytes that find no queued buffer are lost, as with a device
    // that has no buffer to fill.
    void Feed(const char *data, qsizetype size);
    // The device reset: every queued buffer is returned marked done.
    void Reset();

    // The sample pair (left, right) of frame k of buffer i.
    std::pair<int16_t, int16_t> Frame(int i, int k) const;

private:
    struct Buffer {
        QByteArray data;
        int filled = 0;
        bool prepared = false;
        bool done = false;
    };
    std::array<Buffer, kCount> m_buffers;
    std::deque<int> m_queue;
};
