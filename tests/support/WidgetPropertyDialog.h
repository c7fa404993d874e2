#pragma once
// The real property dialog in tests: every dialog the code under test opens
// is the widget dialog, and `onShown` acts on it once it is up, as a user
// does (clicks on its rows' controls, then OK or Cancel).
//
//   ScopedWidgetPropertyDialog dialogs([](TDefault_Dlg &d) {
//       QTest::mouseClick(RowEditor<TColorPropEditor>(d, QStringLiteral("Hintergrund"))->ColorBtn, Qt::LeftButton);
//       d.OKBtn->click();
//   });
#include "props/Default_Dlg.h"
#include "props/Props.h"
#include <QString>
#include <functional>
#include <memory>

class ScopedWidgetPropertyDialog {
public:
    explicit ScopedWidgetPropertyDialog(std::function<void(TDefault_Dlg &)> onShown) : m_onShown(std::move(onShown))
    {
        PropertyDialog::InstallFactory([this] {
            auto d = std::make_unique<TDefault_Dlg>();
            d->OnShown = [this](TDefault_Dlg &shown) {
                ++ShowCount;
                m_onShown(shown);
            };
            return std::unique_ptr<PropertyDialog>(std::move(d));
        });
    }
    ~ScopedWidgetPropertyDialog() { PropertyDialog::InstallFactory({}); }
    ScopedWidgetPropertyDialog(const ScopedWidgetPropertyDialog &) = delete;
    ScopedWidgetPropertyDialog &operator=(const ScopedWidgetPropertyDialog &) = delete;

    int ShowCount = 0;

private:
    std::function<void(TDefault_Dlg &)> m_onShown;
};

// The editor of the first row named `name` whose editor is an `Editor` (a
// group caption may carry the name of the row under it); nullptr when
// there is none. Any dialog with a page of rows (release 3.0's rows dialog
// too).
template <class Editor, class Dialog = TDefault_Dlg>
Editor *RowEditor(Dialog &d, const QString &name)
{
    for (int i = 0; i < d.Page->RowCount(); ++i)
        if (d.Page->Prop(i)->Name == name)
            if (auto *editor = dynamic_cast<Editor *>(d.Page->Prop(i)->Editor))
                return editor;
    return nullptr;
}
