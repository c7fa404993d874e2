#pragma once
// The hardware tests' helpers over the real property dialog
// (support/WidgetPropertyDialog.h): every dialog shown runs a callback once
// it is up, as a user would act on it, and the editors of its rows are
// found by the row's name.
#include "core/text/Sprachen.h"
#include "hardware/BTHardware.h"
#include "hardware/DeviceRegistry.h"
#include "props/Default_Dlg.h"
#include "props/Props.h"
#include "support/WidgetPropertyDialog.h"
#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using WidgetDialogs = ScopedWidgetPropertyDialog;

// The editor widget of the row with this name; nullptr when there is none.
template <class W>
W *EditorOfRow(TDefault_Dlg &d, const QString &name)
{
    for (int i = 0; i < d.Page->RowCount(); ++i)
        if (d.Page->Prop(i)->Name == name)
            return d.Page->Prop(i)->Editor->findChild<W *>();
    return nullptr;
}

// Opens the dialog of every device class in German, English and French as
// the host does, checks caption, rows and the pins button, and saves a
// picture of each as <folder>/<class>_<de|en|fr>.png.
inline void ShootEveryDeviceDialog(const QStringList &classes, const QString &folder)
{
    QDir().mkpath(folder);
    const char *suffix[] = {"de", "en", "fr"};
    for (uint8_t lang = 0; lang < 3; ++lang) {
        Sprachen::SetLanguageIndex(lang);
        for (const QString &name : classes) {
            TBTHardware host(DeviceRegistry::Instance().Create(name));
            QString caption;
            int rows = 0;
            bool pinButton = false;
            WidgetDialogs dialogs([&](TDefault_Dlg &d) {
                caption = d.windowTitle();
                rows = d.Page->RowCount();
                pinButton = d.PinBtn->isVisible();
                EXPECT_TRUE(d.grab().toImage().save(
                    QStringLiteral("%1/%2_%3.png").arg(folder, name, QLatin1String(suffix[lang]))));
                d.CancelBtn->click();
            });
            host.EditProperties();
            // A line break in a name shows as a blank.
            EXPECT_EQ(caption, QString(host.Driver()->Name).replace(QLatin1Char('\r'), QLatin1Char(' ')))
                << name.toStdString();
            EXPECT_GT(rows, 0) << name.toStdString();
            EXPECT_TRUE(pinButton) << name.toStdString();
        }
    }
}
