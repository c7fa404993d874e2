#pragma once
#include "core/paint/Colors.h"
#include "core/text/Extended.h"
#include <QString>
#include <QStringList>
#include <cstdint>

class ValueReader;
class ValueWriter;

// The two records a project or macro file carries of the front panel after
// its circuit: the page record of one front panel page and the record of the
// front panel window. Until the front panel exists, a project's panel is these
// records alone: they are read, kept and written back as they stand, and a
// page that holds elements cannot be read (it would have to be dropped or
// guessed at).

// Frame and colours of a page (the page's element base).
struct TPanelPageFrame {
    int BorderWidth = 0;
    int BevelWidth = 1;
    int BevelInner = 0;   // 0 none, 1 lowered, 2 raised
    int BevelOuter = 0;
    TColor HintergrundFarbe = Colors::clBtnFace;
    TColor Color = Colors::clBtnFace;
    bool FrameFollowsPanel = true;
    bool BackgroundFollowsPanel = true;

    bool operator==(const TPanelPageFrame &) const = default;
};

// The page record: Integer decoration count, the decorations (none here),
// then from version 40 on the frame.
namespace PanelPageRecord {
void WriteElements(ValueWriter &writer, const TPanelPageFrame &frame, int version);
// Throws StreamError when the page holds decorations; a version below 40
// leaves `frame` as it is.
void ReadElements(ValueReader &reader, TPanelPageFrame &frame, int version);
} // namespace PanelPageRecord

// The record of the front panel window, the last part of a project or macro
// file.
struct TFrontPanelWindowRecord {
    static constexpr int kMaxTitleLength = 50;

    // Fields 1-23.
    int Left = 10;
    int Top = 10;
    int Width = 600;
    int Height = 400;
    QString Title;
    QStringList PageNames;
    int ActivePage = 0;
    bool DlgBtn = true;
    bool OpenBtn = true;
    bool SaveBtn = true;
    bool HelpBtn = false;
    bool ToolTitel = false;
    bool Skalierbar = false;
    bool AutoSave = false;
    QString HelpFile;
    bool ShowHint = true;
    bool HintBtn = false;
    bool PrintBtn = true;
    bool CopyBtn = true;
    QString IconFile;
    bool HWBtn = false;
    TColor FrontPanelColor = Colors::clBtnFace;
    // Field 24 and the print settings (25-38), version 40 on.
    bool InternalBtn = false;
    int PictureOffsetX = 0;
    int PictureOffsetY = 0;
    int PreviewOffsetX = 0;
    int PreviewOffsetY = 0;
    int ZoomPosition = 100;
    Extended ZoomFactor = 1.0L;
    QString Headline;
    bool BlackWhite = false;
    bool CentreOnPage = true;
    bool Background = false;
    int PrinterIndex = -1;
    int Orientation = 0;
    QStringList Comments;
    // Field 39.
    int ToolbarMode = 0;

    // The window as the program creates it: title and one page named by
    // the current language.
    TFrontPanelWindowRecord();

    // Fields 1-39; a version below 40 (release 3.0) ends after field 23.
    void SaveToStream(ValueWriter &writer, int version) const;
    // A version below 3 ends after the title and gives the defaults of the
    // oldest files; a version below 40 ends after field 23 and keeps the
    // print settings and toolbar mode.
    void LoadFromStream(ValueReader &reader, int version);

    // What a new, empty project gets.
    void ResetForNewProject();

    // The record without what the window changes by itself: its place and
    // size and the page it shows are zero, every setting a user makes stays.
    TFrontPanelWindowRecord UserSettings() const;

    bool operator==(const TFrontPanelWindowRecord &) const = default;

    // "Frontplatte", "Front panel" or "Panneau de contrôle".
    static QString DefaultTitle();
    // The name of the next page: the default title, a blank and pageCount + 1.
    static QString NewPanelName(int pageCount);
    // Whether `title` is the default title of one of the languages.
    static bool IsDefaultTitle(const QString &title);
    // Whether `name` is a page name NewPanelName gives in one of the
    // languages.
    static bool IsDefaultPanelName(const QString &name);
};

// The front panel of a project as the files carry it: the page record of
// the main design and the window record.
struct TPanelRecords {
    TPanelPageFrame MainPage;
    TFrontPanelWindowRecord Window;

    // What emptying the project leaves: the window's defaults of a new
    // project and the main design's frame.
    void ResetForNewProject();
    bool operator==(const TPanelRecords &) const = default;
};
