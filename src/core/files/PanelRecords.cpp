/*
 * Writes and reads the two front panel records of a project or macro file, ending each record
 * early for older file versions. The page record is a decoration count, which must be zero,
 * followed from version 40 on by the frame. The window record always holds position, size and
 * title, then the buttons and settings unless the version is below 3, then the print settings and
 * toolbar mode from version 40 on. Default titles and page names come from the current language,
 * and the IsDefault checks recognise them in all three languages.
 */
#include "core/files/PanelRecords.h"
#include "core/text/Sprachen.h"
#include "core/stream/ValueStream.h"
#include <algorithm>

namespace {

// From this version on, the page frame and the window's print settings and toolbar mode are part
// of the records. Below it, both records end early.
constexpr int kFirstRelease40Version = 40;
// Below this version, the window record holds nothing after the title.
constexpr int kFirstFullWindowVersion = 3;

} // namespace

// --- Page record --------------------------------------------------------------------------

void PanelPageRecord::WriteElements(ValueWriter &writer, const TPanelPageFrame &frame, int version)
{
    // The count is always zero because no decorations are kept. ReadElements refuses any other
    // count.
    writer.WriteInteger(0);
    if (version < kFirstRelease40Version)
        return;
    writer.WriteInteger(frame.BorderWidth);
    writer.WriteInteger(frame.BevelWidth);
    writer.WriteInteger(frame.BevelInner);
    writer.WriteInteger(frame.BevelOuter);
    writer.WriteInteger(int32_t(frame.HintergrundFarbe));
    writer.WriteInteger(int32_t(frame.Color));
    writer.WriteBoolean(frame.FrameFollowsPanel);
    writer.WriteBoolean(frame.BackgroundFollowsPanel);
}

void PanelPageRecord::ReadElements(ValueReader &reader, TPanelPageFrame &frame, int version)
{
    // The position is taken before the count so that the message names where the page record
    // starts.
    const qsizetype at = reader.Position();
    const int32_t decorations = reader.ReadInteger();
    // A nonzero count means decoration data follows, which is not read here. Reading stops with a
    // StreamError instead of going on into those bytes.
    if (decorations != 0)
        throw StreamError(Sprachen::Pick(
            QStringLiteral("Die Frontplatte an Position %1 enthält %2 Elemente; Frontplatten-Elemente können in dieser Version nicht gelesen werden.").arg(at).arg(decorations),
            QStringLiteral("The front panel at position %1 holds %2 elements; front panel elements cannot be read in this version.").arg(at).arg(decorations),
            QStringLiteral("Le panneau de contrôle à la position %1 contient %2 éléments ; les éléments de panneau ne peuvent pas être lus dans cette version.").arg(at).arg(decorations)));
    // Below version 40 the caller's frame stays exactly as it was.
    if (version < kFirstRelease40Version)
        return;
    // Reads into a local frame and assigns it at the end, so a read that throws part way leaves
    // `frame` untouched.
    TPanelPageFrame read;
    read.BorderWidth = reader.ReadInteger();
    read.BevelWidth = reader.ReadInteger();
    read.BevelInner = reader.ReadInteger();
    read.BevelOuter = reader.ReadInteger();
    // Colours come back from signed 32-bit integers, matching the int32_t cast in WriteElements.
    read.HintergrundFarbe = TColor(reader.ReadInteger());
    read.Color = TColor(reader.ReadInteger());
    read.FrameFollowsPanel = reader.ReadBoolean();
    read.BackgroundFollowsPanel = reader.ReadBoolean();
    frame = read;
}

// --- Window record ------------------------------------------------------------------------

TFrontPanelWindowRecord::TFrontPanelWindowRecord()
    : Title(DefaultTitle()), PageNames{NewPanelName(0)}
{
}

QString TFrontPanelWindowRecord::DefaultTitle()
{
    return Sprachen::Pick(QStringLiteral("Frontplatte"), QStringLiteral("Front panel"),
                          QStringLiteral("Panneau de contrôle"));
}

// The page number counts from one. For example, pageCount 0 in English gives "Front panel 1".
QString TFrontPanelWindowRecord::NewPanelName(int pageCount)
{
    return DefaultTitle() + QLatin1Char(' ') + QString::number(pageCount + 1);
}

bool TFrontPanelWindowRecord::IsDefaultTitle(const QString &title)
{
    return title == QStringLiteral("Frontplatte") || title == QStringLiteral("Front panel") ||
           title == QStringLiteral("Panneau de contrôle");
}

bool TFrontPanelWindowRecord::IsDefaultPanelName(const QString &name)
{
    // Splits at the last blank so that a title containing blanks still works: "Panneau de contrôle
    // 2" gives the title "Panneau de contrôle" and the number "2". A name with no blank, or with a
    // blank only at the front, leaves number false.
    const qsizetype blank = name.lastIndexOf(QLatin1Char(' '));
    bool number = false;
    if (blank > 0)
        name.mid(blank + 1).toInt(&number);
    return number && IsDefaultTitle(name.left(blank));
}

// AutoSave is turned on here, unlike the constructor's default. Fields not set here keep their
// current values: the place and size, ShowHint, the hint, print, copy and HW buttons, the icon
// file, InternalBtn and the print settings.
void TFrontPanelWindowRecord::ResetForNewProject()
{
    Title = DefaultTitle();
    PageNames = QStringList{NewPanelName(0)};
    ActivePage = 0;
    SaveBtn = true;
    OpenBtn = true;
    DlgBtn = true;
    HelpBtn = false;
    ToolTitel = false;
    Skalierbar = false;
    AutoSave = true;
    HelpFile.clear();
    FrontPanelColor = Colors::clBtnFace;
}

void TFrontPanelWindowRecord::SaveToStream(ValueWriter &writer, int version) const
{
    // Position and size go out as raw 16-bit values, so only values within that range come back
    // unchanged.
    writer.WriteRawI16(int16_t(Left));
    writer.WriteRawI16(int16_t(Top));
    writer.WriteRawI16(int16_t(Width));
    writer.WriteRawI16(int16_t(Height));
    writer.WriteRawShortString(Title, kMaxTitleLength);
    writer.WriteStringList(PageNames);
    writer.WriteInteger(ActivePage);
    writer.WriteBoolean(DlgBtn);
    writer.WriteBoolean(OpenBtn);
    writer.WriteBoolean(SaveBtn);
    writer.WriteBoolean(HelpBtn);
    writer.WriteBoolean(ToolTitel);
    writer.WriteBoolean(Skalierbar);
    writer.WriteBoolean(AutoSave);
    writer.WriteString(HelpFile);
    writer.WriteBoolean(ShowHint);
    writer.WriteBoolean(HintBtn);
    writer.WriteBoolean(PrintBtn);
    writer.WriteBoolean(CopyBtn);
    writer.WriteString(IconFile);
    writer.WriteBoolean(HWBtn);
    // The window colour is a raw unsigned 32-bit value, whereas the page frame's colours go
    // through WriteInteger.
    writer.WriteRawU32(FrontPanelColor);
    // A version below 40 ends the record here, after the window colour.
    if (version < kFirstRelease40Version)
        return;
    writer.WriteBoolean(InternalBtn);
    writer.WriteInteger(PictureOffsetX);
    writer.WriteInteger(PictureOffsetY);
    writer.WriteInteger(PreviewOffsetX);
    writer.WriteInteger(PreviewOffsetY);
    writer.WriteInteger(ZoomPosition);
    writer.WriteFloat(ZoomFactor);
    writer.WriteString(Headline);
    writer.WriteBoolean(BlackWhite);
    writer.WriteBoolean(CentreOnPage);
    writer.WriteBoolean(Background);
    writer.WriteInteger(PrinterIndex);
    writer.WriteInteger(Orientation);
    writer.WriteStringList(Comments);
    writer.WriteInteger(ToolbarMode);
}

void TFrontPanelWindowRecord::LoadFromStream(ValueReader &reader, int version)
{
    // Read into a copy: a record that breaks off leaves the window as it was.
    TFrontPanelWindowRecord r = *this;
    r.Left = reader.ReadRawI16();
    r.Top = reader.ReadRawI16();
    r.Width = reader.ReadRawI16();
    r.Height = reader.ReadRawI16();
    r.Title = reader.ReadRawShortString(kMaxTitleLength);
    // Below version 3 nothing follows the title. The remaining fields get the oldest files'
    // defaults, which differ from the constructor's: every button off, Skalierbar and AutoSave on.
    // The print settings keep what the record held.
    if (version < kFirstFullWindowVersion) {
        r.PageNames = QStringList{NewPanelName(0)};
        r.ActivePage = 0;
        r.DlgBtn = r.OpenBtn = r.SaveBtn = r.HelpBtn = r.ToolTitel = false;
        r.HintBtn = r.PrintBtn = r.CopyBtn = r.HWBtn = false;
        r.ToolbarMode = 0;
        r.Skalierbar = r.AutoSave = true;
        r.HelpFile.clear();
        r.ShowHint = true;
        r.IconFile.clear();
        r.FrontPanelColor = Colors::clBtnFace;
        *this = r;
        return;
    }
    r.PageNames = reader.ReadStringList();
    r.ActivePage = reader.ReadInteger();
    r.DlgBtn = reader.ReadBoolean();
    r.OpenBtn = reader.ReadBoolean();
    r.SaveBtn = reader.ReadBoolean();
    r.HelpBtn = reader.ReadBoolean();
    r.ToolTitel = reader.ReadBoolean();
    r.Skalierbar = reader.ReadBoolean();
    r.AutoSave = reader.ReadBoolean();
    r.HelpFile = reader.ReadString();
    r.ShowHint = reader.ReadBoolean();
    r.HintBtn = reader.ReadBoolean();
    r.PrintBtn = reader.ReadBoolean();
    r.CopyBtn = reader.ReadBoolean();
    r.IconFile = reader.ReadString();
    r.HWBtn = reader.ReadBoolean();
    r.FrontPanelColor = reader.ReadRawU32();
    // For versions 3 to 39, InternalBtn is reset to false. The print settings and ToolbarMode keep
    // the values the record already had.
    if (version < kFirstRelease40Version) {
        r.InternalBtn = false;
        *this = r;
        return;
    }
    r.InternalBtn = reader.ReadBoolean();
    r.PictureOffsetX = reader.ReadInteger();
    r.PictureOffsetY = reader.ReadInteger();
    r.PreviewOffsetX = reader.ReadInteger();
    r.PreviewOffsetY = reader.ReadInteger();
    r.ZoomPosition = reader.ReadInteger();
    r.ZoomFactor = reader.ReadFloat();
    r.Headline = reader.ReadString();
    r.BlackWhite = reader.ReadBoolean();
    r.CentreOnPage = reader.ReadBoolean();
    r.Background = reader.ReadBoolean();
    r.PrinterIndex = reader.ReadInteger();
    r.Orientation = reader.ReadInteger();
    r.Comments = reader.ReadStringList();
    r.ToolbarMode = reader.ReadInteger();
    *this = r;
}

// Comparing two results with operator== therefore ignores differences in place, size and shown
// page.
TFrontPanelWindowRecord TFrontPanelWindowRecord::UserSettings() const
{
    TFrontPanelWindowRecord r = *this;
    r.Left = 0;
    r.Top = 0;
    r.Width = 0;
    r.Height = 0;
    r.ActivePage = 0;
    return r;
}

void TPanelRecords::ResetForNewProject()
{
    // The main page frame goes back to the struct's member defaults.
    MainPage = TPanelPageFrame();
    Window.ResetForNewProject();
}
