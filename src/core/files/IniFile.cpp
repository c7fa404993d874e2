#include "core/files/IniFile.h"
#include "core/files/FileErrors.h"
#include "core/files/PlainFile.h"
#include "core/files/SaveFile.h"
#include "core/text/Sprachen.h"
#include "core/stream/Win1252.h"
#include "core/files/WinPath.h"
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QtGlobal>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Settings files are small; anything far larger is not one of ours and is
// refused rather than read into memory.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

// Section names, keys and values live on one line each: a line break in a
// value (a text pin, a user's caption) would otherwise start new keys or
// sections when the file is read again.
QString OneLine(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            c = u' ';
    }
    return out.trimmed();
}

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The profile reader hands out a value enclosed in matching quotes without them.
QString Unquote(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

// [sign] then "$hex", "0x hex" or decimal digits, the whole text; hex is
// taken as 32 bits, so "$FFFFFFFF" is -1 (settings files store colours and
// masks that way).
std::optional<int> ParseInteger(const QString &text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        negative = t.front() == u'-';
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(u'$')) {
        t.remove(0, 1);
        base = 16;
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        t.remove(0, 2);
        base = 16;
    }
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t) {
        const bool digit = c >= u'0' && c <= u'9';
        const bool hexLetter = (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!digit && !(base == 16 && hexLetter))
            return std::nullopt;
    }
    bool ok = false;
    if (base == 16) {
        const uint32_t bits = t.toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        const int32_t value = static_cast<int32_t>(bits);
        return negative ? static_cast<int32_t>(0u - bits) : value;
    }
    const qint64 magnitude = t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    const qint64 value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> ParseFloat(const QString &text)
{
    QString t = text.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The general format of 15 significant digits our settings files use,
// with the decimal separator of the current locale: fixed notation from
// 0.00001 up to 15 integer digits, else "1,5E20" / "1E-6".
QString FloatText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0");
    const QString point = QLocale().decimalPoint();
    const QString sci = QString::number(std::fabs(value), 'e', 14); // d.dddddddddddddde+XX
    const qsizetype e = sci.indexOf(u'e');
    const int exponent = sci.mid(e + 1).toInt();
    QString digits = sci.left(e).remove(u'.');
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (exponent < -5 || exponent >= 15) {
        out += digits.front();
        if (digits.size() > 1)
            out += point + digits.mid(1);
        return out + u'E' + QString::number(exponent);
    }
    if (exponent < 0)
        return out + u'0' + point + QString(-exponent - 1, u'0') + digits;
    const qsizetype integerDigits = exponent + 1;
    if (digits.size() <= integerDigits)
        return out + digits + QString(integerDigits - digits.size(), u'0');
    return out + digits.left(integerDigits) + point + digits.mid(integerDigits);
}

} // namespace

IniFile::IniFile(const QString &path, bool autoSave)
    : m_path(WinPath::Resolve(path))
    , m_autoSave(autoSave)
{
    Load();
}

IniFile::~IniFile()
{
    if (m_autoSave && m_modified && !UpdateFile())
        qWarning("%s", qPrintable(m_error));
}

void IniFile::Load()
{
    if (m_path.isEmpty())
        return;
    // Never waiting on what lies there: a named pipe is not opened.
    QByteArray bytes;
    const PlainFile::Reading reading = PlainFile::ReadAll(m_path, kMaxFileSize, &bytes);
    if (reading.error == 0) {
        Parse(Win1252::Decode(bytes));
        return;
    }
    m_readError = reading.error;
    // Nothing there (a link that leads nowhere too): an empty file, which a
    // save makes, through the link.
    if (reading.error == ENOENT && !reading.found)
        return;
    // A plain file whose contents could not be read is never written over.
    // Where no plain file could be reached (a pipe, a folder, a link the
    // system refuses to follow), a save gives its own reason.
    m_unreadable = reading.found;
    m_error = ReadProblem();
}

void IniFile::Parse(const QString &text)
{
    // An index, not a pointer: appending sections moves them.
    std::optional<size_t> current;
    const QStringList lines = text.split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype end = line.indexOf(u']', 1);
            const QString name = (end < 0 ? line.mid(1) : line.mid(1, end - 1)).trimmed();
            EnsureSection(name);
            for (size_t i = 0; i < m_sections.size(); ++i) {
                if (SameName(m_sections[i].name, name)) {
                    current = i;
                    break;
                }
            }
            continue;
        }
        if (!current) {
            // Lines before the first section header belong to a nameless
            // section that is written back first.
            EnsureSection(QString());
            current = 0;
        }
        Section &section = m_sections[*current];
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq < 0 ? QString() : line.left(eq).trimmed();
        if (line.startsWith(u';') || key.isEmpty()) {
            section.entries.push_back({QString(), line});
            continue;
        }
        section.entries.push_back({key, line.mid(eq + 1).trimmed()});
    }
}

QByteArray IniFile::Serialize() const
{
    QString out;
    for (const Section &section : m_sections) {
        const bool nameless = section.name.isEmpty();
        if (nameless && section.entries.empty())
            continue;
        if (!nameless) {
            if (!out.isEmpty())
                out += QStringLiteral("\r\n");
            out += u'[' + section.name + QStringLiteral("]\r\n");
        }
        for (const Entry &entry : section.entries) {
            if (entry.IsComment())
                out += entry.value;
            else
                out += entry.key + u'=' + entry.value;
            out += QStringLiteral("\r\n");
        }
    }
    return Win1252::Encode(out);
}

QString IniFile::ReadProblem() const
{
    return m_readError == 0 ? QString() : PlainFile::CannotReadMessage(m_path, m_readError);
}

bool IniFile::UpdateFile(QString *note)
{
    const QString shown = QDir::toNativeSeparators(m_path);
    if (m_unreadable) {
        m_error = Sprachen::Pick(
                      QStringLiteral("Die Datei \"%1\" wird nicht überschrieben, weil sie nicht gelesen werden konnte."),
                      QStringLiteral("The file \"%1\" is not overwritten because it could not be read."),
                      QStringLiteral("Le fichier \"%1\" n'est pas écrasé car il n'a pas pu être lu."))
                      .arg(shown);
        return false;
    }
    // Settings files bring their "Settings" folder along, that folder
    // alone (a path anywhere else grows no folders); where it cannot be
    // made, that is the reason, not a file that is "not found".
    if (const QFileInfo folder(QFileInfo(m_path).absolutePath());
        !m_path.isEmpty() && !folder.exists() &&
        folder.fileName().compare(QLatin1String("Settings"), Qt::CaseInsensitive) == 0)
        if (const QString problem = SaveFile::MakeFolder(folder.filePath(), SaveFile::Parents::MustExist);
            !problem.isEmpty()) {
            m_error = SaveFile::CannotWriteMessage(m_path, problem);
            return false;
        }
    SaveFile::Result saved = SaveFile::WriteBytes(m_path, Serialize());
    if (!saved.ok) {
        m_error = SaveFile::FailureMessage(m_path, saved);
        return false;
    }
    // Not taken, the note is told as the result goes (SaveNotes).
    if (note)
        *note = saved.note.Take();
    m_modified = false;
    m_error.clear();
    return true;
}

const IniFile::Section *IniFile::FindSection(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (const Section &section : m_sections) {
        if (SameName(section.name, wanted))
            return &section;
    }
    return nullptr;
}

IniFile::Section *IniFile::FindSection(const QString &name)
{
    return const_cast<Section *>(std::as_const(*this).FindSection(name));
}

IniFile::Section &IniFile::EnsureSection(const QString &name)
{
    if (Section *found = FindSection(name))
        return *found;
    const QString clean = OneLine(name);
    // The nameless section holds the lines before the first header.
    if (clean.isEmpty()) {
        m_sections.insert(m_sections.begin(), Section{clean, {}});
        return m_sections.front();
    }
    m_sections.push_back(Section{clean, {}});
    return m_sections.back();
}

const IniFile::Entry *IniFile::FindEntry(const QString &section, const QString &key) const
{
    const Section *found = FindSection(section);
    if (!found)
        return nullptr;
    const QString wanted = key.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    for (const Entry &entry : found->entries) {
        if (!entry.IsComment() && SameName(entry.key, wanted))
            return &entry;
    }
    return nullptr;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    const Entry *entry = FindEntry(section, key);
    return entry ? Unquote(entry->value) : def;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    const Entry *entry = FindEntry(section, key);
    if (!entry)
        return def;
    return ParseInteger(Unquote(entry->value)).value_or(def);
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::ReadFloat(const QString &section, const QString &key, double def) const
{
    const Entry *entry = FindEntry(section, key);
    if (!entry)
        return def;
    return ParseFloat(Unquote(entry->value)).value_or(def);
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    const QString cleanKey = OneLine(key);
    if (cleanKey.isEmpty())
        return;
    const QString cleanValue = OneLine(value);
    Section &target = EnsureSection(section);
    for (Entry &entry : target.entries) {
        if (!entry.IsComment() && SameName(entry.key, cleanKey)) {
            if (entry.value != cleanValue) {
                entry.value = cleanValue;
                m_modified = true;
            }
            return;
        }
    }
    target.entries.push_back({cleanKey, cleanValue});
    m_modified = true;
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::WriteFloat(const QString &section, const QString &key, double value)
{
    WriteString(section, key, FloatText(value));
}

bool IniFile::SectionExists(const QString &section) const
{
    return FindSection(section) != nullptr;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindEntry(section, key) != nullptr;
}

QStringList IniFile::ReadSections() const
{
    QStringList names;
    for (const Section &section : m_sections) {
        if (!section.name.isEmpty())
            names << section.name;
    }
    return names;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    QStringList keys;
    if (const Section *found = FindSection(section)) {
        for (const Entry &entry : found->entries) {
            if (!entry.IsComment() && !keys.contains(entry.key, Qt::CaseInsensitive))
                keys << entry.key;
        }
    }
    return keys;
}

void IniFile::EraseSection(const QString &section)
{
    const QString wanted = section.trimmed();
    const auto removed = std::erase_if(m_sections, [&](const Section &s) { return SameName(s.name, wanted); });
    if (removed > 0)
        m_modified = true;
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    Section *found = FindSection(section);
    const QString wanted = key.trimmed();
    if (!found || wanted.isEmpty())
        return;
    // Later duplicates of the key would otherwise come to light.
    const auto removed = std::erase_if(found->entries, [&](const Entry &e) {
        return !e.IsComment() && SameName(e.key, wanted);
    });
    if (removed > 0)
        m_modified = true;
}
