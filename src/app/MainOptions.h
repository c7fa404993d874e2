#pragma once
#include <QRect>
#include <QString>

class IniFile;

// The main window's part of the options file "Settings\EXPZEN.INI": the
// sections OPTIONS, HAUPTFENSTER and DIRECTORIES with their defaults. The
// front panel keys are kept and written back as they were read until the
// front panel window takes them over.
struct MainOptions {
    static constexpr int kDefaultFPGridColor = 12632256;

    // OPTIONS
    bool Raster = false;
    bool FPGridVisible = false;
    int FPGridColor = kDefaultFPGridColor;
    int FPGrid = 16;
    bool UpdateInfo = false;
    bool TextOnly = false;
    bool ComponentHint = true;
    bool Hint = true;
    bool FPMax = false;
    QRect FPBounds{185, 80, 300, 200};
    // HAUPTFENSTER
    bool Max = true;
    QRect Bounds;
    // DIRECTORIES
    QString Macros;
    QString Projects;

    // "Settings\EXPZEN.INI" in the program folder.
    static QString FileName(const QString &programFolder);

    // OPTIONS and HAUPTFENSTER; the window's own bounds are the defaults of
    // X, Y, W and H.
    void ReadWindowOptions(const IniFile &ini, const QRect &currentBounds);
    // DIRECTORIES with the given defaults.
    void ReadDirectories(const IniFile &ini, const QString &macroDefault, const QString &projectsDefault);
    // The three sections, key by key in the order the program writes them.
    void Write(IniFile &ini) const;
};
