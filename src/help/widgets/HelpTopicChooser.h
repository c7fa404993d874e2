#pragma once
#include <QDialog>
#include <QList>
#include <QUrl>

class QLabel;
class QListWidget;
class QPushButton;
struct QHelpLink;

// The small dialog that asks which topic to show when an index keyword
// leads to several: the topics by title, one to choose (the button, a
// double-click or Enter shows it) or cancel.
class THelpTopicChooser : public QDialog {
public:
    // `topics`: the keyword's topics, each page once.
    THelpTopicChooser(const QString &keyword, const QList<QHelpLink> &topics, int language,
                      QWidget *parent = nullptr);

    // The page of the topic chosen in the list; empty when none is.
    QUrl Chosen() const;

    // The page to show for a keyword's topics: the one topic at once, else
    // the one the user chooses; empty when there is none or the user
    // cancels.
    static QUrl Choose(const QString &keyword, const QList<QHelpLink> &topics, int language,
                       QWidget *parent = nullptr);

    QLabel *Prompt;
    QListWidget *Topics;
    QPushButton *ShowButton;
    QPushButton *CancelButton;
};
