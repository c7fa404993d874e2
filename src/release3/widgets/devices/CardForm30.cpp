/*
 * Builds the widgets that card forms add to the shared card dialog, and moves the connection
 * field's address between a device and PortEdit. Group, Combo and Radio size each child from the
 * group's width, so the group must have its geometry before children are added. Below stacks a new
 * group six pixels under another. SelectedPin maps the pin editor's selection back to the device's
 * own pin.
 */
#include "release3/widgets/devices/CardForm30.h"
#include "core/text/Sprachen.h"
#include "hardware/IoPorts.h"
#include "hardware/cards/portio/PortIODevice.h"
#include "hardware/makers/PinDialogs.h"
#include "props/Pin_edit.h"
#include "release3/devices/DeviceRules30.h"
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace CardForm30 {

QGroupBox *Group(QWidget *parent, const char *name, const QString &title, const QRect &geometry)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(geometry);
    return group;
}

QComboBox *Combo(QGroupBox *group, const char *name, const QStringList &items, int top)
{
    auto *combo = new QComboBox(group);
    combo->setObjectName(QString::fromLatin1(name));
    combo->addItems(items);
    combo->setMaxVisibleItems(20);
    // The list fills the group's inner width: a group 161 wide gives a list at x 8 that is 145
    // wide.
    combo->setGeometry(8, top, group->width() - 16, 22);
    return combo;
}

QRadioButton *Radio(QGroupBox *group, const char *name, const QString &caption, int top)
{
    auto *radio = new QRadioButton(caption, group);
    radio->setObjectName(QString::fromLatin1(name));
    radio->setGeometry(8, top, group->width() - 16, 18);
    return radio;
}

QRect Below(const QWidget *above, int height)
{
    // geometry().bottom() is top + height − 1, so a widget at y 20 and 22 high has bottom 41, and
    // the new group starts at 47.
    return {TCLabDlg::kFieldLeft, above->geometry().bottom() + 6, TCLabDlg::kFieldWidth, height};
}

QString BaseAddressCaption()
{
    return Sprachen::Pick(QStringLiteral("Basisadresse [HEX]"), QStringLiteral("Port address [HEX]"),
                          QStringLiteral("Adresse port [HEX]"));
}

void ShowAddress(TCLabDlg &form, const TPortIODevice &device, int digits)
{
    form.FeldTitel->setTitle(BaseAddressCaption());
    form.ShowPortEdit(DeviceRules30::AddressText(device.BaseAddress, digits));
}

void TakeAddress(const TCLabDlg &form, TPortIODevice &device)
{
    // The device's TakeAddress takes no argument, so the typed text is stored on the device before
    // it runs.
    device.BaseAddressText = form.PortEdit->text();
    device.TakeAddress();
}

QString CardNumberCaption()
{
    return Sprachen::Pick(QStringLiteral("Gerät-Nr. [HEX]"), QStringLiteral("Device no. [HEX]"),
                          QStringLiteral("Module no. [HEX]"));
}

uint16_t CardNumber(const TCLabDlg &form) { return IoPorts::HexToWord(form.PortEdit->text()); }

TPin *SelectedPin(TIOInterface &device, const TPinEdit &editor)
{
    IPinEditPort *view = editor.SelectedPort();
    IPinEditPin *shown = editor.SelectedPin();
    // A port view and a pin must both be selected, and PinDialogs must find the device port behind
    // that view; otherwise the result is nullptr.
    TIOPort *port = view && shown ? PinDialogs::PortOfView(device, *view) : nullptr;
    if (!port)
        return nullptr;
    // The pin is matched by position: the shown pin's index in the view is used as the index into
    // the device's port. The loop stops at the shorter count, so a pin beyond the port's length
    // gives nullptr.
    for (int i = 0; i < view->PinCount() && i < port->PinCount(); ++i)
        if (view->Pin(i) == shown)
            return &port->Pin(i);
    return nullptr;
}

QString Pick(const char *de, const char *en, const char *fr)
{
    return Sprachen::Pick(QString::fromUtf8(de), QString::fromUtf8(en), QString::fromUtf8(fr));
}

QStringList Lines(const QStringList &de, const QStringList &en, const QStringList &fr)
{
    const int language = Sprachen::LanguageIndex();
    // Language index 1 selects English, 2 selects French, and any other value selects German.
    return language == 1 ? en : language == 2 ? fr : de;
}

} // namespace CardForm30
