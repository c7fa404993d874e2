#include "release3/elements/widgets/switches/SchalterDlg30.h"
#include "frontpanel/widgets/switches/Schalter.h"
#include "release3/elements/leds/LedRules30.h"
#include "release3/elements/widgets/common/DialogParts30.h"
#include "release3/elements/widgets/leds/LampeDlg.h"
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

TSchalterDlg30::TSchalterDlg30(QWidget *parent) : TSchalterDlg(parent)
{
    // No hotkeys in this edition.
    delete HotBtn;
    HotBtn = nullptr;

    // The lamp look: the named colours and the angle buttons take the places
    // of the swatch and the angle list, which stay hidden behind them.
    auto *grid = static_cast<QGridLayout *>(Groups[3]->layout());
    PlastikColShape->hide();
    cbWinkel->hide();
    // The same eight colours as the plastic lamp's dialog.
    CB_Farbe = DialogParts30::DropDown(QStringLiteral("CB_Farbe"), Texts30::Items(TLampeDlg::Items().front()), Groups[3]);
    grid->addWidget(CB_Farbe, 0, 1);
    auto *angles = new QWidget(Groups[3]);
    auto *row = new QHBoxLayout(angles);
    row->setContentsMargins(0, 0, 0, 0);
    m_angles = new QButtonGroup(this);
    const auto angle = [&](const char *name, int item) {
        auto *b = new QRadioButton(cbWinkel->itemText(item), angles);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        m_angles->addButton(b, item);
        return b;
    };
    RB_0 = angle("RB_0", 0);
    RB_90 = angle("RB_90", 1);
    RB_180 = angle("RB_180", 2);
    RB_270 = angle("RB_270", 3);
    grid->addWidget(angles, 2, 1);

    connect(CB_Farbe, &QComboBox::currentIndexChanged, this, [this](int item) {
        if (item >= 0)
            SetLampColour(LedRules30::LampColour(item));
    });
    // The hidden angle list carries the choice to the preview and to OK.
    connect(m_angles, &QButtonGroup::idClicked, this, [this](int item) { cbWinkel->setCurrentIndex(item); });
}

void TSchalterDlg30::Load(TSchalter &element)
{
    TSchalterDlg::Load(element);
    {
        // A colour that is none of the eight shows no item and stays.
        const QSignalBlocker block(CB_Farbe);
        CB_Farbe->setCurrentIndex(LedRules30::LampColourItem(LampColour()));
    }
    const int degrees = LedRules30::LampAngleButton(element.Angle);
    if (QAbstractButton *b = m_angles->button(degrees >= 0 ? degrees / 90 : -1))
        b->setChecked(true);
}

int TSchalterDlg30::Edit(TFP_Element &element)
{
    auto *swtch = dynamic_cast<TSchalter *>(&element);
    if (!swtch)
        return 2;
    TSchalterDlg30 dialog(swtch);
    dialog.Load(*swtch);
    const int result = dialog.Run();
    if (result == 1)
        dialog.Apply(*swtch);
    swtch->update();
    return result;
}
