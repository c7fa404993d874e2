#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QPushButton;

// The language dialog: a list of the three languages with OK and cancel. It
// is German only, whatever the current language.
class TDlgSprache : public QDialog {
    Q_OBJECT
public:
    explicit TDlgSprache(QWidget *parent = nullptr);

    QComboBox *SpracheCombo;
    QPushButton *OKBtn;
    QPushButton *AbbrechenBtn;
};

namespace Sprachen {

// Shows the language dialog with the language of programFolder's
// "SPRACHE.INI" selected (that value also becomes the language index). On OK
// the chosen language becomes the index and is written to the file; on cancel
// nothing changes. Returns the language index.
uint8_t ChooseLanguage(const QString &programFolder);

} // namespace Sprachen
