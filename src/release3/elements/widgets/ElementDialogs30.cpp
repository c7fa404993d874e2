#include "release3/elements/widgets/ElementDialogs30.h"
#include "frontpanel/widgets/ElementDialogs.h"
#include "release3/elements/widgets/meters/MeterDlg.h"
#include "release3/elements/widgets/sliders/SliderDlg.h"

void InstallElementDialogs30()
{
    ElementDialogs().Register(QStringLiteral("TMeter"), EditElementWith<TMeter, TMeterDlg>);
    ElementDialogs().Register(QStringLiteral("TSlider"), EditElementWith<TSlider, TSliderDlg>);
}
