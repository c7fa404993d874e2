#pragma once
#include "core/update/InternetUpdate.h"
#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// The updater window: the running program's date beside the date and size
// of the update on the server, the search, the download with its progress
// and cancel, and the box for the automatic check after start.
//
// The downloaded program is started only when its published SHA-256 sum
// matches and the user agrees; otherwise the window says why and the file
// stays where it was saved.
class TIUpdater : public QDialog {
    Q_OBJECT
public:
    static const QColor kRecommended; // light red
    static const QColor kUpToDate;    // light green

    TIUpdater(UpdateDownloader &downloader, const UpdateSettings &settings, const QDateTime &programDate,
              QWidget *parent = nullptr);

    QLabel *L_PrgDatum = nullptr;
    QLabel *L_UpdateDatum = nullptr;
    QLabel *L_UpdateSize = nullptr;
    QLabel *L_Status = nullptr;
    QPushButton *B_SucheUpdates = nullptr;
    QPushButton *B_Download = nullptr;
    QPushButton *B_DownloadAbbruch = nullptr;
    QPushButton *B_Beenden = nullptr;
    QProgressBar *ProgressBar = nullptr;
    QCheckBox *cb_Auto = nullptr;

    InternetUpdate &Logic() { return m_logic; }
    bool UpdateAvailable() { return m_logic.UpdateAvailable(); }

    void B_SucheUpdatesClick();
    void B_DownloadClick();
    void B_DownloadAbbruchClick();

    // Where the update program is saved (the current working folder).
    QString DownloadFolder;
    // Message boxes and the start of the update; tests replace them.
    std::function<void(const QString &caption, const QString &text)> ShowError;
    std::function<void(const QString &caption, const QString &text)> ShowInformation;
    std::function<bool(const QString &caption, const QString &text)> AskOkCancel;
    // Ends the program and starts the checked update program.
    std::function<void(const QString &file)> StartUpdate;

    // Texts of the window's messages, in the current language.
    static QString ConnectFailedText();
    static QString AskStartText();
    static QString MismatchText();
    static QString NoChecksumText();

private:
    void ApplyLanguage();
    void SetBusy(bool busy);

    InternetUpdate m_logic;
    bool m_abort = false;
};
