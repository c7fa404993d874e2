#pragma once
#include "recorders/widgets/FP_Stiftplotter.h"
#include "release3/widgets/ElementDialog30.h"

class QComboBox;
class QSpinBox;
class TColourSwatch30;

// The pen plotter's dialog: grid kind and centre lines, the three colours,
// units, which range labels show, export format and print size. OK starts
// a new drawing with them.
class TStiftplotterDlg : public TElementDlg30<TStiftplotter> {
    Q_OBJECT
public:
    explicit TStiftplotterDlg(QWidget *owner);
    static const TextTable30 &Texts();
    static const std::vector<ItemsRow30> &Items();
    void Fill(const TStiftplotter &plotter) override;
    void Apply(TStiftplotter &plotter) override;

    QComboBox *cbRaster, *cbExportFormat;
    QCheckBox *cbMitteX, *cbMitteY, *cbRasterImVordergrund;
    TColourSwatch30 *RasterPanel, *HintergrundPanel, *TextPanel;
    QLineEdit *EinheitXEdit, *EinheitYEdit;
    QCheckBox *cbOben, *cbUnten, *cbLinks, *cbRechts;
    QSpinBox *se_Druckgroesse;
};
