#pragma once
#include "components/panel_io/files/BT_FileReadWrite.h"
#include "components/panel_io/generators/BT_Generators.h"
#include "components/panel_io/programstart/BT_EXE.h"
#include "components/panel_io/recorders_data/BT_Sampler.h"
#include "components/panel_io/recorders_data/BT_MesswertRecorder.h"
#include "release3/widgets/ComponentDialog30.h"
#include "release3/widgets/components/Form30.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TFileEdit30;

// The data recorder (a shared form): file prefix, channels and the columns;
// OK is refused while the prefix holds anything but the letters A .. Z.
class TMesswertRecorderDlg : public TComponentDlg30<TBTMesswertRecorder> {
public:
    TMesswertRecorderDlg();
    void Fill(const TBTMesswertRecorder &c) override;
    void Apply(TBTMesswertRecorder &c) override;

    QLineEdit *E_Datei;
    QSpinBox *SE_Kanal;
    QCheckBox *CB_Zeit;
    QCheckBox *CB_Datum;
    QCheckBox *CB_Overwrite;
    QLabel *L_Dateiname;
    QPushButton *OKBtn;

private:
    void RefreshFileName();
    void OKBtnClick();
};

// The random generator: range and output kind; a digital output has as
// many pins as the range's upper end needs bits.
class TRandomDlg : public TComponentDlg30<TBTRandom> {
public:
    static constexpr int kLimit = 999999;

    TRandomDlg();
    void Fill(const TBTRandom &c) override;
    void Apply(TBTRandom &c) override;

    TSpinEdit *SE_Von;
    TSpinEdit *SE_Bis;
    QRadioButton *RB_Digital;
    QRadioButton *RB_Analog;
};

// The file writer's file: a name in the program's data folder, never a path.
class TDateiDlg : public TComponentDlg30<TBTFileWrite> {
public:
    TDateiDlg();
    void Fill(const TBTFileWrite &c) override;
    void Apply(TBTFileWrite &c) override;

    QLineEdit *FileEdit;
};

// The file reader's file, typed or picked.
class TOpenfileDlg : public TComponentDlg30<TBTFileRead> {
public:
    TOpenfileDlg();
    void Fill(const TBTFileRead &c) override;
    void Apply(TBTFileRead &c) override;

    TFileEdit30 *File;
    QLineEdit *FileEdit;
    QPushButton *BrowseBtn;
};

// The sampler: channels, sample interval, the save file and playback loop.
class TSamplerDlg : public TComponentDlg30<TBTSampler> {
public:
    TSamplerDlg();
    // The sampler's property operation: with saving on, the recording is
    // first reloaded from the sample file; OK stores it there again. Both
    // only in a trusted project (the sampler's own rule).
    static int Edit(TBauteil &object);
    void Fill(const TBTSampler &c) override;
    void Apply(TBTSampler &c) override;

    QSpinBox *SE_Kanal;
    QSpinBox *SE_Samplerate;
    QCheckBox *CB_Save;
    QLineEdit *SaveFileEdit;
    QPushButton *SaveFileBtn;
    QCheckBox *cb_Loop;

private:
    void SaveChanged();
    void BrowseSaveFile();
};

// The program starter: file and parameters (file-picker fields), window
// state and shell action.
class TEXEDlg : public TComponentDlg30<TBTEXE> {
public:
    TEXEDlg();
    void Fill(const TBTEXE &c) override;
    void Apply(TBTEXE &c) override;

    TFileEdit30 *ExeFile;
    TFileEdit30 *ParamFile;
    QLineEdit *EXE_Edit;
    QLineEdit *Param_Edit;
    QRadioButton *rb_Normal;
    QRadioButton *rb_Max;
    QRadioButton *rb_Min;
    QComboBox *cbAction;
};
