#pragma once
// What the program writes to its log (qWarning and the like) while a scope
// lives, kept for the test instead of going to stderr.
//
//   testsupport::CapturedLog log;
//   ...
//   EXPECT_EQ(log.Texts().count(message), 1);
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

class CapturedLog {
public:
    CapturedLog() : m_enclosing(Current())
    {
        Current() = this;
        m_previous = qInstallMessageHandler(&CapturedLog::Collect);
    }
    ~CapturedLog()
    {
        qInstallMessageHandler(m_previous);
        const QMutexLocker lock(&Lock());
        Current() = m_enclosing;
    }
    CapturedLog(const CapturedLog &) = delete;
    CapturedLog &operator=(const CapturedLog &) = delete;

    // The texts logged so far, in their order.
    QStringList Texts() const
    {
        const QMutexLocker lock(&Lock());
        return m_texts;
    }
    void Clear()
    {
        const QMutexLocker lock(&Lock());
        m_texts.clear();
    }

private:
    static CapturedLog *&Current()
    {
        static CapturedLog *current = nullptr;
        return current;
    }
    // Messages may come from any thread.
    static QMutex &Lock()
    {
        static QMutex lock;
        return lock;
    }
    static void Collect(QtMsgType, const QMessageLogContext &, const QString &text)
    {
        const QMutexLocker lock(&Lock());
        if (CapturedLog *log = Current())
            log->m_texts << text;
    }

    CapturedLog *m_enclosing;
    QtMessageHandler m_previous = nullptr;
    QStringList m_texts;
};

} // namespace testsupport
