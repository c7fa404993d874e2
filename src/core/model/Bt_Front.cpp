/*
 * Gives the front-panel symbol its colours and help context, and adds the linked element's hint to
 * the component's hint.
 */
#include "core/model/Bt_Front.h"
#include "core/model/FrontPanelServices.h"

TBTFront::TBTFront()
{
    BodyColor1 = Colors::RGB(234, 234, 234);
    BodyColor2 = Colors::RGB(160, 160, 202);
    HelpId = 17900;
}

QString TBTFront::GetHint() const
{
    QString hint = TGrundBT::GetHint();
    const FrontPanelServices *panel = FrontPanelServices::Installed();
    // With no linked element or no installed panel services the component's own hint is returned;
    // an empty element hint also leaves it unchanged.
    if (!FrontElement || !panel)
        return hint;
    const QString elementHint = panel->ElementHint(*FrontElement);
    if (!elementHint.isEmpty())
        hint += QStringLiteral("\r\"") + elementHint + QLatin1Char('"');
    return hint;
}
