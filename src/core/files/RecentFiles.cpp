/*
 * Holds the four recent project names from the options file's "History" section; reading loads
 * them and writes them straight back through ShowRecentFiles, and AddRecentFile changes the list
 * in memory and then writes it too, only in editor mode with a non-null options file.
 */
#include "core/files/RecentFiles.h"
#include "core/files/IniFile.h"
#include "core/files/WinPath.h"
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("History");

QString Key(int index)
{
    // Index 0 gives "D1", index 3 gives "D4".
    return QStringLiteral("D") + QString::number(index + 1);
}

} // namespace

TRecentFiles::TRecentFiles(IniFile *options, bool editorMode) : m_options(options), m_editorMode(editorMode) {}

void TRecentFiles::ReadRecentFiles()
{
    if (m_options)
        for (int i = 0; i < kCount; ++i)
            m_names[size_t(i)] = m_options->ReadString(kSection, Key(i), QString());
    ShowRecentFiles();
}

void TRecentFiles::ShowRecentFiles()
{
    if (!m_editorMode || !m_options)
        return;
    for (int i = 0; i < kCount; ++i)
        m_options->WriteString(kSection, Key(i), m_names[size_t(i)]);
}

bool TRecentFiles::AddRecentFile(const QString &fileName)
{
    if (!m_editorMode)
        return false;
    // The suffix must be "prj" in any case, so "A.PRJ" passes and "a.txt" does not.
    if (QFileInfo(WinPath::FilePart(fileName)).suffix().compare(QStringLiteral("prj"), Qt::CaseInsensitive) != 0)
        return false;
    for (const QString &name : m_names)
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return false;
    // Copying from the end keeps each name until it has moved: [a,b,c,d] plus e gives [e,a,b,c].
    for (int i = kCount - 1; i > 0; --i)
        m_names[size_t(i)] = m_names[size_t(i - 1)];
    m_names[0] = fileName;
    ShowRecentFiles();
    return true;
}

QStringList TRecentFiles::Captions() const
{
    QStringList captions;
    for (int i = 0; i < kCount; ++i)
        // The path as it is on the disk, where case matters; a "&" in it is
        // shown, not taken as the entry's shortcut.
        captions.append(QStringLiteral("&") + QString::number(i + 1) + QLatin1Char(' ') +
                        QString(m_names[size_t(i)]).replace(QLatin1Char('&'), QStringLiteral("&&")));
    return captions;
}

bool TRecentFiles::IsEntryVisible(int index) const
{
    // An empty or one-character name, or an index outside 0..3, is not shown.
    return index >= 0 && index < kCount && m_names[size_t(index)].size() > 1;
}
