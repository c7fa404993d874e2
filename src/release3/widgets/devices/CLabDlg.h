#pragma once
#include "release3/widgets/Dialog30.h"
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TPinEdit;
class TSpinEdit;

// The card dialog most release-3.0 devices share: one connection field (a
// COM or device list, or a hexadecimal address in its place), a read-only
// description, four optional check boxes and the pin editor that folds out
// behind the "extended" button. Each device fills and reads it in its own
// form class (TDeviceDlg30<Device, TCLabDlg>).
class TCLabDlg : public TDialog30 {
    Q_OBJECT
public:
    // The connection group's left edge and width; the pin editor's width.
    static constexpr int kFieldLeft = 8;
    static constexpr int kFieldWidth = 161;
    static constexpr int kPinEditWidth = 210;
    static constexpr double kHeightFactor = 1.75;

    explicit TCLabDlg(QWidget *parent = nullptr);

    QGroupBox *FeldTitel;
    QComboBox *ComListe;
    QLineEdit *PortEdit;
    // The connection field as a whole number (a device number, a TCP port):
    // shown in the list's place instead of PortEdit.
    TSpinEdit *PortSpin;
    QPushButton *OptionsBtn;
    QPlainTextEdit *Memo1;
    TPinEdit *PinEdit1;
    QPushButton *Button1; // Cancel
    QPushButton *Button2; // OK
    QCheckBox *cb_AD0bis3;
    QCheckBox *cb_AD4bis7;
    QCheckBox *cb_PortC;
    QCheckBox *cb_0;

    bool Expanded = false;

    // Folds the pin editor in and out.
    void OptionsBtnClick();
    // The comments typed into the pin grid reach the pins first (an open
    // cell editor included); then the form closes with OK unless a check
    // refuses it.
    void OKBtnClick();

    // The configure button of the pin editor, when a device routes it here.
    virtual void ConfigurePin(TPinEdit &editor);

    // The connection field as a hexadecimal address or number: PortEdit
    // shown in the list's place. It lets only hexadecimal digits in, at
    // most four.
    void ShowPortEdit(const QString &text);
    // The connection field as a whole number within minimum .. maximum:
    // PortSpin shown in the list's place, holding `stored` (or the nearest
    // limit). PortNumber gives what to store on OK: the field's number once
    // the user changed it, else `stored` as it was.
    void ShowPortSpin(int stored, int minimum, int maximum);
    int PortNumber(int stored) const;
    void SetMemoLines(const QStringList &lines);
    QStringList MemoLines() const;
    // A form without a description: the memo emptied and hidden.
    void DropMemo();

    // A list of devices found now after the "none" entry; the stored index
    // is shown, or "none" when its device is not there today.
    void SetDeviceList(const QString &none, const QStringList &devices, int stored);
    // The index to store: the stored one unless the user chose in the list.
    int ChosenDeviceIndex(int stored) const;

    // A device whose options change its ports while the form is open hands
    // the form a handler; option controls call OptionChanged.
    std::function<void(QObject *control)> OnOptionChange;
    void OptionChanged(QObject *control);
    // Connects a check box, combo box or spin box to OptionChanged.
    void CallsOptionChange(QObject *control);

    // Checks the form before OK closes it: a message refuses OK, the form
    // stays open and the device keeps its values.
    std::function<QString()> OnValidate;

    // A form of another height (height := folded width × factor) or wider
    // unfolded margins (unfolded width := FeldTitel.Left × factor + ...).
    void SetLayoutFactors(double heightFactor, int unfoldedLeftFactor);

    int FoldedWidth() const;
    int UnfoldedWidth() const;
    int FormHeight() const;
    // A form taller than the card dialog: its height as a multiple of the
    // folded width.
    void SetHeightFactor(double factor);

    // The language texts of the form.
    static const TextTable30 &Texts();
    static QStringList ComItems(const QString &none, int count = 19);
    // The entries of the short COM lists: none, COM1 .. COM9.
    static constexpr int kShortComEntries = 10;
    // The height of a form's group of option lists under its field.
    static constexpr int kComboGroupHeight = 49;
    // The "none" entry of a list: the German text, "None" or "Aucun".
    static QString NoneItem(const QString &german);

protected:
    void showEvent(QShowEvent *event) override;
    // Places the column under the connection field from `top` down: the
    // fold-out button, the description, the check boxes shown and the
    // buttons; the pin editor beside it over the form's height.
    void LayoutColumn(int top);
    void PlaceColumn();
    // Widens the column (and the form with it) to the widest caption of the
    // check boxes shown; the connection field and whatever in it reaches its
    // right edge grow along. Never narrows.
    void FitColumnToCaptions();

private:
    double m_heightFactor = kHeightFactor;
    // The width of the column under the connection field: kFieldWidth, or
    // wider where a check box shown needs more for its whole caption.
    int m_columnWidth = kFieldWidth;
    int m_unfoldedLeftFactor = 4;
    bool m_userChoseDevice = false;
    int m_shownPortNumber = 0;
    bool m_shown = false;
    int m_columnTop = 0;
};

// Where a dialog says why it refuses OK: a warning box captioned
// "Zentrova", unless a test installs another.
namespace Refusal30 {
using Sink = std::function<void(QWidget *parent, const QString &message)>;
void Install(Sink sink);
void Show(QWidget *parent, const QString &message);
} // namespace Refusal30
