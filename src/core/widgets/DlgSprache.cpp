/*
 * Builds a language picker that is always in German, and runs it for ChooseLanguage.
 * ChooseLanguage reads the stored index from the program folder and makes it current. It
 * preselects that index, and on OK makes the chosen row current and writes it back to the folder.
 * The combo's row number is used directly as the language index: row 0 "Deutsch", 1 "English", 2
 * "Francaise".
 */
#include "core/widgets/DlgSprache.h"
#include "core/text/Sprachen.h"
#include "core/files/WinPath.h"
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TDlgSprache::TDlgSprache(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Sprache"));

    SpracheCombo = new QComboBox(this);
    SpracheCombo->setObjectName(QStringLiteral("SpracheCombo"));
    SpracheCombo->setEditable(false);
    SpracheCombo->addItems({QStringLiteral("Deutsch"), QStringLiteral("English"),
                            QStringLiteral("Francaise")});

    OKBtn = new QPushButton(QStringLiteral("&OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);

    AbbrechenBtn = new QPushButton(QStringLiteral("&Abbrechen"), this);
    AbbrechenBtn->setObjectName(QStringLiteral("AbbrechenBtn"));
    connect(AbbrechenBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(AbbrechenBtn);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SpracheCombo);
    layout->addLayout(buttons);

    setMinimumWidth(240);
    adjustSize();
    // Centres the window on the primary screen's free area. With no primary screen, the window
    // stays where Qt places it.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

namespace Sprachen {

uint8_t ChooseLanguage(const QString &programFolder)
{
    // The stored value becomes the current index before the dialog opens, so a cancel still leaves
    // the stored language in effect.
    SetLanguageIndex(static_cast<uint8_t>(ReadLanguage(programFolder)));
    TDlgSprache dialog;
    // A stored index outside the list selects nothing.
    dialog.SpracheCombo->setCurrentIndex(LanguageIndex() < dialog.SpracheCombo->count() ? LanguageIndex() : -1);
    // Cancel, or OK while nothing is selected (index -1), keeps the index that was read from the
    // file.
    if (dialog.exec() == QDialog::Accepted && dialog.SpracheCombo->currentIndex() >= 0) {
        SetLanguageIndex(static_cast<uint8_t>(dialog.SpracheCombo->currentIndex()));
        // A failed write only warns; the new index stays current for the rest of this run.
        if (!WriteLanguage(programFolder, LanguageIndex()))
            QMessageBox::warning(nullptr, QStringLiteral("Sprache"),
                                 Pick(QStringLiteral("Die Sprachdatei \"%1\" konnte nicht geschrieben werden."),
                                      QStringLiteral("The language file \"%1\" could not be written."),
                                      QStringLiteral("Le fichier de langue \"%1\" n'a pas pu être écrit."))
                                     .arg(WinPath::Join(programFolder, QStringLiteral("SPRACHE.INI"))));
    }
    return LanguageIndex();
}

} // namespace Sprachen
