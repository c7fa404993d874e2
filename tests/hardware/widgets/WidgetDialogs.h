#pragma once
// The widget property dialog in tests: every dialog shown runs a callback
// once it is up, as a user would act on it, and the editors of its rows are
// found by the row's name.
#include "props/Default_Dlg.h"
#include "props/Props.h"
#include <functional>
#include <memory>

class WidgetDialogs {
public:
    explicit WidgetDialogs(std::function<void(TDefault_Dlg &)> onShown) : m_onShown(std::move(onShown))
    {
        PropertyDialog::InstallFactory([this] {
            auto d = std::make_unique<TDefault_Dlg>();
            d->OnShown = m_onShown;
            return std::unique_ptr<PropertyDialog>(std::move(d));
        });
    }
    ~WidgetDialogs() { PropertyDialog::InstallFactory({}); }
    WidgetDialogs(const WidgetDialogs &) = delete;
    WidgetDialogs &operator=(const WidgetDialogs &) = delete;

private:
    std::function<void(TDefault_Dlg &)> m_onShown;
};

// The editor widget of the row with this name; nullptr when there is none.
template <class W>
W *EditorOfRow(TDefault_Dlg &d, const QString &name)
{
    for (int i = 0; i < d.Page->RowCount(); ++i)
        if (d.Page->Prop(i)->Name == name)
            return d.Page->Prop(i)->Editor->findChild<W *>();
    return nullptr;
}
