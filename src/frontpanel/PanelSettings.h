#pragma once
#include "core/paint/Colors.h"
#include <QString>

class IniFile;

// Section "Zentrova" of a settings file ("*.EST") and of the element-state
// file: the window options and geometry. Values read are range-checked; an
// entry out of range takes its default.
struct TPanelWindowSettings {
    static inline const QString kSection = QStringLiteral("Zentrova");
    static inline const QString kProjectKey = QStringLiteral("Project");
    static inline const QString kInvalidProject = QStringLiteral("ERROR");
    static constexpr int kMaxCoordinate = 32767;

    bool InternalBtn = false;
    bool OpenBtn = false;
    bool SaveBtn = false;
    bool HelpBtn = false;
    bool ToolTitel = false;
    int ToolbarMode = 1; // 0 open, 1 automatic, 2 closed
    bool Skalierbar = false;
    bool AutoSave = false;
    QString HelpFile;
    bool ShowHint = false;
    bool HintBtn = false;
    bool PrintBtn = false;
    bool CopyBtn = false;
    QString IconFile;
    bool HWBtn = false;
    TColor Color = Colors::clBtnFace;
    bool FullScreen = false;
    int WindowState = 0; // 0 normal, 1 minimised, 2 maximised
    int Left = 10;
    int Top = 10;
    int Width = 600;
    int Height = 400;

    // Keys "InternalBtn" .. "Height" in this order (no "Project").
    void Write(IniFile &ini) const;
    // Reads every key with its default; with `geometry` false (a settings
    // list load) "FullScreen", the bounds and the window state are not read
    // and keep their values.
    void Read(const IniFile &ini, bool geometry);

    bool operator==(const TPanelWindowSettings &) const = default;
};

namespace PanelFiles {
// The file name without folder and extension, upper case ("\" and "/" both
// separate folders).
QString UpperFileBaseName(const QString &path);
// The element-state file's name: TSimulationControl::ElementStateFileName.
// A help document named by a settings file or the panel options is opened
// only when it is an existing regular file with one of the help filter's
// document extensions (HLP, CHM, TXT, RTF, DOC, WRI, HTM, HTML, PDF).
bool IsOpenableHelpDocument(const QString &path);
} // namespace PanelFiles
