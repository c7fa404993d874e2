/*
 * Builds the updater window and drives InternetUpdate from its buttons. The constructor lays out a
 * black panel of caption and value rows, the search and download buttons, a progress row and a
 * bottom row. It then sets the texts in the current language and installs the default message-box
 * and start callbacks, which tests may replace. Searching fills the date, size and status from
 * m_logic and enables the download only when an update was found. Downloading disables search and
 * close and shows progress in kilobytes while pumping events so that cancel can set m_abort; it
 * then acts on the outcome and the checksum verdict and restores the buttons.
 */
#include "core/widgets/InternetUpdater.h"
#include "core/text/LanguageLocale.h"
#include "core/text/Sprachen.h"
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

// Text colours of the status line: recommended and up to date.
const QColor TIUpdater::kRecommended(255, 128, 128);
const QColor TIUpdater::kUpToDate(179, 255, 179);

namespace {

// The literals are UTF-8 source text with umlauts and accents, so they go through
// QString::fromUtf8.
QString Pick(const char *de, const char *en, const char *fr)
{
    return Sprachen::Pick(QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(fr));
}

void Colour(QLabel *label, const QColor &colour)
{
    // The label's own style sheet takes precedence over the panel's silver QLabel rule.
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colour.name()));
}

} // namespace

TIUpdater::TIUpdater(UpdateDownloader &downloader, const UpdateSettings &settings, const QDateTime &programDate,
                     QWidget *parent)
    : QDialog(parent), DownloadFolder(QDir::currentPath()),
      m_logic(downloader, settings, Sprachen::LanguageIndex(), programDate)
{
    setObjectName(QStringLiteral("IUpdater"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    auto *column = new QVBoxLayout(this);

    auto *panel = new QFrame(this);
    panel->setStyleSheet(QStringLiteral("QFrame { background: black; } QLabel { color: silver; }"));
    auto *grid = new QGridLayout(panel);
    const auto row = [&](int r, QLabel *&value, const QString &name) {
        auto *caption = new QLabel(panel);
        caption->setObjectName(QStringLiteral("caption%1").arg(r));
        value = new QLabel(QStringLiteral("???"), panel);
        value->setObjectName(name);
        grid->addWidget(caption, r, 0);
        grid->addWidget(value, r, 1);
    };
    row(0, L_PrgDatum, QStringLiteral("L_PrgDatum"));
    row(1, L_UpdateDatum, QStringLiteral("L_UpdateDatum"));
    row(2, L_UpdateSize, QStringLiteral("L_UpdateSize"));
    L_Status = new QLabel(panel);
    L_Status->setAlignment(Qt::AlignCenter);
    // The status line spans both columns beneath the three rows.
    grid->addWidget(L_Status, 3, 0, 1, 2);
    column->addWidget(panel);

    B_SucheUpdates = new QPushButton(this);
    B_Download = new QPushButton(this);
    // Enabled only after a search finds an update.
    B_Download->setEnabled(false);
    column->addWidget(B_SucheUpdates);
    column->addWidget(B_Download);
    auto *progressRow = new QHBoxLayout;
    ProgressBar = new QProgressBar(this);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    B_DownloadAbbruch = new QPushButton(this);
    B_DownloadAbbruch->setEnabled(false);
    progressRow->addWidget(ProgressBar, 1);
    progressRow->addWidget(B_DownloadAbbruch);
    column->addLayout(progressRow);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    auto *bottom = new QHBoxLayout;
    cb_Auto = new QCheckBox(this);
    cb_Auto->setVisible(false);
    B_Beenden = new QPushButton(this);
    bottom->addWidget(cb_Auto, 1);
    bottom->addWidget(B_Beenden);
    column->addLayout(bottom);
    // This must follow the rows' creation: ApplyLanguage dereferences what findChild returns for
    // each caption name.
    ApplyLanguage();

    L_PrgDatum->setText(Sprachen::DateText(programDate.date()));

    connect(B_SucheUpdates, &QPushButton::clicked, this, &TIUpdater::B_SucheUpdatesClick);
    connect(B_Download, &QPushButton::clicked, this, &TIUpdater::B_DownloadClick);
    connect(B_DownloadAbbruch, &QPushButton::clicked, this, &TIUpdater::B_DownloadAbbruchClick);
    connect(B_Beenden, &QPushButton::clicked, this, &QDialog::reject);

    // Defaults for the message callbacks; tests assign their own after construction.
    ShowError = [this](const QString &caption, const QString &text) {
        QMessageBox::critical(this, caption, text);
    };
    ShowInformation = [this](const QString &caption, const QString &text) {
        QMessageBox::warning(this, caption, text);
    };
    AskOkCancel = [this](const QString &caption, const QString &text) {
        return QMessageBox::question(this, caption, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    StartUpdate = [](const QString &file) { QDesktopServices::openUrl(QUrl::fromLocalFile(file)); };
    // Any connection failure shows the fixed text; the text passed by m_logic is not shown.
    m_logic.OnConnectFailed = [this](const QString &) {
        ShowError(QStringLiteral("Update"), ConnectFailedText());
    };
}

void TIUpdater::ApplyLanguage()
{
    setWindowTitle(Pick("Internet Update", "Internet Update", "Mise à jour Internet"));
    // findChild searches recursively, which reaches the captions inside the panel.
    findChild<QLabel *>(QStringLiteral("caption0"))
        ->setText(Pick("Aktuelle Programmversion vom:", "Current version from:", "Version courante du:"));
    findChild<QLabel *>(QStringLiteral("caption1"))
        ->setText(Pick("Verfügbares Update vom:", "Available update from:", "Version disponible:"));
    findChild<QLabel *>(QStringLiteral("caption2"))->setText(Pick("Dateigrösse:", "Filesize:", "Taille du fichier:"));
    B_SucheUpdates->setText(Pick("&Suche nach verfügbarem Update...", "&Search for update...",
                                 "&Recherche d´une mise à jour..."));
    B_Download->setText(Pick("&Update starten...", "Start &update...", "&Début de la mise à jour..."));
    B_DownloadAbbruch->setText(Pick("&Abbrechen", "C&ancel", "&Annuler"));
    B_Beenden->setText(Pick("&Beenden", "&Close", "&Fermer"));
    cb_Auto->setText(Pick("Au&tomatisch benachrichtigen", "Au&tomatic notification", "&Information automatique"));
}

QString TIUpdater::ConnectFailedText()
{
    return Pick("Es kann keine Verbindung zum Server aufgebaut werden.", "Can´t connect to the server.",
                "Can´t connect to the server.");
}

QString TIUpdater::AskStartText()
{
    return Pick("Programm beenden und Update starten?", "Exit program and start update?",
                "Sortez le programme et commencez la mise à jour ?");
}

QString TIUpdater::MismatchText()
{
    return Pick("Die Prüfsumme des Updates stimmt nicht mit der auf dem Server überein. Das Update wird weder "
                "gespeichert noch gestartet.",
                "The update's checksum does not match the one on the server. The update is neither saved nor "
                "started.",
                "La somme de contrôle de la mise à jour ne correspond pas à celle du serveur. La mise à jour "
                "n´est ni enregistrée ni lancée.");
}

QString TIUpdater::NoChecksumText()
{
    return Pick("Der Server nennt keine Prüfsumme für das Update. Es wird weder gespeichert noch gestartet.",
                "The server publishes no checksum for the update. It is neither saved nor started.",
                "Le serveur ne publie aucune somme de contrôle pour la mise à jour. Elle n´est ni enregistrée ni "
                "lancée.");
}

// Of these three buttons, only cancel is usable while busy; callers set B_Download themselves.
void TIUpdater::SetBusy(bool busy)
{
    B_SucheUpdates->setEnabled(!busy);
    B_Beenden->setEnabled(!busy);
    B_DownloadAbbruch->setEnabled(busy);
}

void TIUpdater::B_SucheUpdatesClick()
{
    // Both buttons stay disabled while FindUpdate runs, so a second search or a download cannot
    // start midway.
    B_SucheUpdates->setEnabled(false);
    B_Download->setEnabled(false);
    const bool found = m_logic.FindUpdate();
    if (found) {
        L_UpdateDatum->setText(Sprachen::DateText(m_logic.Update().date));
        // Bytes become rounded kilobytes: 1,536,000 bytes give 1500 kB, and 512 bytes give 0.5,
        // which llround makes 1 kB.
        L_UpdateSize->setText(QString::number(std::llround(double(m_logic.Update().size) / 1024.0)) +
                              QStringLiteral(" kB"));
    } else {
        L_UpdateDatum->setText(QStringLiteral("???"));
        L_UpdateSize->setText(QStringLiteral("???"));
        // The status is cleared so that the verdict of an earlier search does not remain.
        L_Status->clear();
    }
    B_Download->setEnabled(found);
    B_SucheUpdates->setEnabled(true);
    if (!found)
        return;
    // Newer decides between the red recommendation and the green up-to-date note.
    if (m_logic.Newer()) {
        L_Status->setText(Pick("Aktualisierung empfohlen!", "Update recommended!", "Mise à jour recommandé!"));
        Colour(L_Status, kRecommended);
    } else {
        L_Status->setText(Pick("+++ aktuell +++", "+++ up-to-date +++", "+++ à jour +++"));
        Colour(L_Status, kUpToDate);
    }
}

void TIUpdater::B_DownloadClick()
{
    // Any cancel from an earlier run is dropped before this one starts.
    m_abort = false;
    B_Download->setEnabled(false);
    SetBusy(true);
    // The progress counts in kilobytes, so that large files fit the bar.
    ProgressBar->setRange(0, int(std::max<qint64>(1, m_logic.Update().size / 1024)));
    ProgressBar->setValue(0);
    const InternetUpdate::Download result = m_logic.DownloadTo(DownloadFolder, [this](qint64 received) {
        // The clamp keeps the bar at its maximum if more bytes arrive than the server announced.
        ProgressBar->setValue(int(std::min<qint64>(received / 1024, ProgressBar->maximum())));
        // Keeps the window answering, so that the cancel button works.
        QCoreApplication::processEvents();
        // Returning false is how a cancel click reaches DownloadTo.
        return !m_abort;
    });
    switch (result.outcome) {
    // After a cancel the bar is emptied; a failure keeps the bar where it stopped.
    case UpdateDownloader::Outcome::Cancelled: ProgressBar->setValue(0); break;
    case UpdateDownloader::Outcome::Failed: ShowError(QStringLiteral("Update"), result.error); break;
    case UpdateDownloader::Outcome::Done:
        // The update starts only when the download is done, the checksum is neither mismatched nor
        // missing, and the user answers OK.
        if (result.check == InternetUpdate::Check::Mismatch) {
            ShowInformation(QStringLiteral("Update"), MismatchText());
        } else if (result.check == InternetUpdate::Check::NoChecksum) {
            ShowInformation(QStringLiteral("Update"), NoChecksumText());
        } else if (AskOkCancel(Pick("Update", "Update", "Mise à jour"), AskStartText())) {
            StartUpdate(result.file);
        }
        break;
    }
    // The cancel button is still enabled while the messages show, so a click there must not carry
    // over to the next download.
    m_abort = false;
    SetBusy(false);
    // Re-enabled whatever the outcome, since the found update is still known.
    B_Download->setEnabled(true);
}

// The flag only takes effect at the next progress callback, so the download stops after its
// current chunk.
void TIUpdater::B_DownloadAbbruchClick() { m_abort = true; }
