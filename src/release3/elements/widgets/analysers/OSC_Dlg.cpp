/*
 * The scope element's dialog builds a colour group and a help button, takes its captions from the
 * Texts and Items tables, shows the window's colour style on Fill and writes the chosen index back
 * on Apply. AskScopeThreshold30 stands apart: it edits the scope window's trigger threshold in the
 * fixed-value dialog.
 */
#include "release3/elements/widgets/analysers/OSC_Dlg.h"
#include "core/text/Sprachen.h"
#include "frontpanel/ElementGeometry.h"
#include "release3/widgets/components/SharedDlgs30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include "release3/Texts30.h"
#include "props/HelpButton.h"
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace DialogParts30;

namespace {
// The oscilloscope's topic of the application help.
constexpr int kScopeHelpContext = 18075;
// Used both as the combo's first items and as the German column of Items, so the two stay in the
// same order.
const QStringList kColoursDe{QStringLiteral("Blau"), QStringLiteral("Grün"), QStringLiteral("Gelb")};
} // namespace

TOSC_Dlg::TOSC_Dlg(QWidget *owner) : TElementDlg30<TFP_Scope>(owner)
{
    setObjectName(QStringLiteral("TOSC_Dlg"));
    setWindowTitle(QStringLiteral("Eigenschaften"));
    KeepTitleWhole();
    // The text tables address widgets by object name; these lines give the base's two buttons
    // theirs.
    Button1->setObjectName(QStringLiteral("OKBtn"));
    Button2->setObjectName(QStringLiteral("CancelBtn"));
    GB_Hint->hide();
    auto *row = new QHBoxLayout;
    auto *colour = Group(QStringLiteral("GroupBox1"), QStringLiteral("Farbe"), this);
    ColorCombo = DropDown(QStringLiteral("ColorCombo"), kColoursDe, colour);
    (new QVBoxLayout(colour))->addWidget(ColorCombo);
    row->addWidget(colour, 1);
    // The form's own help button beside the colour, in place of the one
    // at the foot.
    HelpBtn = HelpButton();
    HelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    row->addWidget(HelpBtn, 0, Qt::AlignBottom);
    Body()->addLayout(row);
    SetHelpContext(kScopeHelpContext);
    ApplyTexts(Texts(), Items());
}

const TextTable30 &TOSC_Dlg::Texts()
{
    static const TextTable30 table =
        TextTable30{
            {QStringLiteral("TOSC_Dlg"), QStringLiteral("Eigenschaften"), QStringLiteral("Properties"),
             QStringLiteral("Propriétés")},
            {QStringLiteral("GroupBox1"), QStringLiteral("Farbe"), QStringLiteral("Colour"), QStringLiteral("Couleur")},
            {QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QStringLiteral("&Help"), QStringLiteral("&Aide")},
        }
            .Add(Texts30::CommonButtons());
    return table;
}

const std::vector<ItemsRow30> &TOSC_Dlg::Items()
{
    static const std::vector<ItemsRow30> items{
        {QStringLiteral("ColorCombo"), kColoursDe, {QStringLiteral("Blue"), QStringLiteral("Green"), QStringLiteral("Yellow")},
         {QStringLiteral("Bleu"), QStringLiteral("Vert"), QStringLiteral("Jaune")}},
    };
    return items;
}

void TOSC_Dlg::Fill(const TFP_Scope &scope)
{
    // A style outside 0 .. 2 shows as the nearest entry, e.g. 5 as the third; OK then writes that
    // index back.
    ColorCombo->setCurrentIndex(std::clamp(scope.Window().FarbStil(), 0, 2));
}

void TOSC_Dlg::Apply(TFP_Scope &scope)
{
    scope.Window().SetFarbStil(ColorCombo->currentIndex());
}

int AskScopeThreshold30(TOscillograph &window)
{
    TFestwertDlg dialog;
    // Passing the dialog's own flags keeps it a separate dialog window while it is parented to the
    // scope window.
    dialog.setParent(&window, dialog.windowFlags());
    dialog.setWindowTitle(Sprachen::Pick(QStringLiteral("Triggerschwelle"), QStringLiteral("Trigger voltage"),
                                         QStringLiteral("Tension de seuil")));
    QLocale system;
    // In a locale that groups thousands with a comma, 1234.5 would otherwise appear as 1,234.5,
    // and reading back takes a comma as the decimal point.
    system.setNumberOptions(QLocale::OmitGroupSeparator);
    dialog.Wert->setText(system.toString(window.Threshold(), 'g', 15));
    const int result = dialog.exec();
    // Only OK stores the value; Cancel leaves the threshold, and the result goes back to the
    // caller either way.
    if (result == TDialog30::mrOK)
        window.SetThreshold(double(ElementText::TextToFloat(dialog.Wert->text())));
    return result;
}
