/*
 * Saves and restores the panel window options of section kSection through IniFile, and names
 * files: a path's upper-case base name and whether a help document may be opened. Write emits
 * every field under fixed keys. Read takes each key back with a default, replaces integers outside
 * their allowed range with the default of a fresh TPanelWindowSettings, and reads the geometry
 * only on request.
 */
#include "frontpanel/PanelSettings.h"
#include "core/files/IniFile.h"
#include <QFileInfo>

void TPanelWindowSettings::Write(IniFile &ini) const
{
    const QString &s = kSection;
    ini.WriteBool(s, QStringLiteral("InternalBtn"), InternalBtn);
    ini.WriteBool(s, QStringLiteral("OpenBtn"), OpenBtn);
    ini.WriteBool(s, QStringLiteral("SaveBtn"), SaveBtn);
    ini.WriteBool(s, QStringLiteral("HelpBtn"), HelpBtn);
    ini.WriteBool(s, QStringLiteral("ToolTitel"), ToolTitel);
    ini.WriteInteger(s, QStringLiteral("ToolbarMode"), ToolbarMode);
    ini.WriteBool(s, QStringLiteral("Skalierbar"), Skalierbar);
    ini.WriteBool(s, QStringLiteral("AutoSave"), AutoSave);
    ini.WriteString(s, QStringLiteral("HelpFile"), HelpFile);
    ini.WriteBool(s, QStringLiteral("ShowHint"), ShowHint);
    ini.WriteBool(s, QStringLiteral("HintBtn"), HintBtn);
    ini.WriteBool(s, QStringLiteral("PrintBtn"), PrintBtn);
    ini.WriteBool(s, QStringLiteral("CopyBtn"), CopyBtn);
    ini.WriteString(s, QStringLiteral("IconFile"), IconFile);
    ini.WriteBool(s, QStringLiteral("HWBtn"), HWBtn);
    ini.WriteInteger(s, QStringLiteral("Color"), int32_t(Color));
    ini.WriteBool(s, QStringLiteral("FullScreen"), FullScreen);
    ini.WriteInteger(s, QStringLiteral("Window state"), WindowState);
    ini.WriteInteger(s, QStringLiteral("Left"), Left);
    ini.WriteInteger(s, QStringLiteral("Top"), Top);
    ini.WriteInteger(s, QStringLiteral("Width"), Width);
    ini.WriteInteger(s, QStringLiteral("Height"), Height);
}

namespace {

int InRange(const IniFile &ini, const QString &key, int def, int low, int high)
{
    const int v = ini.ReadInteger(TPanelWindowSettings::kSection, key, def);
    return v >= low && v <= high ? v : def;
}

} // namespace

void TPanelWindowSettings::Read(const IniFile &ini, bool geometry)
{
    // A default-constructed record supplies the fallback of each integer entry, so these fallbacks
    // follow the member initialisers in the header.
    const TPanelWindowSettings d;
    const QString &s = kSection;
    InternalBtn = ini.ReadBool(s, QStringLiteral("InternalBtn"), false);
    OpenBtn = ini.ReadBool(s, QStringLiteral("OpenBtn"), false);
    SaveBtn = ini.ReadBool(s, QStringLiteral("SaveBtn"), false);
    HelpBtn = ini.ReadBool(s, QStringLiteral("HelpBtn"), false);
    ToolTitel = ini.ReadBool(s, QStringLiteral("ToolTitel"), false);
    ToolbarMode = InRange(ini, QStringLiteral("ToolbarMode"), d.ToolbarMode, 0, 2);
    Skalierbar = ini.ReadBool(s, QStringLiteral("Skalierbar"), false);
    AutoSave = ini.ReadBool(s, QStringLiteral("AutoSave"), false);
    HelpFile = ini.ReadString(s, QStringLiteral("HelpFile"), QString());
    ShowHint = ini.ReadBool(s, QStringLiteral("ShowHint"), false);
    HintBtn = ini.ReadBool(s, QStringLiteral("HintBtn"), false);
    PrintBtn = ini.ReadBool(s, QStringLiteral("PrintBtn"), false);
    CopyBtn = ini.ReadBool(s, QStringLiteral("CopyBtn"), false);
    IconFile = ini.ReadString(s, QStringLiteral("IconFile"), QString());
    HWBtn = ini.ReadBool(s, QStringLiteral("HWBtn"), false);
    // The colour is not range-checked; any stored integer becomes a TColor.
    Color = TColor(ini.ReadInteger(s, QStringLiteral("Color"), int32_t(d.Color)));
    if (!geometry)
        return;
    FullScreen = ini.ReadBool(s, QStringLiteral("FullScreen"), false);
    Left = InRange(ini, QStringLiteral("Left"), d.Left, -kMaxCoordinate, kMaxCoordinate);
    Top = InRange(ini, QStringLiteral("Top"), d.Top, -kMaxCoordinate, kMaxCoordinate);
    // Width and height must be at least 1; a stored 0 gives back 600 or 400.
    Width = InRange(ini, QStringLiteral("Width"), d.Width, 1, kMaxCoordinate);
    Height = InRange(ini, QStringLiteral("Height"), d.Height, 1, kMaxCoordinate);
    WindowState = InRange(ini, QStringLiteral("Window state"), d.WindowState, 0, 2);
}

QString PanelFiles::UpperFileBaseName(const QString &path)
{
    QString name = path;
    // The later of the last '/' and the last '\' ends the folder; with neither, -1 + 1 keeps the
    // whole name.
    const int slash = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(slash + 1);
    // Only the last dot is cut, so "C:\x\a.b.est" becomes "A.B"; a name without a dot stays whole.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name.toUpper();
}

bool PanelFiles::IsOpenableHelpDocument(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Missing paths and folders are refused before the extension is looked at.
    if (!info.exists() || !info.isFile())
        return false;
    static const QStringList kDocuments{QStringLiteral("hlp"), QStringLiteral("chm"), QStringLiteral("txt"),
                                        QStringLiteral("rtf"), QStringLiteral("doc"), QStringLiteral("wri"),
                                        QStringLiteral("htm"), QStringLiteral("html"), QStringLiteral("pdf")};
    // The suffix after the last dot is compared in lower case, so "Manual.PDF" passes.
    return kDocuments.contains(info.suffix().toLower());
}
