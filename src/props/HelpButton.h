#pragma once
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <cstdint>

// The help button of a dialog: a push button "Hilfe" ("Help", "Aide") in
// the dialog's button row that opens the dialog's help topic beside it
// (Publics::ShowHelp, or ShowClassHelp where the topic is asked for by a
// class). F1 in the dialog presses it (HelpViewer), so both ask for the
// same topic. It shows while the dialog has a topic (a help number other
// than 0), the dialog offers help (the hardware dialog only in the editor)
// and the program is the editor: a stand-alone program ships no help. A
// dialog has one; a shared dialog sets its number anew for every use.
//
// Placed in a row of buttons laid out by a box layout it goes to the row's
// start (where Linux desktops put Help), in a column of buttons below
// them; a dialog laid out by hand either places it itself or lets it take
// the left end of the row of the button given (Place), beside the dialog's
// left margin. Whenever the dialog shows, its place in the Tab order
// follows its place in the row: before the button right of it (below the
// one above it in a column).
//
// Enter and Space on the focused button open the help; Enter elsewhere in
// the dialog keeps confirming it (the button never becomes the dialog's
// default).
class THelpButton : public QPushButton {
    Q_OBJECT
public:
    explicit THelpButton(QWidget *parent, int32_t number = 0, const QString &className = QString());

    // A help button for the dialog of `rowButton` (its OK, Cancel or Close
    // button), placed at the start of that button's row.
    static THelpButton *Add(QWidget &rowButton, int32_t number = 0, const QString &className = QString());
    // The help button of a window (nullptr: it has none).
    static THelpButton *Of(const QWidget &window);
    // The button's caption in the current language.
    static QString Caption();

    // The topic: its help number (0: none) and the class whose topic comes
    // first (empty: by number alone).
    void SetNumber(int32_t number);
    void SetTopic(int32_t number, const QString &className);
    int32_t Number() const { return m_number; }
    QString ClassName() const { return m_className; }
    // Whether the dialog offers help at all (true unless the dialog says
    // otherwise).
    void SetOffered(bool offered);
    // Topic, offered, editor: the button shows.
    bool Wanted() const;
    // Shows or hides the button as Wanted() says (done on every change and
    // whenever the dialog is shown).
    void Refresh();

    // Opens the topic beside the dialog: what a click does.
    void Ask() const;

    // The push buttons of its row as the dialog shows them, itself among
    // them, left to right: those beside it (in the same widget) level with
    // it; standing below a column of buttons, those of the column, top to
    // bottom.
    QList<QPushButton *> RowButtons() const;
    // Where its row of buttons lies on the desktop, across the whole dialog
    // (a column: down the whole dialog); empty while the button is hidden.
    QRect RowOnDesktop() const;

    // Puts the button at the start of the row that `rowButton` stands in,
    // once the dialog is built (when it is first polished): a dialog may
    // lay out its rows after making their buttons. A button the dialog put
    // into a layout itself stays there.
    void Place(QWidget &rowButton);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void PlaceInRow();
    void PlaceByHand();
    void FollowPlaceInTabOrder();

    int32_t m_number = 0;
    QString m_className;
    bool m_offered = true;
    // The button of the row it joins; in a row laid out by hand it stands
    // at the row's left margin, level with it.
    QPointer<QWidget> m_rowButton;
    bool m_placePending = false;
    bool m_byHand = false;
};
