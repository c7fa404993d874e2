/*
 * Keeps a stopped flag beside a once-a-run report: Start and a successful Reset clear it, Fail
 * sets it and tells its message once, and Append writes nothing while it is set.
 */
#include "components/panel_io/files/RecordingFile.h"
#include "components/panel_io/files/DataFiles.h"

void TRecordingFile::Start()
{
    m_report.Reset();
    m_stopped = false;
}

bool TRecordingFile::Reset(const QString &path)
{
    QString error;
    // A failed empty goes through Fail, so later appends are skipped until a Reset succeeds or
    // Start runs.
    if (!DataFiles::ReplaceFile(path, QByteArray(), &error)) {
        Fail(error);
        return false;
    }
    m_stopped = false;
    return true;
}

bool TRecordingFile::Append(const QString &path, const QByteArray &bytes)
{
    if (m_stopped)
        return false;
    QString error;
    if (DataFiles::AppendBytes(path, bytes, &error))
        return true;
    Fail(error);
    return false;
}

void TRecordingFile::Fail(const QString &message)
{
    m_stopped = true;
    m_report.Once(message);
}
