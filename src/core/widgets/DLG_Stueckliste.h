#pragma once
#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPrinter;
class THelpButton;
class QToolButton;

// The parts list window: the list as plain text lines, which the user can
// print, save as a text file or replace by a loaded one, and the two options
// the list is built with. Clicking an option asks for the list again.
class TSList : public QDialog {
    Q_OBJECT
public:
    static constexpr int32_t kHelpId = 12000;
    // The printer font's height: the printer's resolution divided by this.
    static constexpr int kPrintFontDivisor = 7;
    static constexpr int kPrintLeadingEmptyLines = 3;

    explicit TSList(QWidget *parent = nullptr);

    QPlainTextEdit *Memo = nullptr;
    QCheckBox *CB_Makros = nullptr;
    QCheckBox *CB_Gruppen = nullptr;
    QToolButton *SB_Load = nullptr;
    QToolButton *SB_Save = nullptr;
    QToolButton *SB_Print = nullptr;
    // At the right end of the tool row: the window has no button row.
    THelpButton *HelpBtn = nullptr;

    QStringList Lines() const;
    void SetLines(const QStringList &lines);
    // The window's tool tips follow the main window's setting.
    void SetHintsShown(bool shown);
    bool HintsShown() const { return m_hintsShown; }

    // Text files in Windows-1252, lines ended by CR LF. False, with the
    // reason in the current language, when the file cannot be read or
    // written; the list (or the old file) then stays as it was.
    bool LoadFile(const QString &fileName, QString *error);
    bool SaveFile(const QString &fileName, QString *error) const;
    // The lines as they go to the printer: three empty lines, then every
    // line with a tab in front.
    static QStringList PrintLines(const QStringList &lines);
    // True when the lines went to the printer.
    bool PrintTo(QPrinter &printer) const;

    // The file dialog; tests replace it. An empty name means cancelled.
    std::function<QString(bool save)> ChooseFileName;

    void LoadClick();
    void SaveClick();
    // The print set-up, then the print. A printer that prints into a file
    // writes it as a save does (PrintToFile::Print): a file that may not be
    // written is refused, and that and a print that cannot start show why.
    void PrintClick();

signals:
    void optionsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ApplyLanguage();
    bool m_hintsShown = true;
};
