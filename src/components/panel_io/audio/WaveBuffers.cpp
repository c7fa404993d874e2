/*
 * Keeps four fixed capture buffers and a FIFO of their indices. Queue empties a buffer, marks it
 * prepared and appends its index. Feed copies incoming bytes into the front buffer, and once that
 * buffer holds kUsedBytes it is marked done and leaves the queue. Reset marks every queued buffer
 * done at once. Frame reads a filled buffer back as little-endian 16-bit pairs.
 */
#include "components/panel_io/audio/WaveBuffers.h"
#include <QtEndian>
#include <algorithm>

TWaveBuffers::TWaveBuffers()
{
    for (Buffer &b : m_buffers)
        b.data = QByteArray(kBufferBytes, '\0');
}

bool TWaveBuffers::InQueue(int i) const
{
    return std::find(m_queue.begin(), m_queue.end(), i) != m_queue.end();
}

void TWaveBuffers::Queue(int i)
{
    // Queuing a buffer that is already queued is ignored, so its fill level is kept.
    if (InQueue(i))
        return;
    Buffer &b = m_buffers[size_t(i)];
    b.prepared = true;
    b.done = false;
    b.filled = 0;
    m_queue.push_back(i);
}

void TWaveBuffers::Unprepare(int i)
{
    if (!InQueue(i))
        m_buffers[size_t(i)].prepared = false;
}

void TWaveBuffers::Feed(const char *data, qsizetype size)
{
    while (size > 0 && !m_queue.empty()) {
        Buffer &b = m_buffers[size_t(m_queue.front())];
        // A buffer is filled to at most kUsedBytes (44100), although each holds kBufferBytes. For
        // example, 50000 bytes fed to an empty front buffer fill it with 44100 and carry 5900 into
        // the next queued one.
        const qsizetype n = std::min<qsizetype>(size, kUsedBytes - b.filled);
        std::copy_n(data, n, b.data.data() + b.filled);
        b.filled += int(n);
        data += n;
        size -= n;
        if (b.filled == kUsedBytes) {
            b.done = true;
            m_queue.pop_front();
        }
    }
}

void TWaveBuffers::Reset()
{
    for (int i : m_queue)
        m_buffers[size_t(i)].done = true;
    m_queue.clear();
}

std::pair<int16_t, int16_t> TWaveBuffers::Frame(int i, int k) const
{
    const char *p = m_buffers[size_t(i)].data.constData() + qsizetype(k) * kBytesPerFrame;
    return {qFromLittleEndian<int16_t>(p), qFromLittleEndian<int16_t>(p + 2)};
}
